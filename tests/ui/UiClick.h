#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Clicks as a user does: on an item that is there to be clicked. An item is visible before its
// positioner has placed it, before its pop-up has opened, and while a transition still moves it;
// a press at its centre then lands on whatever happens to be there, or on nothing.
namespace UiClick {

// Whether every pop-up holding the item has finished opening.
inline bool popupsOpened(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        const QObject* popup = at->parent();
        if (popup && popup->inherits("QQuickPopup") && !popup->property("opened").toBool())
            return false;
    }
    return true;
}

// Waits until the item can take a click: shown, enabled, its pop-ups open, and in the same place
// in two frames running, so that no layout pass or animation is left to move it.
inline bool settle(QQuickWindow* window, QQuickItem* item, int timeoutMs = 5000)
{
    const QPointer<QQuickItem> target(item);
    QElapsedTimer clock;
    clock.start();
    QRectF last;
    while (target && clock.elapsed() < timeoutMs) {
        // A frame runs the pending layout passes and steps every animation.
        QSignalSpy frame(window, &QQuickWindow::afterAnimating);
        window->update();
        if (!frame.wait(qMax<int>(1, timeoutMs - int(clock.elapsed()))) || !target)
            return false;
        const bool usable = target->isVisible() && target->isEnabled() && popupsOpened(target);
        const QRectF now = usable ? target->mapRectToScene(target->boundingRect()) : QRectF();
        if (!now.isEmpty() && now == last)
            return true;
        last = now;
    }
    return false;
}

// Clicks at `at` in the item (its centre by default) once it has settled; false when it never did.
inline bool click(QQuickWindow* window, QQuickItem* item, QPointF at = QPointF(-1, -1))
{
    const QPointer<QQuickItem> target(item);
    if (!target || !settle(window, target) || !target)
        return false;
    if (at.x() < 0)
        at = QPointF(target->width() / 2, target->height() / 2);
    QTest::mouseClick(window, Qt::LeftButton, {}, target->mapToScene(at).toPoint());
    return true;
}

} // namespace UiClick
