#include "ProgramLog.h"

#include <QFile>

ProgramLog::ProgramLog() : m_path(m_dir.filePath(QStringLiteral("parlavine.log")))
{
    qputenv("PARLAVINE_LOG_FILE", m_path.toUtf8());
}

ProgramLog::~ProgramLog()
{
    qunsetenv("PARLAVINE_LOG_FILE");
}

bool ProgramLog::says(const QString& text) const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8());
}
