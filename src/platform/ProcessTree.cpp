#include "platform/ProcessTree.h"

#include <QFile>

namespace {

// Deeper than any real chain of parents; stops a loop in a table that changes under us.
const int kMaxGenerations = 64;

} // namespace

std::uint32_t ProcessTree::parentOf(std::uint32_t pid) const
{
    QFile stat(QStringLiteral("%1/%2/stat").arg(root).arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses of its own, so the
    // fields are counted from its last closing parenthesis.
    const QByteArray line = stat.read(4096);
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    bool ok = false;
    const std::uint32_t parent = fields.size() > 1 ? fields.at(1).toUInt(&ok) : 0;
    return ok ? parent : 0;
}

bool ProcessTree::descendsFrom(std::uint32_t pid, const QSet<std::uint32_t>& ancestors) const
{
    if (ancestors.contains(pid))
        return true;
    for (int generation = 0; generation < kMaxGenerations && pid > 1; ++generation) {
        pid = parentOf(pid);
        if (pid > 1 && ancestors.contains(pid))
            return true;
    }
    return false;
}
