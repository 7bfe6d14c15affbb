#include "platform/X11DestroyWatch.h"

#include <QGuiApplication>
#include <QSignalBlocker>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

X11DestroyWatch::X11DestroyWatch(QObject* parent) : QObject(parent)
{
    if (!QX11Info::isPlatformX11())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

X11DestroyWatch::~X11DestroyWatch()
{
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11DestroyWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Sent before Qt asks the server to map the window: until the server says it did, the wish
    // may have gone to a window that no longer exists.
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        if (window->handle())
            m_mapped.remove(window->winId());
    }
    return false;
}

bool X11DestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case 0:
        return m_gone.contains(static_cast<const xcb_generic_error_t*>(message)->resource_id);
    case XCB_MAP_NOTIFY: {
        const auto* mapped = static_cast<const xcb_map_notify_event_t*>(message);
        if (mapped->event == mapped->window)
            m_mapped.insert(mapped->window);
        return false;
    }
    case XCB_DESTROY_NOTIFY: {
        // Qt follows the structure of its top-level windows: the notice names the window itself.
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (destroyed->event == destroyed->window)
            letGo(destroyed->window);
        return false;
    }
    default: return false;
    }
}

void X11DestroyWatch::letGo(quintptr handle)
{
    // All windows: the list of top-level ones leaves out those docked into another program's
    // window, such as the tray icon's.
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (!window->isTopLevel() || !window->handle() || window->winId() != handle)
            continue;
        // At once, not queued: an event behind the notice (a hotkey, a click) must find the window
        // already let go. Qt finds no native window left to hand the notice to.
        const bool shownAfterRemoval = window->isVisible() && !m_mapped.contains(handle);
        m_mapped.remove(handle);
        m_gone.insert(handle);
        if (!shownAfterRemoval) {
            release(window);
            emit windowDestroyed(window);
            return;
        }
        // The rest of the program never saw it go: the window stays shown, on a new native window.
        const QSignalBlocker quiet(window);
        release(window);
        window->setVisible(true);
        if (!(window->flags() & Qt::WindowDoesNotAcceptFocus))
            window->requestActivate();
        return;
    }
}

// Qt still sends its unmap and destroy requests for the dead window; the server's answers to them
// are the errors filtered above.
void X11DestroyWatch::release(QWindow* window)
{
    // Letting go of a shown window counts as closing the last one: the program would end.
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    window->destroy();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
}
