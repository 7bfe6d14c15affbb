#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

// Who started whom, read from the kernel's process table: a program run in a terminal is a child
// of the terminal's shell, which is a child of the terminal.
class ProcessTree
{
public:
    explicit ProcessTree(const QString& root = QStringLiteral("/proc")) : root(root) {}

    // The parent of a process, or 0 when it has gone or cannot be read.
    std::uint32_t parentOf(std::uint32_t pid) const;
    // Whether `pid` is one of `ancestors` or was started by one, directly or through others. The
    // first process adopts every orphan: it is nobody's ancestor here.
    bool descendsFrom(std::uint32_t pid, const QSet<std::uint32_t>& ancestors) const;

private:
    const QString root;
};
