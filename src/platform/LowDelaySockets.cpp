#include "platform/LowDelaySockets.h"

#include "platform/TcpSockets.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

int LowDelaySockets::apply()
{
    int switched = 0;
    for (const int fd : TcpSockets::descriptors()) {
        int on = 0;
        socklen_t length = sizeof(on);
        if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length) != 0 || on)
            continue;
        on = 1;
        if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0)
            ++switched;
    }
    return switched;
}
