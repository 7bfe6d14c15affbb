#include "StandinFixture.h"
#include "UiClick.h"
#include "UiTestEngine.h"

#include "core/Hud.h"

#include "TestMain.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// Huds published by Hud appear in the main window and answer once, through real input.
class TestHudDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        isolateUserFolders(m_home);
        m_ui.reset(new UiTestEngine);
        m_ui->engine.load(QUrl(QStringLiteral("qrc:/ui/mainWin.qml")));
        QCOMPARE(m_ui->engine.rootObjects().size(), 1);
        m_window = m_ui->engine.rootObjects().first()->findChild<QQuickWindow*>("mainWindow");
        QVERIFY(m_window);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    // Keys go to the active window: a window of another test may have taken that.
    void init()
    {
        m_window->requestActivate();
        QTRY_VERIFY(m_window->isActive());
    }

    void cleanup()
    {
        QTRY_VERIFY(!shown("questionWindow") && !shown("questionWindowLite"));
        QVERIFY(State::instance()->windowHud().isEmpty());
        QVERIFY2(m_ui->warnings.isEmpty(), qPrintable(m_ui->warnings.join('\n')));
        m_standin.verify();
    }

    void cleanupTestCase()
    {
        m_ui.reset();
    }

    // Titles and messages carry names and server texts: markup shows as typed, "\n" breaks.
    void confirmAnswersOnceWithPlainText()
    {
        int sure = 0;
        int cancel = 0;
        QSignalSpy sureTaps(State::instance(), &State::windowHudSureTap);
        const QString title = QStringLiteral("Delete <b>a&amp;b</b>?");
        const QString message = QStringLiteral("first line\n<i>second</i> & more");
        const int tag = Hud::ask(title, message, "OK", "No", [&] { ++sure; }, [&] { ++cancel; }, "main");

        QTRY_VERIFY(shown("questionWindow"));
        QObject* popup = find("questionWindow");
        QObject* titleText = popup->findChild<QObject*>("titleText");
        QObject* msgText = popup->findChild<QObject*>("msgText");
        QVERIFY(titleText && msgText);
        QCOMPARE(titleText->property("text").toString(), title);
        QCOMPARE(titleText->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(msgText->property("text").toString(), message);
        QCOMPARE(msgText->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(msgText->property("lineCount").toInt() >= 2);

        click(popup->findChild<QQuickItem*>("sureBtn"));
        QTRY_COMPARE(sure, 1);
        QCOMPARE(cancel, 0);
        QCOMPARE(sureTaps.count(), 1);
        QCOMPARE(sureTaps.first().first().toInt(), tag);
    }

    void escapeCancels()
    {
        int sure = 0;
        int cancel = 0;
        QSignalSpy closeTaps(State::instance(), &State::windowHudCloseTap);
        Hud::askStatic("Leave?", QString(), [&] { ++sure; }, [&] { ++cancel; }, "main");
        QTRY_VERIFY(shown("questionWindow"));
        QObject* popup = find("questionWindow");
        QVERIFY(!popup->findChild<QQuickItem*>("msgText")->isVisible());

        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(cancel, 1);
        QCOMPARE(sure, 0);
        QCOMPARE(closeTaps.count(), 1);
    }

    // ×, Escape and a click beside close a question unanswered: where its cancel button is a
    // choice of its own, that choice is not made.
    void closingIsNotTheCancelButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("cancel button") << "cancelBtn" << true;
        QTest::newRow("close button") << "closeBtn" << false;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("click beside") << "beside" << false;
    }
    void closingIsNotTheCancelButton()
    {
        QFETCH(QString, how);
        QFETCH(bool, cancelled);
        int cancel = 0;
        int close = 0;
        Hud::Question question;
        question.title = "Installed package found";
        question.sureBtnText = "Install";
        question.cancelBtnText = "Download again";
        question.onSure = [] { QFAIL("installed"); };
        question.onCancel = [&cancel] { ++cancel; };
        question.onClose = [&close] { ++close; };
        Hud::askQuestion(question, "main");
        QTRY_VERIFY(shown("questionWindow"));
        QQuickItem* content = find("questionWindow")->property("contentItem").value<QQuickItem*>();
        if (how == "escape")
            QTest::keyClick(m_window, Qt::Key_Escape);
        else if (how == "beside")
            QVERIFY(UiClick::click(m_window, content, QPointF(content->width() + 4, content->height() / 2)));
        else
            click(content->findChild<QQuickItem*>(how));
        QTRY_COMPARE(cancel + close, 1);
        QCOMPARE(cancel, cancelled ? 1 : 0);
    }

    // A question meant to outlive its window waits, unanswered, for the next window of that name;
    // one taken back leaves its window without an answer.
    void questionOutlivesItsWindow()
    {
        int answers = 0;
        const int tag = askOutlivingQuestion(answers, "probe");
        std::unique_ptr<QObject> first(probeWindow());
        QVERIFY(first);
        QTRY_VERIFY(first->findChild<QObject*>("questionWindow"));
        first.reset();
        QCOMPARE(answers, 0);
        QCOMPARE(State::instance()->windowHud().size(), 1);

        const std::unique_ptr<QObject> second(probeWindow());
        QVERIFY(second);
        QTRY_VERIFY(second->findChild<QObject*>("questionWindow"));
        QObject* popup = second->findChild<QObject*>("questionWindow");
        QTRY_VERIFY(popup->property("opened").toBool());
        Hud::withdraw(tag);
        QTRY_VERIFY(!second->findChild<QObject*>("questionWindow"));
        QCOMPARE(answers, 0);
        QVERIFY(State::instance()->windowHud().isEmpty());
    }

    void singleButtonDialogHasNoCancel()
    {
        Hud::warning("Only one button", "text", "main");
        QTRY_VERIFY(shown("questionWindow"));
        QObject* popup = find("questionWindow");
        QVERIFY(!popup->findChild<QQuickItem*>("cancelBtn")->isVisible());
        QTest::keyClick(m_window, Qt::Key_Return);
    }

    void toastGoesAwayByItself()
    {
        int sure = 0;
        Hud::infoInWindow("Saved <b>x</b>", QString(), [&] { ++sure; }, "main");
        QTRY_VERIFY(shown("questionWindowLite"));
        QCOMPARE(find("questionWindowLite")->findChild<QObject*>("titleText")->property("textFormat").toInt(),
                 int(Qt::PlainText));
        // the toast answers its hud once when it has closed itself
        QTRY_COMPARE_WITH_TIMEOUT(sure, 1, 5000);
        QVERIFY(!shown("questionWindowLite"));
    }

    // A hud for another window is left to that window's watcher.
    void otherWindowsHudsAreNotShownHere()
    {
        const int tag = Hud::info("For the settings", QString(), "setting");
        QTest::qWait(50);
        QVERIFY(!shown("questionWindow"));
        Hud::instance()->cancelBtnTap(tag);
    }

    // A user's check rebuilds the update window: the install question shows again in the new one,
    // neither answered nor closed by the window that went.
    void questionComesBackWithTheRebuiltWindow()
    {
        int answers = 0;
        const int tag = askOutlivingQuestion(answers, "update");
        QObject* loader = m_ui->engine.rootObjects().first()->findChild<QObject*>("updateWindow");
        QVERIFY(loader);
        const auto openQuestion = [loader]() -> QObject* {
            QObject* window = loader->property("item").value<QObject*>();
            QObject* popup = window ? window->findChild<QObject*>("questionWindow") : nullptr;
            return popup && popup->property("opened").toBool() ? popup : nullptr;
        };
        State::instance()->setShowUpdateWindow(true);
        QTRY_VERIFY(openQuestion());
        const QPointer<QObject> first = loader->property("item").value<QObject*>();
        State::instance()->setShowUpdateWindow(false);
        State::instance()->setShowUpdateWindow(true);
        QTRY_VERIFY(!first);
        QTRY_VERIFY(openQuestion());
        QCOMPARE(answers, 0);
        Hud::withdraw(tag);
        QTRY_VERIFY(!openQuestion());
        State::instance()->setShowUpdateWindow(false);
        QTRY_VERIFY(!loader->property("item").value<QObject*>());
    }

    // A window that goes away with a question open ends it as cancelled and lets go of its
    // callbacks; the question does not come back over the next window of that name.
    void questionEndsWithItsWindow()
    {
        int sure = 0;
        int cancel = 0;
        const auto held = std::make_shared<int>(0);
        QObject* first = probeWindow();
        QVERIFY(first);
        Hud::askStatic("Delete?", "s0", [&sure, held] { ++sure; }, [&cancel, held] { ++cancel; }, "probe");
        QTRY_VERIFY(first->findChild<QObject*>("questionWindow"));
        QVERIFY(held.use_count() > 1); // the pending answers hold it
        delete first;
        QCOMPARE(cancel, 1);
        QCOMPARE(sure, 0);
        QVERIFY(State::instance()->windowHud().isEmpty());
        QCOMPARE(held.use_count(), 1);
        const std::unique_ptr<QObject> second(probeWindow());
        QVERIFY(second);
        QVERIFY(!second->findChild<QObject*>("questionWindow"));
    }

private:
    // An install question that outlives its window; every answer it gets is counted.
    static int askOutlivingQuestion(int& answers, const QString& window)
    {
        Hud::Question question;
        question.title = "Install now?";
        question.onSure = [&answers] { ++answers; };
        question.onCancel = [&answers] { ++answers; };
        question.onClose = [&answers] { ++answers; };
        question.outlivesWindow = true;
        return Hud::askQuestion(question, window);
    }

    // A window of its own, named "probe", that shows its huds.
    QObject* probeWindow()
    {
        QQmlComponent component(&m_ui->engine);
        component.setData("import QtQuick 2.14\nimport QtQuick.Window 2.14\nimport \"qrc:/ui/components\"\n"
                          "Window { width: 400; height: 300; visible: true\n"
                          "    HudWatcher { windowName: \"probe\" } }",
                          QUrl());
        QObject* window = component.create();
        if (!window)
            qWarning() << component.errorString();
        return window;
    }

    QObject* find(const char* name) const { return m_window->findChild<QObject*>(name); }

    bool shown(const char* name) const
    {
        QObject* popup = find(name);
        return popup && popup->property("opened").toBool();
    }

    void click(QQuickItem* item)
    {
        QVERIFY(UiClick::click(m_window, item));
    }

    // The main page loads the text translation page, whose start-up requests need a service.
    StandinFixture m_standin;
    QTemporaryDir m_home;
    QScopedPointer<UiTestEngine> m_ui;
    QQuickWindow* m_window = nullptr;
};

PARLAVINE_TEST_MAIN(TestHudDialogs)
#include "tst_HudDialogs.moc"
