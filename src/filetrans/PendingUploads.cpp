#include "filetrans/PendingUploads.h"

#include <QHash>

#include <algorithm>

PendingUploads::Entry PendingUploads::add(const PendingUpload& upload)
{
    dropEndedLogins();
    const Entry entry = Entry::create(upload);
    m_entries.append(entry);
    return entry;
}

void PendingUploads::remove(const Entry& entry)
{
    m_entries.removeOne(entry);
}

bool PendingUploads::holds(const Entry& entry)
{
    dropEndedLogins();
    return m_entries.contains(entry);
}

void PendingUploads::answered(const Entry& entry, const QString& fileId)
{
    m_entries.removeOne(entry);
    claim(entry->name, fileId);
}

void PendingUploads::learn(quint64 readNumber, const QList<FileTaskRecord>& listed)
{
    dropEndedLogins();
    // The tasks of its name that each one may own, and those whose own this list can tell.
    QHash<const PendingUpload*, QStringList> mayOwn;
    QList<Entry> telling;
    for (const Entry& entry : qAsConst(m_entries)) {
        QStringList ids;
        for (const FileTaskRecord& record : listed) {
            if (record.file_name == entry->name && !entry->othersTasks.contains(record.file_id))
                ids.append(record.file_id);
        }
        mayOwn.insert(entry.data(), ids);
        if (entry->olderTasksKnown) {
            telling.append(entry);
            continue;
        }
        // Each of them may be older than the upload. A list read after it was sent is the first
        // that tells which tasks came later.
        entry->othersTasks += ids;
        entry->olderTasksKnown = readNumber > entry->readsBefore;
    }
    QList<Entry> found;
    for (const Entry& entry : qAsConst(telling)) {
        for (const QString& id : mayOwn.value(entry.data())) {
            const bool shared = std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry& other) {
                return other != entry && other->name == entry->name && mayOwn.value(other.data()).contains(id);
            });
            if (!shared) {
                entry->foundTask = id;
                found.append(entry);
                break;
            }
        }
    }
    for (const Entry& entry : qAsConst(found)) {
        m_entries.removeOne(entry);
        claim(entry->name, entry->foundTask);
    }
}

bool PendingUploads::hasName(const QString& name)
{
    dropEndedLogins();
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&name](const Entry& entry) { return entry->name == name; });
}

bool PendingUploads::holdsRow(const QString& rowId)
{
    dropEndedLogins();
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [&rowId](const Entry& entry) {
        return entry->phase == PendingUpload::Unknown && entry->rowId == rowId;
    });
}

void PendingUploads::forgetRow(const QString& rowId)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&rowId](const Entry& entry) {
                                       return entry->phase == PendingUpload::Unknown && entry->rowId == rowId;
                                   }),
                    m_entries.end());
}

void PendingUploads::forgetFile(const QString& path)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&path](const Entry& entry) {
                                       return entry->phase != PendingUpload::Sending && entry->path == path;
                                   }),
                    m_entries.end());
}

void PendingUploads::dropEndedLogins()
{
    const User* user = User::instance();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [user](const Entry& entry) { return !user || !user->isStill(entry->sentFor); }),
                    m_entries.end());
}

void PendingUploads::claim(const QString& name, const QString& fileId)
{
    for (const Entry& entry : qAsConst(m_entries)) {
        if (entry->name == name && !entry->othersTasks.contains(fileId))
            entry->othersTasks.append(fileId);
    }
}
