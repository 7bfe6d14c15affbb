#pragma once

#include "platform/InputEvent.h"
#include "platform/SelectionText.h"

#include <QObject>
#include <QPoint>
#include <QWindow>

// Every mouse and keyboard event of the desktop, observed and never swallowed, plus the desktop
// look-ups that a selection needs: the program window under a point, whether the selection
// changed hands, and its text.
class InputEventSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The source for this session's display server, created on first use and owned by the
    // application object. On a platform without a back end it stays unsupported.
    static InputEventSource* system();
    // Makes system() answer with the given source (not owned) until it is reset with null.
    static void setSystem(InputEventSource* source);

    virtual bool isSupported() const = 0;
    // The top-level window of a program under a screen point (what QWindow::winId() gives for
    // our own windows), or 0.
    virtual WId windowAt(const QPoint& pos) = 0;
    // The text of the selection a drag just made, read from the program that holds it without
    // sending it keys and without writing the clipboard; empty when there is none.
    virtual SelectionText selectionText() = 0;
    // The clipboard's text, read the same way: a silent owner holds no one up.
    virtual SelectionText clipboardText() = 0;
    // Whether the program of `window` took the selection at or after an event time: a drag that
    // selected nothing leaves an older selection in place, and another program taking it
    // meanwhile has not selected what the drag went over. A desktop that cannot tell answers true.
    virtual bool selectionTakenSince(quint32 time, WId window) = 0;
    // Whether a selection owner's window belongs to the program of `window`: one shown inside it, or
    // one the program started (an editor in a terminal), counts as that program.
    virtual bool sameProgram(WId owner, WId window) = 0;

    // Users count: events flow while at least one user has acquired the source.
    void acquire();
    void release();
    bool isActive() const { return users > 0; }

signals:
    void inputEvent(const InputEvent& event);
    // The selection changed hands at this event time, to the program of `owner`; only a desktop
    // that can tell says so.
    void selectionChanged(quint32 time, WId owner);

protected:
    virtual void start() = 0;
    virtual void stop() = 0;
    // Fills in the Ctrl state and emits; back ends call this for every event they see.
    void deliver(InputEvent event);

private:
    int users = 0;
    // Tracked from the stream itself: the two Ctrl keys apart, so releasing one while the other
    // is held keeps Ctrl down, and auto-repeat presses change nothing.
    bool leftCtrlDown = false;
    bool rightCtrlDown = false;
};
