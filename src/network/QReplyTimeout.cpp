#include "network/QReplyTimeout.h"

#include "platform/TcpSockets.h"

namespace {

// Looks at the sockets this often per time-out while a body is on its way.
constexpr int LooksPerTimeout = 4;

} // namespace

QReplyTimeout::QReplyTimeout(QSharedPointer<QNetworkReply> reply, int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
    // Replies of the manager always have a parent; anything else is not ours to time out.
    if (timeoutMs <= 0 || reply.isNull() || !reply->isRunning() || !reply->parent())
        return;
    m_guarded = reply;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QReplyTimeout::onTick);
    // Only silence ends an exchange: a large body on a slow line is still on its way.
    connect(reply.data(), &QNetworkReply::uploadProgress, this, [this](qint64 sent) {
        m_sent = sent;
        heard();
    });
    connect(reply.data(), &QNetworkReply::downloadProgress, this, [this] {
        m_answered = true;
        heard();
    });
    connect(reply.data(), &QNetworkReply::finished, this, &QReplyTimeout::disarm);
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
    const QHash<int, qint64> held = TcpSockets::unacknowledged();
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (it.value() < m_held.value(it.key())) {
            heard();
            break;
        }
    }
    m_held = held;
}
