#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWindow;

// Tells when another program destroys one of our windows (XDestroyWindow, "xdotool windowclose").
// Qt would keep such a window for alive, and every later use of it would fail: the watch lets go
// of the dead native window first, so that the next show makes a new one in its place. Silent
// without X.
class X11DestroyWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit X11DestroyWatch(QObject* parent = nullptr);
    ~X11DestroyWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    // Hidden by then, with no native window.
    void windowDestroyed(QWindow* window);

private:
    void letGo(quintptr handle);

    bool m_watching = false;
};
