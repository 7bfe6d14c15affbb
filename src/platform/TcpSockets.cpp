#include "platform/TcpSockets.h"

#include <dirent.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstdlib>

namespace {

bool isTcpSocket(int fd)
{
    int type = 0;
    int domain = 0;
    socklen_t length = sizeof(type);
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return false;
    length = sizeof(domain);
    return getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length) == 0 && (domain == AF_INET || domain == AF_INET6);
}

} // namespace

QList<int> TcpSockets::descriptors()
{
    QList<int> found;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return found;
    const int own = dirfd(fds);
    while (const dirent* entry = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (*end == '\0' && end != entry->d_name && fd != own && isTcpSocket(int(fd)))
            found.append(int(fd));
    }
    closedir(fds);
    return found;
}

QHash<int, qint64> TcpSockets::unacknowledged()
{
    QHash<int, qint64> held;
    for (const int fd : descriptors()) {
        int bytes = 0;
        if (ioctl(fd, SIOCOUTQ, &bytes) == 0)
            held.insert(fd, bytes);
    }
    return held;
}
