#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

// Ends a reply that has sent and received nothing for too long: the reply's own handlers are
// dropped without a word and timeout() is the one report of that exchange. A reply that has
// finished can no longer time out.
class QReplyTimeout : public QObject
{
    Q_OBJECT
public:
    QReplyTimeout(QSharedPointer<QNetworkReply> reply, int timeoutMs);
    ~QReplyTimeout() override;

    bool isArmed() const { return !m_guarded.isNull(); }
    // A cancelled exchange must stay silent, so its guard lets go of the reply and never fires.
    void disarm();

signals:
    void timeout();

public slots:
    void onTimeout();

private:
    QSharedPointer<QNetworkReply> m_guarded;
    QTimer m_timer;
};
