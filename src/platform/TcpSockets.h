#pragma once

#include <QHash>
#include <QList>

// The process's own TCP connections. Qt gives no access to the sockets of its HTTP connections,
// so these look at every one the process holds.
class TcpSockets
{
public:
    struct Queue
    {
        qint64 written = -1; // every byte handed to the kernel since it opened; -1 when it does not say
        qint64 held = 0;     // of those, what the peer has not acknowledged yet
    };
    using Queues = QHash<quint64, Queue>;

    // The descriptors of the IPv4 and IPv6 stream sockets. One closed and reused meanwhile by
    // another thread is at worst another TCP socket, or a descriptor on which calls fail harmlessly.
    static QList<int> descriptors();
    // The send side of each connection, by socket inode: an inode names one connection for as long
    // as it lives, where a descriptor may be reused by the next one.
    static Queues queues();
};
