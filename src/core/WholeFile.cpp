#include "core/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

bool drop(QSaveFile& file, const QString& reason, QString* error)
{
    if (error)
        *error = reason;
    file.cancelWriting();
    file.commit(); // removes the temporary file
    return false;
}

// A failed write or flush stays in error(). The bytes must be on the disk before the move: some
// file systems take them and refuse them only at the sync.
bool reachedDisk(QFileDevice& file, QString* reason)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

namespace WholeFile {

bool replace(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A short write need not set an error: the disk took what it had room for.
    if (file.write(bytes) != bytes.size())
        return drop(file, file.error() == QFileDevice::NoError ? QString::fromLocal8Bit(std::strerror(ENOSPC))
                                                               : file.errorString(), error);
    return commit(file, error);
}

bool commit(QSaveFile& file, QString* error)
{
    QString reason;
    if (!reachedDisk(file, &reason))
        return drop(file, reason, error);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool commitOnto(QFile& file, const QString& path, QString* error)
{
    QString reason;
    const bool written = reachedDisk(file, &reason);
    file.close();
    // rename() replaces the name itself: a link there goes, the file it leads to stays as it was.
    if (written && ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    if (written)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    file.remove();
    if (error)
        *error = reason;
    return false;
}

} // namespace WholeFile
