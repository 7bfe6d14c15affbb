#include "StandinFixture.h"
#include "TestMain.h"
#include "UiClick.h"
#include "UiTestEngine.h"
#include "VisualTree.h"

#include "account/SocialLoginProcess.h"
#include "core/Dispatch.h"
#include "core/State.h"
#include "core/User.h"
#include "shell/GlobalCtrl.h"
#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QScreen>
#include <QTranslator>
#include <QtTest>

#include <unistd.h>

// The social login end to end: the main window's login window, its social-login button, the
// social-login program with its real web view (PARLAVINE_TEST_NEEDS_DISPLAY) on the stand-in's
// login page, and the code login its redirect brings. The web engine never enters the client.
namespace {

const QString kCodeLogin = QStringLiteral("/api/qrloginserver/loginByCode");

State* state()
{
    return State::instance();
}

User* user()
{
    return User::instance();
}

bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("WebEngine");
}

} // namespace

class TestLoginWebView : public QObject
{
    Q_OBJECT
    StandinFixture m_standin;
    QTemporaryDir m_home;
    QScopedPointer<SocialLoginProcess> m_socialLogin;

    // The social-login program while it runs.
    QProcess* window() const { return m_socialLogin->findChild<QProcess*>(); }

    QStringList hudTexts() const
    {
        QStringList texts;
        for (const QVariant& hud : state()->windowHud()) {
            const QVariantMap map = hud.toMap();
            texts << QStringList{map["title"].toString(), map["message"].toString(), map["window"].toString()}.join('|');
        }
        return texts;
    }

    QString pagePath(const QString& language) const { return QStringLiteral("/%1/client-login").arg(language); }

    // The requests of the page route, in order (the page, then where it sent the browser).
    QList<StandinRequest> pageRequests(const QString& language)
    {
        return m_standin.server().requests(pagePath(language));
    }

    static QObject* loaded(QObject* root, const char* loader)
    {
        QObject* holder = root->findChild<QObject*>(QLatin1String(loader));
        return holder ? holder->property("item").value<QObject*>() : nullptr;
    }

