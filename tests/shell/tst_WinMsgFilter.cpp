#include "core/State.h"
#include "platform/FakeSystemTheme.h"
#include "shell/GlobalCtrl.h"
#include "shell/WinMsgFilter.h"
#include "shell/WindowState.h"

#include "TestMain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

class TestWinMsgFilter : public QObject
{
    Q_OBJECT
private:
    static int questionsShown()
    {
        return State::instance()->windowHud().size();
    }

private slots:
    void initTestCase()
    {
        State::instance()->startScreenScale = 1.0;
    }

    void scaleChangeAsksOnceAndWithdrawsOnReturn()
    {
        State* state = State::instance();
        WinMsgFilter filter;
        filter.onScaleChanged(1.5);
        QCOMPARE(state->screenDpi(), 1.5);
        QCOMPARE(questionsShown(), 1);
        filter.onScaleChanged(2.0);
        QCOMPARE(questionsShown(), 1);
        filter.onScaleChanged(1.0);
        QCOMPARE(questionsShown(), 0);
        QCOMPARE(filter.pendingScaleQuestion(), -1);

        // A cancelled question is asked again on the next change.
        filter.onScaleChanged(1.5);
        QCOMPARE(questionsShown(), 1);
        emit state->windowHudCancelTap(filter.pendingScaleQuestion());
        QCOMPARE(filter.pendingScaleQuestion(), -1);
        QCOMPARE(questionsShown(), 0);
        filter.onScaleChanged(1.0);
    }

    void copyTranslatePopupIgnoresScaleChanges()
    {
        State* state = State::instance();
        WinMsgFilter filter;
        state->setShowCopyTransTrigger(true);
        filter.onScaleChanged(1.5);
        QCOMPARE(state->screenDpi(), 1.0);
        QCOMPARE(questionsShown(), 0);
        state->setShowCopyTransTrigger(false);
    }

    // A control drawn in the caption band keeps its clicks and double clicks; the bare caption
    // beside it still maximises on a double click.
    void captionControlsTakeTheirClicks()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.14; import QtQuick.Window 2.14\n"
                          "Window { width: 600; height: 300; flags: Qt.FramelessWindowHint\n"
                          "  property int clicks: 0; property int doubleClicks: 0\n"
                          "  MouseArea { x: 20; y: 4; width: 40; height: 60\n"
                          "    onClicked: clicks++; onDoubleClicked: doubleClicks++ } }",
                          QUrl());
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(object.data());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        WindowState::instance()->addWindowId(WindowState::Main, window->winId());
        WinMsgFilter filter;
        qApp->installEventFilter(&filter);

        const QPoint onControl(40, 20);
        const QPoint bareCaption(200, 20);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onControl);
        QCOMPARE(window->property("clicks").toInt(), 1);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, onControl);
        QCOMPARE(window->property("doubleClicks").toInt(), 1);
        QCOMPARE(window->windowStates(), Qt::WindowNoState);

        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, bareCaption);
        QCOMPARE(window->windowStates(), Qt::WindowMaximized);
        QCOMPARE(window->property("clicks").toInt(), 2);
        WindowState::instance()->removeWindowId(WindowState::Main);
    }

    void desktopThemeIsFollowedOnlyInModeZero()
    {
        State* state = State::instance();
        FakeSystemTheme desktop(false);
        GlobalCtrl::instance()->setSystemTheme(&desktop);
        WinMsgFilter filter;
        filter.install();

        GlobalCtrl::instance()->setAppColorThemeMode(1);
        desktop.setPrefersDark(true);
        QCOMPARE(state->windowColor().value("type").toInt(), 0);

        GlobalCtrl::instance()->setAppColorThemeMode(0);
        QCOMPARE(state->windowColor().value("type").toInt(), 1);
        desktop.setPrefersDark(false);
        QCOMPARE(state->windowColor().value("type").toInt(), 0);
        GlobalCtrl::instance()->setSystemTheme(nullptr);
    }
};

PARLAVINE_TEST_MAIN(TestWinMsgFilter)
#include "tst_WinMsgFilter.moc"
