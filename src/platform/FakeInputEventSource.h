#pragma once

#include "platform/InputEventSource.h"

#include <QList>
#include <QPair>
#include <QRect>

// A desktop the tests script: windows as rectangles, events with their own times.
class FakeInputEventSource : public InputEventSource
{
    Q_OBJECT
public:
    explicit FakeInputEventSource(QObject* parent = nullptr);

    bool isSupported() const override { return supported; }
    WId windowAt(const QPoint& pos) override;
    SelectionText selectionText() override;
    SelectionText clipboardText() override { return clipboard; }
    bool selectionTakenSince(quint32 time, WId window) override;
    // Each scripted window is a program of its own.
    bool sameProgram(WId owner, WId window) override { return owner != 0 && owner == window; }

    void setSupported(bool value) { supported = value; }
    void addWindow(const QRect& rect, WId window); // later windows lie above earlier ones
    // The selection's text, and the event time at which the program of `owner` took it; without a
    // time the desktop cannot tell when or by whom it changed.
    void setSelection(const QString& text);
    void setSelection(const QString& text, quint32 changedAt, WId owner);
    // Only the beginning came: its owner stopped sending it.
    void setPartialSelection(const QString& text);
    void setClipboard(const QString& text, bool whole = true) { clipboard = {text, whole}; }
    int selectionReads() const { return reads; }
    int selectionChangeQueries() const { return changeQueries; }
    bool isRunning() const { return running; }

    // Events reach users only while the source runs, as on a real desktop.
    void send(const InputEvent& event);
    void press(int button, const QPoint& pos, quint32 time) { send(InputEvent::ButtonPress, button, 0, pos, time); }
    void release(int button, const QPoint& pos, quint32 time) { send(InputEvent::ButtonRelease, button, 0, pos, time); }
    void move(const QPoint& pos, quint32 time) { send(InputEvent::Motion, 0, 0, pos, time); }
    void keyDown(int key, quint32 time) { send(InputEvent::KeyPress, 0, key, {}, time); }
    void keyUp(int key, quint32 time) { send(InputEvent::KeyRelease, 0, key, {}, time); }

protected:
    void start() override { running = true; }
    void stop() override { running = false; }

private:
    void send(InputEvent::Type type, int button, int key, const QPoint& pos, quint32 time);

    bool supported = true;
    bool running = false;
    int reads = 0;
    int changeQueries = 0;
    SelectionText selection;
    SelectionText clipboard;
    bool changeKnown = false;
    QList<QPair<quint32, WId>> changes; // since it is known: time, owner
    QList<QPair<QRect, WId>> windows;
};
