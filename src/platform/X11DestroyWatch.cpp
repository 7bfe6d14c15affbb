#include "platform/X11DestroyWatch.h"

#include <QGuiApplication>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

X11DestroyWatch::X11DestroyWatch(QObject* parent) : QObject(parent)
{
    if (!QX11Info::isPlatformX11())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_watching = true;
}

X11DestroyWatch::~X11DestroyWatch()
{
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11DestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    // Qt follows the structure of its top-level windows: the notice names the window itself.
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->event == destroyed->window)
        letGo(destroyed->window);
    return false;
}

void X11DestroyWatch::letGo(quintptr handle)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->handle() || window->winId() != handle)
            continue;
        // At once, not queued: an event behind the notice (a hotkey, a click) must find the window
        // already let go. Qt finds no native window left to hand the notice to.
        // Letting go of a shown window counts as closing the last one: the program would end.
        const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        window->destroy();
        QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
        emit windowDestroyed(window);
        return;
    }
}
