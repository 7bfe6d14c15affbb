#pragma once

#include <QHash>
#include <QList>

// The process's own TCP connections. Qt gives no access to the sockets of its HTTP connections,
// so these look at every one the process holds.
class TcpSockets
{
public:
    // The descriptors of the IPv4 and IPv6 stream sockets. One closed and reused meanwhile by
    // another thread is at worst another TCP socket, or a descriptor on which calls fail harmlessly.
    static QList<int> descriptors();
    // Bytes written to each socket that its peer has not acknowledged yet, by descriptor: what
    // the kernel still holds to send.
    static QHash<int, qint64> unacknowledged();
};
