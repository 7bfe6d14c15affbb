#pragma once

#include <QByteArray>
#include <QString>

class QFile;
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

// Ends an open file written beside path: moved onto path only when every byte written to it
// reached the disk, removed otherwise. The move replaces whatever path names, a link included,
// never the file a link leads to (QSaveFile writes there). False, with the reason in error, when
// it was removed.
bool commitOnto(QFile& file, const QString& path, QString* error = nullptr);

} // namespace WholeFile
