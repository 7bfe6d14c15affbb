#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Files replaced all or nothing. QSaveFile alone moves its temporary file into place even when
// the bytes still in its buffer could not be written at the end (a full disk), leaving an empty
// or cut file where the old one was.
namespace WholeFile {

// Puts bytes in place of path's content. False, with the old file untouched and the reason in
// error, when any byte could not be written.
bool replace(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Ends an open save file: moved into place only when every byte written to it reached the disk,
// dropped otherwise. False, with the reason in error, when it was dropped.
bool commit(QSaveFile& file, QString* error = nullptr);

} // namespace WholeFile
