#include "core/WholeFile.h"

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
    // A failed write or flush stays in error(). The bytes must be on the disk before the move:
    // some file systems take them and refuse them only at the sync.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return drop(file, file.errorString(), error);
    if (::fsync(file.handle()) != 0)
        return drop(file, QString::fromLocal8Bit(std::strerror(errno)), error);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace WholeFile
