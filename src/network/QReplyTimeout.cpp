#include "network/QReplyTimeout.h"

QReplyTimeout::QReplyTimeout(QSharedPointer<QNetworkReply> reply, int timeoutMs)
{
    // Replies of the manager always have a parent; anything else is not ours to time out.
    if (timeoutMs <= 0 || reply.isNull() || !reply->isRunning() || !reply->parent())
        return;
    m_guarded = reply;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QReplyTimeout::onTimeout);
    // Only silence ends an exchange: a large body on a slow line is still on its way.
    const auto heard = [this] { m_timer.start(); };
    connect(reply.data(), &QNetworkReply::uploadProgress, this, heard);
    connect(reply.data(), &QNetworkReply::downloadProgress, this, heard);
    connect(reply.data(), &QNetworkReply::finished, this, &QReplyTimeout::disarm);
    m_timer.start(timeoutMs);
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

void QReplyTimeout::onTimeout()
{
    if (m_guarded.isNull())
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
