#include "UiClick.h"
#include "UiTestEngine.h"

#include "core/State.h"
#include "core/User.h"
#include "shell/WinMsgFilter.h"

#include "TestMain.h"

#include <QImage>
#include <QPointer>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>
#include <QtTest>

#include <cstdlib>
#include <functional>

#include <xcb/xcb.h>

// Parts of the main window built on first use, so that they cost the start nothing: the question
// asked on closing, the sidebar's "more" menu, the avatar's round picture and the dialog windows.
// Once built they behave as if always there. The picture is a shader effect: PARLAVINE_TEST_NEEDS_DISPLAY.
class TestOnDemandParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        isolateUserFolders(m_home);
    }

    // Closing without a remembered answer asks how to close, over the window's middle. There is no
    // tray here, so "hide" minimises: a hidden window could never be brought back.
    void closingWithHideKeepsAWayBack_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::newRow("asked") << "";
        QTest::newRow("remembered") << "hide";
    }
    void closingWithHideKeepsAWayBack()
    {
        QFETCH(QString, remembered);
        QVERIFY(!State::instance()->systemTrayAvailable());
        State::instance()->quitStyleRef() = remembered;
        UiTestEngine ui;
        QQuickWindow* window = loadMainWindow(ui);
        QVERIFY(window);
        QVERIFY(!window->findChild<QObject*>("quitPop"));

        window->close();
        if (remembered.isEmpty()) {
            QObject* popup = nullptr;
            QTRY_VERIFY((popup = window->findChild<QObject*>("quitPop")) && popup->property("opened").toBool());
            QVERIFY(window->isVisible());
            auto* box = popup->property("contentItem").value<QQuickItem*>();
            QVERIFY(box);
            const QPointF middle = box->mapToScene(QPointF(box->width() / 2, box->height() / 2));
            QVERIFY(qAbs(middle.x() - window->width() / 2.0) <= 2);
            QVERIFY(qAbs(middle.y() - window->height() / 2.0) <= 2);
            QCOMPARE(popup->findChild<QObject*>("hideRadio")->property("text").toString(),
                     QString::fromUtf8("最小化窗口，不退出程序"));
            click(window, popup->findChild<QQuickItem*>("quitSureBtn"));
        }
        QTRY_VERIFY(window->windowStates() & Qt::WindowMinimized);
        QVERIFY(window->isVisible());
        State::instance()->quitStyleRef().clear();
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // The menu opens beside its button and keeps the sidebar's translations.
    void moreMenuOpensTranslated()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/en.qm")));
        QCoreApplication::installTranslator(&translator);
        UiTestEngine ui;
        QQuickWindow* window = loadMainWindow(ui);
        QVERIFY(window);
        QVERIFY(!window->findChild<QObject*>("moreMenu"));

        auto* button = window->findChild<QQuickItem*>("moreBtn");
        click(window, button);
        QObject* menu = nullptr;
        QTRY_VERIFY((menu = window->findChild<QObject*>("moreMenu")) && menu->property("opened").toBool());
        auto* box = menu->property("contentItem").value<QQuickItem*>();
        QVERIFY(box);
        const QPointF buttonRight = button->mapToScene(QPointF(button->width(), 0));
        QVERIFY(box->mapToScene(QPointF(0, 0)).x() > buttonRight.x());
        QCOMPARE(window->findChild<QObject*>("settingItem")->property("text").toString(), QString("Settings"));
        QCOMPARE(window->findChild<QObject*>("quitItem")->property("text").toString(), QString("Quit"));
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // A signed-in user's picture appears cut to a disc.
    void avatarPictureIsRound()
    {
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString path = m_home.filePath("logo.png");
        QVERIFY(red.save(path));
        UiTestEngine ui;
        QQuickWindow* window = loadMainWindow(ui);
        QVERIFY(window);
        QObject* picture = window->findChild<QObject*>("avatarPicture");
        QVERIFY(picture && !picture->property("item").value<QObject*>());

        User::instance()->userLogo = QUrl::fromLocalFile(path).toString();
        emit State::instance()->userLogoChange();
        QTRY_VERIFY(picture->property("item").value<QObject*>());
        auto* avatar = window->findChild<QQuickItem*>("avatar");
        const QPointF middle = avatar->mapToScene(QPointF(avatar->width() / 2, avatar->height() / 2));
        const QPointF corner = avatar->mapToScene(QPointF(1, 1));
        QImage shot;
        QTRY_VERIFY((shot = window->grabWindow(), shot.pixelColor(middle.toPoint()) == QColor(Qt::red)));
        QVERIFY(shot.pixelColor(corner.toPoint()) != QColor(Qt::red));
        User::instance()->userLogo.clear();
        emit State::instance()->userLogoChange();
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // Another program destroyed a dialog window: its flag is cleared, so that the next wish for it
    // loads a window of its own instead of finding the flag already set.
    void lostDialogWindowIsMadeAnew_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QString>("loader");
        QTest::newRow("settings") << "setting" << QByteArray("showSettingWindow") << "settingWindowLoader";
        QTest::newRow("about") << "about" << QByteArray("showAboutWindow") << "aboutWindowLoader";
    }
    void lostDialogWindowIsMadeAnew()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, flag);
        QFETCH(QString, loader);
        UiTestEngine ui;
        QVERIFY(loadMainWindow(ui));
        QObject* windowLoader = ui.engine.rootObjects().value(0)->findChild<QObject*>(loader);
        QVERIFY(windowLoader);
        const auto loaded = [windowLoader] { return windowLoader->property("item").value<QObject*>(); };
        State* state = State::instance();
        QVERIFY(state->setProperty(flag, true));
        QTRY_VERIFY(loaded());
        const QPointer<QObject> lost(loaded());

        emit state->windowLost(name);
        QVERIFY(!state->property(flag).toBool());
        QTRY_VERIFY(!lost);
        QVERIFY(state->setProperty(flag, true));
        QTRY_VERIFY(loaded());
        QVERIFY(state->setProperty(flag, false));
        QTRY_VERIFY(!loaded());
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // Another program destroys the detail window, and the next double Ctrl+C shows it before the
    // notice of its loss arrives (the hotkey comes on another connection): the window the user
    // asked for stays, its turn goes on.
    void windowAskedForBeforeItsLossIsNoticedStays()
    {
        UiTestEngine ui;
        QVERIFY(loadMainWindow(ui));
        WinMsgFilter filter;
        filter.install();
        State* state = State::instance();
        state->setShowCopyTransDetail(true);
        QObject* loader = ui.engine.rootObjects().value(0)->findChild<QObject*>("transWindow");
        QQuickWindow* detail = nullptr;
        QTRY_VERIFY((detail = loader->property("item").value<QQuickWindow*>()) && detail->isExposed());
        const WId destroyed = detail->winId();
        xcb_connection_t* other = xcb_connect(nullptr, nullptr);
        xcb_destroy_window(other, xcb_window_t(destroyed));
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        xcb_disconnect(other);

        state->setShowCopyTransDetail(false);
        state->setShowCopyTransDetail(true);
        QTRY_VERIFY(detail->handle() && detail->winId() != destroyed);
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        QVERIFY(state->showCopyTransDetail());
        QCOMPARE(loader->property("item").value<QQuickWindow*>(), detail);
        state->setShowCopyTransDetail(false);
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // A test engine goes only once the parts it is building are complete: gone with a menu made but
    // not completed, it left the menu's begun content behind in Qt, for a later engine's control to
    // complete with the dead engine.
    void engineGoesWithNothingHalfBuilt()
    {
        // builds only when the test says so
        QQmlIncubationController building;
        const QtMessageHandler previous = qInstallMessageHandler(noteMessage);
        {
            UiTestEngine ui;
            ui.engine.setIncubationController(&building);
            ui.engine.loadData("import QtQuick 2.14\nimport QtQuick.Controls 2.14\n"
                               "Item { Loader { asynchronous: true\n"
                               "    sourceComponent: Menu { MenuItem { text: \"one\" } } } }");
            QCOMPARE(building.incubatingObjectCount(), 1);
            // made, not yet completed
            building.incubateFor(0);
            QCOMPARE(building.incubatingObjectCount(), 1);
        }
        qInstallMessageHandler(previous);
        QVERIFY2(s_noted.isEmpty(), qPrintable(s_noted.join('\n')));
    }

    // A dialog opens at the size its content is laid out for whatever the main window's scale
    // factors are (Qt has applied the screen's scale already); squeezed into a smaller work area,
    // its content scrolls into view.
    void dialogsHoldTheirContent_data()
    {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QString>("loader");
        QTest::newRow("login") << QByteArray("showLoginWindow") << "loginWindow";
        QTest::newRow("settings") << QByteArray("showSettingWindow") << "settingWindowLoader";
        QTest::newRow("about") << QByteArray("showAboutWindow") << "aboutWindowLoader";
        QTest::newRow("update") << QByteArray("showUpdateWindow") << "updateWindow";
        QTest::newRow("terms") << QByteArray("showTermWindow") << "termWindow";
        QTest::newRow("term sentences") << QByteArray("showTermSentWindow") << "termSentWindow";
    }
    void dialogsHoldTheirContent()
    {
        QFETCH(QByteArray, flag);
        QFETCH(QString, loader);
        State* state = State::instance();
        // What a 1280 x 720 screen at scale 1.5 gives the main window.
        state->setWindowWidthScale(0.355);
        state->setWindowHeightScale(0.353);
        UiTestEngine ui;
        QVERIFY(loadMainWindow(ui));
        QObject* windowLoader = ui.engine.rootObjects().value(0)->findChild<QObject*>(loader);
        QVERIFY(windowLoader);
        QVERIFY(state->setProperty(flag, true));
        QQuickWindow* dialog = nullptr;
        QTRY_VERIFY((dialog = windowLoader->property("item").value<QQuickWindow*>()) && dialog->isExposed());
        QVERIFY2(textsOutside(dialog).isEmpty(), qPrintable(textsOutside(dialog).join('\n')));

        dialog->setMinimumSize(QSize(300, 260));
        dialog->resize(300, 260);
        QTRY_COMPARE(dialog->contentItem()->size(), QSizeF(300, 260));
        auto* scroller = dialog->findChild<QQuickItem*>("dialogScroller");
        QVERIFY(scroller);
        QVERIFY(scroller->property("interactive").toBool());
        scroller->setProperty("contentX", scroller->property("contentWidth").toReal() - scroller->width());
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        const QStringList beyond = textsOutside(dialog, Qt::BottomEdge | Qt::RightEdge);
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join('\n')));

        QVERIFY(state->setProperty(flag, false));
        QTRY_VERIFY(!windowLoader->property("item").value<QObject*>());
        state->setWindowWidthScale(1.0);
        state->setWindowHeightScale(1.0);
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