    static void click(QQuickWindow* window, QQuickItem* target)
    {
        QVERIFY(UiClick::click(window, target));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "30000"); // a loaded machine answers late
        qputenv("PARLAVINE_WEB_URL", m_standin->apiUrl().toUtf8());
        // the engine's sandbox refuses to run as root
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("PARLAVINE_WEBLOGIN_PROGRAM", PARLAVINE_WEBLOGIN_BINARY);
        m_socialLogin.reset(new SocialLoginProcess);
    }

    void cleanupTestCase()
    {
        m_socialLogin.reset();
        QVERIFY2(!webEngineLoaded(), "the web engine came into the client");
    }

    void init() { m_standin.reset(); }

    void cleanup()
    {
        GlobalCtrl::instance()->stopSessionTimer();
        Dispatch::instance()->releaseController(Dispatch::Ctrl_UserLogin);
        user()->saveAutoLogin(false);
        user()->clear();
        state()->setShowSocailLoginWindow(false);
        QTRY_VERIFY_WITH_TIMEOUT(!window(), 10000);
        state()->showLoginWindowRef() = false;
        state()->setLanguage("zh");
        state()->setWindowHud({});
        QTest::qWait(50); // replies already on their way land here, not in the next test
        m_standin.verify();
    }

    // Where the page sends the browser decides whether, and how, the user is logged in.
    void redirects_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("autoChecked");
        QTest::addColumn<QString>("landing"); // query of the scripted redirect; "" = the page's own
        QTest::addColumn<QString>("host");    // "" = the configured web host
        QTest::addColumn<bool>("logsIn");
        QTest::addColumn<bool>("autoLogin");
        QTest::newRow("own redirect, zh, auto on") << "zh" << true << "" << "" << true << true;
        QTest::newRow("own redirect, en, auto off") << "en" << false << "" << "" << true << false;
        QTest::newRow("auto missing") << "zh" << true << "type=zl&code=%1" << "" << true << false;
        QTest::newRow("auto 0") << "zh" << true << "type=zl&code=%1&auto=0" << "" << true << false;
        QTest::newRow("auto false") << "zh" << true << "type=zl&code=%1&auto=false" << "" << true << false;
        QTest::newRow("auto 1") << "zh" << false << "type=zl&code=%1&auto=1" << "" << true << true;
        QTest::newRow("auto true") << "zh" << false << "login_type=zl&code=%1&auto=true" << "" << true << true;
        QTest::newRow("no code") << "zh" << true << "type=zl&auto=1" << "" << false << false;
        QTest::newRow("other host") << "zh" << true << "type=zl&code=%1&auto=1" << "http://localhost:%1" << false
                                    << false;
    }
    void redirects()
    {
        QFETCH(QString, language);
        QFETCH(bool, autoChecked);
        QFETCH(QString, landing);
        QFETCH(QString, host);
        QFETCH(bool, logsIn);
        QFETCH(bool, autoLogin);
        const QString pageLanguage = language == "en" ? "en-US" : "zh-CN";
        state()->setLanguage(language);
        state()->autoLoginCheckedRef() = autoChecked;
        QString code;
        if (!landing.isEmpty()) {
            code = m_standin->accounts().issueLoginCode("10001");
            const QString base = host.isEmpty() ? m_standin->apiUrl() : host.arg(m_standin->apiPort());
            const QString query = landing.contains("%1") ? landing.arg(code) : landing;
            const QString location = base + pagePath(pageLanguage) + "?" + query;
            m_standin->script(pagePath(pageLanguage), StandinReply::redirect(location.toUtf8()));
        }

        UiTestEngine ui;
        ui.engine.load(QUrl(QStringLiteral("qrc:/ui/mainWin.qml")));
        QObject* root = ui.engine.rootObjects().value(0);
        QVERIFY(root);
        GlobalCtrl::instance()->raiseWindow("login");
        QQuickWindow* login = nullptr;
        QTRY_VERIFY((login = qobject_cast<QQuickWindow*>(loaded(root, "loginWindow"))));
        QVERIFY(QTest::qWaitForWindowExposed(login));

        QQuickItem* zl = nullptr;
        QTRY_VERIFY((zl = VisualTree::item(login, "zlBtn")) && zl->isVisible());
        click(login, zl);
        QVERIFY(window());

        // the page is asked for as the service expects, then left for the landing address
        QTRY_VERIFY_WITH_TIMEOUT(pageRequests(pageLanguage).size() >= 2, 30000);
        const StandinRequest page = pageRequests(pageLanguage).first();
        QCOMPARE(page.query.value("type"), QString("zl"));
        QCOMPARE(page.query.value("from"), QString("pc"));
        QCOMPARE(page.query.value("mode"), QString("direct"));
        QCOMPARE(page.query.value("auto"), QString(autoChecked ? "true" : "false"));
        const StandinRequest landed = pageRequests(pageLanguage).at(1);
        if (code.isEmpty())
            code = landed.query.value("code");

        if (logsIn) {
            QTRY_VERIFY_WITH_TIMEOUT(!loaded(root, "loginWindow"), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!window(), 10000);
            QVERIFY(!state()->showSocailLoginWindow());
            QCOMPARE(m_standin->requestCount(kCodeLogin), 1);
            const StandinRequest sent = m_standin->requests(kCodeLogin).first();
            QCOMPARE(sent.at("value.code").toString(), code);
            QCOMPARE(sent.at("value.login_type").toString(), QString("zolomi"));
            QCOMPARE(sent.at("value.auto_login").toBool(), autoLogin);
            QCOMPARE(user()->userName, QString("ann"));
            QCOMPARE(user()->userLoginType, 1);
            QCOMPARE(user()->isUserAutoLogin, autoLogin);
        } else {
            QTest::qWait(300);
            QVERIFY(window());
            QVERIFY(state()->showSocailLoginWindow());
            // asked again, the open window comes to the front: no second one
            const qint64 open = window()->processId();
            GlobalCtrl::instance()->raiseWindow("socailLogin");
            QTest::qWait(300);
            QCOMPARE(m_socialLogin->findChildren<QProcess*>().size(), 1);
            QCOMPARE(window()->processId(), open);
        }
        // a second code login would fail: the code is good once
        QTest::qWait(300);
        QCOMPARE(m_standin->requestCount(kCodeLogin), logsIn ? 1 : 0);
        QCOMPARE(hudTexts(), QStringList());
        QVERIFY2(!webEngineLoaded(), "the web engine came into the client");
    }

    // A window that cannot open or dies says why where the user looks, and the flag goes down
    // so that the next click tries again.
    void aWindowThatCannotRunSaysWhy_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("sandbox");
        QTest::addColumn<QString>("hud");
        QTest::newRow("missing") << "/nonexistent/parlavine-weblogin" << true
                                 << "无法打开社交登录窗口|找不到或无法运行程序 /nonexistent/parlavine-weblogin。|main";
        QTest::newRow("ends with a failure") << "/bin/false" << true
                                             << "无法打开社交登录窗口|网页组件未能启动，社交登录窗口已关闭。|main";
        QTest::newRow("sandbox as root") << PARLAVINE_WEBLOGIN_BINARY << false
                                         << "无法打开社交登录窗口|以 root 身份运行时，网页组件需要环境变量 "
                                            "QTWEBENGINE_DISABLE_SANDBOX=1。|main";
    }
    void aWindowThatCannotRunSaysWhy()
    {
        QFETCH(QString, program);
        QFETCH(bool, sandbox);
        QFETCH(QString, hud);
        if (!sandbox && geteuid() != 0)
            QSKIP("the engine's sandbox refuses only root");
        const QByteArray sandboxSetting = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        if (!sandbox)
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qputenv("PARLAVINE_WEBLOGIN_PROGRAM", program.toUtf8());
        state()->setShowSocailLoginWindow(true);
        qputenv("PARLAVINE_WEBLOGIN_PROGRAM", PARLAVINE_WEBLOGIN_BINARY);
        if (!sandbox)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandboxSetting);
        QTRY_COMPARE_WITH_TIMEOUT(hudTexts(), QStringList{hud}, 10000);
        QVERIFY(!state()->showSocailLoginWindow());
        QVERIFY(!window());
    }

    // The window in both languages and themes, with a page of the stand-in in it.
    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("theme");
        for (const char* language : {"zh", "en"}) {
            for (int theme : {0, 1})
                QTest::addRow("%s-%s", language, theme ? "dark" : "light") << QString(language) << theme;
        }
    }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(int, theme);
        const QString wanted = qEnvironmentVariable("PARLAVINE_SCREENSHOT_DIR");
        const QString outDir = wanted.isEmpty() ? m_home.filePath("shots") : wanted;
        QVERIFY(QDir().mkpath(outDir));
        m_standin->script(pagePath(language == "en" ? "en-US" : "zh-CN"),
                          StandinReply::raw("<html><body><h1>client-login</h1></body></html>", "text/html; charset=utf-8"));
        QTranslator translator;
        QVERIFY(useLanguageAndTheme(translator, language, theme));
        state()->setLanguage(language);
        GlobalCtrl::instance()->raiseWindow("socailLogin");
        QVERIFY(window());
        const QString title = language == "en" ? QString("Social login") : QString("社交登录");
        QString id;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(id = ChildProcess::findWindows({"--all", "--onlyvisible", "--pid", QString::number(window()->processId()),
                                              "--name", "^" + title + "$"}).section(QLatin1Char('\n'), 0, 0))
                 .isEmpty(),
            30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_standin->requestCount(pagePath(language == "en" ? "en-US" : "zh-CN")) > 0, 30000);
        // The page's heading is drawn, in the program's window on the screen.
        QImage shot;
        const auto darkPixels = [&shot] {
            int dark = 0;
            for (int y = shot.height() / 8; y < shot.height() / 3; ++y)
                for (int x = 0; x < shot.width(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 64;
            return dark;
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            (shot = QGuiApplication::primaryScreen()->grabWindow(id.toULongLong()).toImage(), darkPixels() > 50), 30000);
        QVERIFY(shot.save(QDir(outDir).filePath(
            QStringLiteral("social-login-%1-%2.png").arg(language, theme ? "dark" : "light"))));
        QCoreApplication::removeTranslator(&translator);
        state()->setThemeColor(0);
    }
};

PARLAVINE_TEST_MAIN(TestLoginWebView)
#include "tst_LoginWebView.moc"
