// PARLAVINE_TEST_NEEDS_DISPLAY: another X client destroys our window on a real X server.
#include "TestMain.h"
#include "platform/X11DestroyWatch.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Whether the X server shows the window, as another client sees it.
bool viewable(xcb_connection_t* connection, WId window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, xcb_window_t(window)), nullptr);
    const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return shown;
}

} // namespace

class TestX11DestroyWatch : public QObject
{
    Q_OBJECT
    xcb_connection_t* other = nullptr;

    void destroyFromOutside(WId window)
    {
        xcb_destroy_window(other, xcb_window_t(window));
        xcb_flush(other);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QWindow*>();
        other = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other));
    }

    void cleanupTestCase()
    {
        xcb_disconnect(other);
    }

    // Each time another program destroys the window, the next show makes a new one in its place;
    // losing the only shown window ends nothing.
    void destroyedWindowIsShownAnew()
    {
        X11DestroyWatch watch;
        QSignalSpy lost(&watch, &X11DestroyWatch::windowDestroyed);
        QQuickWindow window;
        window.setColor(Qt::darkCyan);
        window.setGeometry(120, 80, 200, 100);
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (int round = 1; round <= 2; ++round) {
            const WId destroyed = window.winId();
            destroyFromOutside(destroyed);
            QTRY_COMPARE(lost.count(), round);
            QCOMPARE(lost.last().at(0).value<QWindow*>(), &window);
            QVERIFY(!window.isVisible());

            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.winId() != destroyed);
            QVERIFY(viewable(other, window.winId()));
            QCOMPARE(window.position(), QPoint(120, 80));
        }
        QCOMPARE(lastClosed.count(), 0);
        QVERIFY(qApp->quitOnLastWindowClosed());
    }
};

PARLAVINE_TEST_MAIN(TestX11DestroyWatch)
#include "tst_X11DestroyWatch.moc"
