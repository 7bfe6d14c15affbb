#include "quicktrans/WinCopyTransListener.h"

#include "shell/WindowState.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

const int kLeftButton = 1;
const int kFirstWheelButton = 4;
const int kLastWheelButton = 7;
const int kDragStart = 10;
// A program busy at the release (starting, swapped out, under load) takes the selection late; a
// change later than this after the release is not the drag's.
const qint32 kSelectionTakenWithinMs = 2000;

} // namespace

WinCopyTransListener::WinCopyTransListener(bool paused, InputEventSource* chosenSource, QObject* parent)
    : QObject(parent), source(chosenSource ? chosenSource : InputEventSource::system()), paused(paused)
{
    // A coarse timer may fire 5% early or late; the copy is promised at 80 ms.
    debounce.setTimerType(Qt::PreciseTimer);
    if (!source)
        return;
    connect(source, &InputEventSource::inputEvent, this, &WinCopyTransListener::onInputEvent);
    connect(source, &InputEventSource::selectionChanged, this, &WinCopyTransListener::onSelectionChanged);
    source->acquire();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

WinCopyTransListener::~WinCopyTransListener()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    debounce.stop();
    if (source)
        source->release();
}

bool WinCopyTransListener::isSupported() const
{
    return source && source->isSupported();
}

SelectionText WinCopyTransListener::selectionText() const
{
    return source ? source->selectionText() : SelectionText();
}

SelectionText WinCopyTransListener::clipboardText() const
{
    return source ? source->clipboardText() : SelectionText();
}

bool WinCopyTransListener::isSelection(quint32 dt, int dx, int dy)
{
    const int reach = std::max(std::abs(dx), std::abs(dy));
    if (dt >= 400)
        return true;
    if (dt >= 200)
        return reach >= 120;
    return reach >= 240;
}

bool WinCopyTransListener::isQuickTransWindow(WId window)
{
    const WindowState* windows = WindowState::instance();
    return window != 0 && windows
           && (window == windows->handle(WindowState::CopyTransTrigger)
               || window == windows->handle(WindowState::CopyTransDetail));
}

bool WinCopyTransListener::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()
        && isQuickTransWindow(static_cast<QWindow*>(watched)->winId())) {
        popupPressTime = quint32(static_cast<QMouseEvent*>(event)->timestamp());
        popupPressed = true;
    }
    return false;
}

void WinCopyTransListener::onInputEvent(const InputEvent& event)
{
    if (event.type == InputEvent::KeyPress || event.type == InputEvent::ButtonPress)
        endWait();
    switch (event.type) {
    case InputEvent::ButtonPress:
        if (event.button == kLeftButton)
            onPress(event.pos, event.time);
        else if (event.button >= kFirstWheelButton && event.button <= kLastWheelButton)
            emit mouseWheel();
        break;
    case InputEvent::Motion:
        onMove(event.pos);
        break;
    case InputEvent::ButtonRelease:
        if (event.button == kLeftButton)
            onRelease(event.pos, event.time);
        break;
    case InputEvent::KeyPress:
    case InputEvent::KeyRelease:
        break;
    }
}

void WinCopyTransListener::onPress(const QPoint& pos, quint32 time)
{
    const WId window = source->windowAt(pos);
    if (isQuickTransWindow(window) || (popupPressed && time == popupPressTime))
        return;
    debounce.stop();
    awaitingSelection = false;
    downWindow = window;
    dragging = false;
    buttonDown = true;
    downX = pos.x();
    downY = pos.y();
    downTime = time;
    emit mouseDown();
}

void WinCopyTransListener::onMove(const QPoint& pos)
{
    // Cheap tests first: the window look-up asks the display server.
    if (paused || !buttonDown || source->windowAt(pos) != downWindow)
        return;
    dx = pos.x() - downX;
    dy = pos.y() - downY;
    if (!dragging && (std::abs(dx) >= kDragStart || std::abs(dy) >= kDragStart)) {
        dragging = true;
        emit mouseDrag();
    }
}

void WinCopyTransListener::onRelease(const QPoint& pos, quint32 time)
{
    if (paused || !buttonDown)
        return;
    const WId window = source->windowAt(pos);
    if (window != downWindow)
        return;
    buttonDown = false;
    const WindowState* windows = WindowState::instance();
    if (isQuickTransWindow(window) || (windows && windows->hasActiveWindow()))
        return;
    // Unsigned: the event clock wraps every 49.7 days.
    if (dragging && window != 0 && isSelection(time - downTime, dx, dy)) {
        upTime = time;
        wentOn = false;
        debounce.run([this] { copySelection(); });
    }
    emit mouseUp();
}

void WinCopyTransListener::copySelection()
{
    // Dragging a title bar, a slider or a scroll bar qualifies too, but selects nothing: what
    // PRIMARY still holds then is an older selection, or another program's.
    if (source && source->selectionTakenSince(downTime, downWindow))
        emit startCopy();
    else
        awaitingSelection = !wentOn;
}

void WinCopyTransListener::endWait()
{
    wentOn = true;
    awaitingSelection = false;
}

// Judged by the server's clock, as the press and release are: how late our own event loop heard
// of the change says nothing of when the program made it. Only the program the drag was in can
// have selected what it went over; a clipboard manager or a script may take it meanwhile.
void WinCopyTransListener::onSelectionChanged(quint32 time, WId owner)
{
    if (!awaitingSelection || qint32(time - downTime) < 0 || !source || !source->sameProgram(owner, downWindow))
        return;
    awaitingSelection = false;
    if (qint32(time - upTime) <= kSelectionTakenWithinMs)
        emit startCopy();
}
