#include "network/QReplyTimeout.h"

#include "platform/TcpSockets.h"

namespace {

// Looks at the sockets this often per time-out while a body is on its way.
constexpr int LooksPerTimeout = 4;

} // namespace

QReplyTimeout::QReplyTimeout(QSharedPointer<QNetworkReply> reply, int timeoutMs, TcpSockets::Queues socketsBefore)
    : m_timeoutMs(timeoutMs)
    , m_atStart(std::move(socketsBefore))
{
    // Replies of the manager always have a parent; anything else is not ours to time out.
    if (timeoutMs <= 0 || reply.isNull() || !reply->isRunning() || !reply->parent())
        return;
    m_guarded = reply;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QReplyTimeout::onTick);
    // Only silence ends an exchange: a large body on a slow line is still on its way.
    connect(reply.data(), &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        m_sent = sent;
        m_total = total;
        heard();
    });
    connect(reply.data(), &QNetworkReply::downloadProgress, this, [this] {
        m_answered = true;
        heard();
    });
    connect(reply.data(), &QNetworkReply::finished, this, &QReplyTimeout::disarm);
    m_lastLook = m_atStart;
    m_silence.start();
    // The first look comes early: the kernel may take a whole body before the first tick.
    m_timer.start(lookEveryMs());
}

QReplyTimeout::~QReplyTimeout()
{
    disconnect();
}

void QReplyTimeout::disarm()
{
    m_timer.stop();
    if (m_guarded)
        QObject::disconnect(m_guarded.data(), nullptr, this, nullptr);
    m_guarded.clear();
    disconnect();
}

void QReplyTimeout::onTick()
{
    if (m_guarded.isNull())
        return;
    if (sending())
        lookAtSockets();
    if (rescheduled())
        return;
    // Notices the transport posted before the deadline are heard first: a main thread held up for
    // longer than the time-out must not take its own backlog for silence.
    QMetaObject::invokeMethod(this, &QReplyTimeout::expire, Qt::QueuedConnection);
}

bool QReplyTimeout::rescheduled()
{
    const qint64 left = m_timeoutMs - m_silence.elapsed();
    if (left <= 0)
        return false;
    m_timer.start(int(sending() ? qMin<qint64>(left, lookEveryMs()) : left));
    return true;
}

void QReplyTimeout::expire()
{
    if (m_guarded.isNull() || rescheduled())
        return;
    // Released before the cancellation notice, so the transport's handler knows this is a
    // timeout and not a cancellation by the owner; the abort's own finished notice is no
    // business of this guard's any more.
    const QSharedPointer<QNetworkReply> reply = m_guarded;
    QObject::disconnect(reply.data(), nullptr, this, nullptr);
    m_guarded.clear();
    if (reply->isRunning()) {
        emit reply->errorOccurred(QNetworkReply::OperationCanceledError);
        reply->abort();
    }
    emit timeout();
}

int QReplyTimeout::lookEveryMs() const
{
    return qMax(1, m_timeoutMs / LooksPerTimeout);
}

void QReplyTimeout::lookAtSockets()
{
    const TcpSockets::Queues now = TcpSockets::queues();
    if (!m_own) {
        QList<quint64> found;
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (mayCarry(it.key(), it.value()))
                found.append(it.key());
        }
        // Two alike are told apart by neither: nothing is heard rather than another call's bytes.
        if (found.size() == 1)
            m_own = found.first();
    }
    if (m_own) {
        const auto current = now.constFind(*m_own);
        const auto last = m_lastLook.constFind(*m_own);
        // Qt sends again on a new connection when the one it used closed unanswered.
        if (current == now.cend())
            m_own.reset();
        else if (last != m_lastLook.cend() && current->held < last->held)
            heard();
    }
    m_lastLook = now;
}

bool QReplyTimeout::mayCarry(quint64 socket, const TcpSockets::Queue& queue) const
{
    // Until the whole body is handed over, its progress notices speak for it.
    if (queue.written < 0 || (m_total >= 0 && m_sent < m_total))
        return false;
    // A connection still sending when this exchange began carries another one: an HTTP connection
    // takes the next request only once the last was answered, and with it acknowledged.
    const auto start = m_atStart.constFind(socket);
    if (start != m_atStart.cend() && (start->held > 0 || start->written < 0))
        return false;
    const qint64 before = start != m_atStart.cend() ? start->written : 0;
    // The reply's own took in at least its body since, and nothing more once that was handed over.
    const auto last = m_lastLook.constFind(socket);
    return queue.written - before >= m_sent && last != m_lastLook.cend() && last->written == queue.written;
}
