#pragma once

#include "core/FileTaskRecord.h"
#include "core/User.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// A document sent whose task the client does not know: its answer is awaited, or the answer was
// lost and the list is read back for it, or the reads ended without it and its row says that the
// outcome is unknown.
struct PendingUpload
{
    enum Phase { Sending, ReadingBack, Unknown };

    PendingUpload(const QString& path, const QString& name, const QString& type, const QString& sourceLang,
                  const QString& targetLang, const QString& domain)
        : path(path), name(name), type(type), sourceLang(sourceLang), targetLang(targetLang), domain(domain)
    {
    }

    QString path;
    QString name;
    QString type;
    QString sourceLang;
    QString targetLang;
    QString domain;
    User::Signature sentFor;
    Phase phase = Sending;
    // The list entries carry nothing that dates a task against this client's clock: only their
    // ids tell a new task from the older ones of its name. These are the tasks known not to be its
    // own (shown when it was sent, listed before a list could tell, or another upload's), whether
    // every task that existed when it was sent is among them, and the list reads sent before it.
    QStringList othersTasks;
    bool olderTasksKnown = false;
    quint64 readsBefore = 0;
    // Reading back: the reads still to make after the one on its way. Unknown: its row's id.
    int readsLeft = 0;
    QString rowId;
    // The task a list showed as its own.
    QString foundTask;
};

// The uploads of the login now on whose task is not known yet. They outlive the document page.
class PendingUploads
{
public:
    using Entry = QSharedPointer<PendingUpload>;

    Entry add(const PendingUpload& upload);
    void remove(const Entry& entry);
    bool holds(const Entry& entry);
    // Its answer named its task, which is then no other upload's.
    void answered(const Entry& entry, const QString& fileId);
    // What a list tells them, readNumber ordering the reads. A task shown that only one of them
    // can own is its own: that one is found and leaves.
    void learn(quint64 readNumber, const QList<FileTaskRecord>& listed);
    bool hasName(const QString& name);
    bool holdsRow(const QString& rowId);
    void forgetRow(const QString& rowId);
    // A new attempt of the file takes the place of its earlier ones that were not answered.
    void forgetFile(const QString& path);

private:
    void dropEndedLogins();
    void claim(const QString& name, const QString& fileId);

    QList<Entry> m_entries;
};
