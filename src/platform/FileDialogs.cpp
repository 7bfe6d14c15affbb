#include "platform/FileDialogs.h"

#include "platform/QtFileDialogs.h"

static FileDialogs* s_installed = nullptr;
static int s_open = 0;

FileDialogs& FileDialogs::current()
{
    static QtFileDialogs system;
    return s_installed ? *s_installed : system;
}

void FileDialogs::install(FileDialogs* dialogs)
{
    s_installed = dialogs;
}

bool FileDialogs::anyOpen()
{
    return s_open > 0;
}

FileDialogs::OpenMark::OpenMark()
{
    ++s_open;
}

FileDialogs::OpenMark::~OpenMark()
{
    --s_open;
}
