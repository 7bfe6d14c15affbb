#include "platform/TcpSockets.h"

#include <dirent.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstddef>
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

TcpSockets::Queues TcpSockets::queues()
{
    Queues found;
    for (const int fd : descriptors()) {
        struct stat status {};
        int held = 0;
        if (fstat(fd, &status) != 0 || ioctl(fd, SIOCOUTQ, &held) != 0)
            continue;
        Queue queue;
        queue.held = held;
        tcp_info info{};
        socklen_t length = sizeof(info);
        // Acknowledged and still held together are all that was ever written to it.
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0
            && length >= offsetof(tcp_info, tcpi_bytes_acked) + sizeof(info.tcpi_bytes_acked))
            queue.written = qint64(info.tcpi_bytes_acked) + held;
        found.insert(quint64(status.st_ino), queue);
    }
    return found;
}
