#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Tells when another program destroys one of our windows (XDestroyWindow, "xdotool windowclose"):
// Qt keeps such a window for alive, and every later use of it fails. Silent without X.
class X11DestroyWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit X11DestroyWatch(QObject* parent = nullptr);
    ~X11DestroyWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    void windowDestroyed(quintptr window);

private:
    bool m_watching = false;
};
