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

QStringList& xcbErrors()
{
    static QStringList errors;
    return errors;
}

void noteXcbErrors(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("XCB error")))
        xcbErrors().append(message);
}

} // namespace

class TestX11DestroyWatch : public QObject
{
    Q_OBJECT
    xcb_connection_t* other = nullptr;

    static bool shownAt(QQuickWindow& window, const QRect& geometry)
    {
        window.setColor(Qt::darkCyan);
        window.setGeometry(geometry);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    void destroyFromOutside(WId window)
    {
        xcb_destroy_window(other, xcb_window_t(window));
        xcb_flush(other);
        // the server has removed it once it answers a later request
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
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

    // Each time another program destroys the window, the next show makes a new one in its place,
    // and letting go of the dead one earns no error from the server.
    void destroyedWindowIsShownAnew()
    {
        X11DestroyWatch watch;
        QSignalSpy lost(&watch, &X11DestroyWatch::windowDestroyed);
        QQuickWindow window;
        QVERIFY(shownAt(window, QRect(120, 80, 200, 100)));
        xcbErrors().clear();
        const QtMessageHandler previous = qInstallMessageHandler(noteXcbErrors);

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
        qInstallMessageHandler(previous);
        QVERIFY2(xcbErrors().isEmpty(), qPrintable(xcbErrors().join('\n')));
    }

    // The notice comes after the window was shown again (the hotkey reaches us on another
    // connection than the notice): the user asked for it after it was taken, so it stays.
    void windowShownAgainBeforeTheNoticeStays()
    {
        X11DestroyWatch watch;
        QSignalSpy lost(&watch, &X11DestroyWatch::windowDestroyed);
        QQuickWindow window;
        QVERIFY(shownAt(window, QRect(120, 80, 200, 100)));
        const WId destroyed = window.winId();
        destroyFromOutside(destroyed);
        window.hide();
        window.show();
        QSignalSpy visible(&window, &QWindow::visibleChanged);

        QTRY_VERIFY(window.handle() && window.winId() != destroyed);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(viewable(other, window.winId()));
        QVERIFY(window.isVisible());
        QCOMPARE(visible.count(), 0);
        QCOMPARE(lost.count(), 0);
    }

    // Qt counts the let-go window as the last one closed, but only inside the event loop.
    void losingTheOnlyShownWindowEndsNothing()
    {
        X11DestroyWatch watch;
        QQuickWindow window;
        QVERIFY(shownAt(window, QRect(120, 80, 200, 100)));
        QVERIFY(qApp->quitOnLastWindowClosed());
        // Queued behind any quit the loss would have posted.
        connect(&watch, &X11DestroyWatch::windowDestroyed, this,
                [] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(7); }, Qt::QueuedConnection); });
        QTimer::singleShot(0, this, [&] { destroyFromOutside(window.winId()); });
        QCOMPARE(QGuiApplication::exec(), 7);
        QVERIFY(qApp->quitOnLastWindowClosed());
    }
};

PARLAVINE_TEST_MAIN(TestX11DestroyWatch)
#include "tst_X11DestroyWatch.moc"
