#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSet>

class QWindow;

// Tells when another program destroys one of our windows (XDestroyWindow, "xdotool windowclose").
// Qt would keep such a window for alive, and every later use of it would fail: the watch lets go
// of the dead native window first, so that the next show makes a new one in its place. A window
// shown again after the server removed it (the request reached the dead window first) is made
// anew on the spot: the user asked for it after the other program took it. Silent without X.
class X11DestroyWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit X11DestroyWatch(QObject* parent = nullptr);
    ~X11DestroyWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Hidden by then, with no native window.
    void windowDestroyed(QWindow* window);

private:
    void letGo(quintptr handle);
    static void release(QWindow* window);

    bool m_watching = false;
    // Native windows the server has shown since we last asked it to.
    QSet<quintptr> m_mapped;
    // Native windows the server removed: Qt's own clean-up of them earns errors we expect.
    QSet<quintptr> m_gone;
};
