#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

// The notice a waiting capture shows, held as the main window holds it: a loader in an Item that
// has no window, active while there is something to say.
namespace CaptureWaitNoticeHolder {

// The Item (the caller's), or null; its loader is named "holder".
inline QObject* create(QQmlEngine& engine)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.14\n"
                      "Item { Loader { objectName: \"holder\"\n"
                      "    active: ($state.screenshotWaitNotice.text || \"\") !== \"\"\n"
                      "    source: \"qrc:/ui/screenshotTransWindow/CaptureWaitNotice.qml\" } }",
                      QUrl());
    return component.create();
}

inline QObject* loader(const QObject* holder)
{
    return holder ? holder->findChild<QObject*>(QStringLiteral("holder")) : nullptr;
}

// The notice's window while the loader has one.
inline QQuickWindow* notice(const QObject* loader)
{
    return loader ? qobject_cast<QQuickWindow*>(loader->property("item").value<QObject*>()) : nullptr;
}

} // namespace CaptureWaitNoticeHolder