private:
    static void noteMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_noted << message;
    }
    static inline QStringList s_noted;

    // Shown texts that reach past the given edges of the window.
    static QStringList textsOutside(QQuickWindow* window, Qt::Edges edges = Qt::TopEdge | Qt::LeftEdge
                                                                          | Qt::BottomEdge | Qt::RightEdge)
    {
        QStringList found;
        const QRectF bounds(QPointF(0, 0), window->size());
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!item->isVisible() || item->opacity() <= 0.01)
                return;
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const bool past = ((edges & Qt::LeftEdge) && box.left() < bounds.left() - 1)
                              || ((edges & Qt::TopEdge) && box.top() < bounds.top() - 1)
                              || ((edges & Qt::RightEdge) && box.right() > bounds.right() + 1)
                              || ((edges & Qt::BottomEdge) && box.bottom() > bounds.bottom() + 1);
            if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty() && past)
                found << QStringLiteral("\"%1\" at (%2, %3)").arg(item->property("text").toString())
                             .arg(box.left()).arg(box.top());
            for (QQuickItem* child : item->childItems())
                visit(child);
        };
        visit(window->contentItem());
        return found;
    }

    static QQuickWindow* loadMainWindow(UiTestEngine& ui)
    {
        ui.engine.load(QUrl(QStringLiteral("qrc:/ui/mainWin.qml")));
        auto* window = ui.engine.rootObjects().value(0)->findChild<QQuickWindow*>("mainWindow");
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    static void click(QQuickWindow* window, QQuickItem* item)
    {
        QVERIFY(UiClick::click(window, item));
    }

    QTemporaryDir m_home;
};

PARLAVINE_TEST_MAIN(TestOnDemandParts)
#include "tst_OnDemandParts.moc"
