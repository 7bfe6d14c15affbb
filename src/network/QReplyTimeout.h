#pragma once

#include "platform/TcpSockets.h"

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkReply>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <optional>

// Ends a reply that has sent and received nothing for too long: the reply's own handlers are
// dropped without a word and timeout() is the one report of that exchange. A reply that has
// finished can no longer time out.
class QReplyTimeout : public QObject
{
    Q_OBJECT
public:
    // socketsBefore: the connections as they were before a request with a body was handed to Qt,
    // whose transport may write it at once.
    QReplyTimeout(QSharedPointer<QNetworkReply> reply, int timeoutMs, TcpSockets::Queues socketsBefore = {});
    ~QReplyTimeout() override;

    bool isArmed() const { return !m_guarded.isNull(); }
    // A cancelled exchange must stay silent, so its guard lets go of the reply and never fires.
    void disarm();

signals:
    void timeout();

private:
    void heard() { m_silence.restart(); }
    void onTick();
    // False when the silence has lasted the whole time-out; else waits for the rest of it.
    bool rescheduled();
    void expire();
    bool sending() const { return m_sent > 0 && !m_answered; }
    // Upload progress stops once the last bytes are handed to the kernel, which may hold seconds
    // of them on a slow line: bytes leaving the reply's own connection count as heard too. Qt does
    // not say which connection carries the reply, so it is told apart by what was written to it.
    void lookAtSockets();
    bool mayCarry(quint64 socket, const TcpSockets::Queue& queue) const;
    int lookEveryMs() const;

    QSharedPointer<QNetworkReply> m_guarded;
    QTimer m_timer;
    QElapsedTimer m_silence;
    int m_timeoutMs = 0;
    qint64 m_sent = 0;
    qint64 m_total = -1;
    bool m_answered = false;
    TcpSockets::Queues m_atStart;
    TcpSockets::Queues m_lastLook;
    std::optional<quint64> m_own; // the connection found to carry the reply
};
