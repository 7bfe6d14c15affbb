#include "platform/X11DestroyWatch.h"

#include <QCoreApplication>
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
        emit windowDestroyed(destroyed->window);
    return false;
}
