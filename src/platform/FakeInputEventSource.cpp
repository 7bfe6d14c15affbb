#include "platform/FakeInputEventSource.h"

FakeInputEventSource::FakeInputEventSource(QObject* parent) : InputEventSource(parent) {}

WId FakeInputEventSource::windowAt(const QPoint& pos)
{
    for (int i = windows.size() - 1; i >= 0; --i) {
        if (windows.at(i).first.contains(pos))
            return windows.at(i).second;
    }
    return 0;
}

SelectionText FakeInputEventSource::selectionText()
{
    ++reads;
    return selection;
}

bool FakeInputEventSource::selectionTakenSince(quint32 time, WId window)
{
    ++changeQueries;
    if (!changeKnown)
        return true;
    for (const auto& change : qAsConst(changes)) {
        if (qint32(change.first - time) >= 0 && sameProgram(change.second, window))
            return true;
    }
    return false;
}

void FakeInputEventSource::setSelection(const QString& text)
{
    selection = {text, true};
    changeKnown = false;
    changes.clear();
}

void FakeInputEventSource::setPartialSelection(const QString& text)
{
    selection = {text, false};
    changeKnown = false;
    changes.clear();
}

void FakeInputEventSource::setSelection(const QString& text, quint32 time, WId owner)
{
    selection = {text, true};
    changeKnown = true;
    changes.append({time, owner});
    emit selectionChanged(time, owner);
}

void FakeInputEventSource::addWindow(const QRect& rect, WId window)
{
    windows.append({rect, window});
}

void FakeInputEventSource::send(const InputEvent& event)
{
    if (running)
        deliver(event);
}

void FakeInputEventSource::send(InputEvent::Type type, int button, int key, const QPoint& pos, quint32 time)
{
    InputEvent event;
    event.type = type;
    event.button = button;
    event.key = key;
    event.pos = pos;
    event.time = time;
    send(event);
}
