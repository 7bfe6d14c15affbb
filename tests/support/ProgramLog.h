#pragma once

#include <QString>
#include <QTemporaryDir>

// The program's log, pointed at a file of this object's own while it lives: a test waits for what
// the program says it did where nothing else shows it, such as an answer it dropped.
class ProgramLog
{
public:
    ProgramLog();
    ~ProgramLog();
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

    bool says(const QString& text) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};
