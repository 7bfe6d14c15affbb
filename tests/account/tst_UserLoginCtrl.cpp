#include "account/UserLoginCtrl.h"
#include "account/UserService.h"
#include "core/Dispatch.h"
#include "core/FileTaskRecord.h"
#include "core/Hud.h"
#include "core/LocalSocketUtil.h"
#include "core/QuickStorage.h"
#include "core/State.h"
#include "core/User.h"
#include "core/Util.h"
#include "platform/FakeSystemTheme.h"
#include "shell/GlobalCtrl.h"
#include "texttrans/TextTransStorage.h"

#include "StandinFixture.h"
#include "TestMain.h"

#include <QJsonObject>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(StandinReply)

namespace {

const QString kLogin = QStringLiteral("/api/accesscontrol/actionLogin");
const QString kCodeLogin = QStringLiteral("/api/qrloginserver/loginByCode");
const QString kFetchUser = QStringLiteral("/api/accesscontrol/fetchUser");
const QString kRenewal = QStringLiteral("/api/accesscontrol/updateUserSession");
const QString kLogout = QStringLiteral("/api/accesscontrol/actionLogout");

Dispatch* dispatch()
{
    return Dispatch::instance();
}

State* state()
{
    return State::instance();
}

User* user()
{
    return User::instance();
}

GlobalCtrl* shell()
{
    return GlobalCtrl::instance();
}

QString remembered()
{
    return QuickStorage::instance()->getValue("loginTemp");
}

void run(const QString& action, const QVariantList& args = {})
{
    dispatch()->run(Dispatch::Ctrl_UserLogin, action, args);
}

QStringList hudsFrom(int before)
{
    QStringList shown;
    for (const QVariant& hud : state()->windowHud().mid(before)) {
        const QVariantMap map = hud.toMap();
        shown << QStringList{map["title"].toString(), map["message"].toString(), map["window"].toString()}.join('|');
    }
    return shown;
}

// The huds still open in a window, as "type|title".
QStringList openHuds(const QString& window)
{
    QStringList open;
    for (const QVariant& hud : state()->windowHud()) {
        const QVariantMap map = hud.toMap();
        if (map["window"].toString() == window)
            open << map["type"].toString() + '|' + map["title"].toString();
    }
    return open;
}

void answerHud(const QString& window, bool sure)
{
    for (const QVariant& hud : state()->windowHud()) {
        const QVariantMap map = hud.toMap();
        if (map["window"].toString() == window) {
            const int tag = map["tag"].toInt();
            sure ? Hud::instance()->sureBtnTap(tag) : Hud::instance()->cancelBtnTap(tag);
            return;
        }
    }
    QFAIL("no hud to answer");
}

void closeAllHuds()
{
    while (!state()->windowHud().isEmpty())
        Hud::instance()->cancelBtnTap(state()->windowHud().first().toMap()["tag"].toInt());
}

bool sendLink(const QString& code)
{
    return LocalSocketUtil::quickSend("parlavine_loginscheme",
                                      QString("parlavine://login?token=%1&auto=1&type=kx&time=17").arg(code), 5000);
}

} // namespace

class TestUserLoginCtrl : public QObject
{
    Q_OBJECT
    // An answer this late comes after the short deadline a test sets for it.
    static constexpr int lateMs = 1500;
    StandinFixture standin;
    StandinServer& server = standin.server();
    FakeSystemTheme desktop{false};

    // The routes of every request so far, in order.
    QStringList accountRoutes() const
    {
        QStringList routes;
        for (const StandinRequest& request : server.requests()) {
            if (request.port == QLatin1String("api"))
                routes << request.route;
        }
        return routes;
    }

    void logInAsAnn(bool autoLogin)
    {
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("login", {"ann", "open sesame", autoLogin});
        QCOMPARE(state()->userLoginStatus(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!user()->isLoggedOut() && state()->userLoginStatus() == 0, 5000);
    }

    // Ann's password login sent, its answer due in answerMs; bo exists. Returns bo's id.
    QString annLoginOnItsWay(int answerMs)
    {
        const QString bo = server.accounts().addUser("bo", "bo@example.com", "pw");
        server.script(kLogin, StandinReply::byDefault().after(answerMs));
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("login", {"ann", "open sesame", false});
        if (!QTest::qWaitFor([this] { return server.requestCount(kLogin) == 1; }, 5000))
            return QString();
        return bo;
    }

    void remember(const QString& session)
    {
        user()->userName = "ann";
        user()->userId = "10001";
        user()->session = session;
        user()->userLoginType = 0;
        user()->saveAutoLogin(true);
        user()->clear();
        user()->isUserAutoLogin = false;
    }

private slots:
    void initTestCase()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "5000");
        qputenv("PARLAVINE_SESSION_REFRESH_MS", "300");
        shell()->setSystemTheme(&desktop);
        shell()->startInstanceListener();
    }

    void init()
    {
        standin.reset();
        state()->showLoginWindowRef() = false;
        state()->setUserLoginStatus(0);
        state()->setRetcode(200);
    }

    void cleanup()
    {
        shell()->stopSessionTimer();
        dispatch()->releaseController(Dispatch::Ctrl_UserLogin);
        user()->saveAutoLogin(false);
        user()->clear();
        QTest::qWait(50); // lets replies already on their way land here, not in the next test
        closeAllHuds();
        standin.verify();
    }

    // The whole life of a password login: session stored and remembered, renewed by the shell's
    // timer, ended by logout with nothing left behind.
    void loginRenewalAndLogout()
    {
        logInAsAnn(true);
        QVERIFY(!state()->showLoginWindow());
        QCOMPARE(user()->userName, QString("ann"));
        QCOMPARE(user()->userEmail, QString("ann@example.com"));
        const QString first = user()->session;
        QVERIFY(server.accounts().liveSessions().contains(first));
        QVERIFY(!remembered().isEmpty());
        QVERIFY(shell()->sessionTimerActive());
        // The private profile reader is never initialised: no page view, bill, token or workgroup calls.
        QCOMPARE(accountRoutes(), (QStringList{kLogin, kFetchUser}));

        // Ann's translations, kept through her session's renewal and dropped with her logout.
        state()->setTextTransResultSource("Hello.");
        state()->setTextTransResult("[zh] 你好.");
        state()->copyTransDataRef().insert("target", "[zh] 你好");
        state()->screenshotTransDataRef().insert("target", "[zh] 世界");
        const auto results = [] {
            return QStringList{state()->textTransResultSource(), state()->textTransResult(),
                               state()->copyTransData().value("target").toString(),
                               state()->screenshotTransData().value("target").toString()};
        };
        const QStringList anns = results();

        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount(kRenewal) >= 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(user()->session != first && !user()->userSessionUpdating, 5000);
        QCOMPARE(results(), anns);
        QVERIFY(server.accounts().liveSessions().contains(user()->session));
        QVERIFY(!server.accounts().liveSessions().contains(first));
        QVERIFY(remembered().contains(user()->session));

        QVERIFY(TextTransStorage::insert("h1", "long text", "result", "en", "zh", "17"));
        const QString last = user()->session;
        shell()->stopSessionTimer(); // no renewal racing the logout below
        dispatch()->releaseController(Dispatch::Ctrl_UserLogin);
        dispatch()->initController(Dispatch::Ctrl_UserLogin); // as the sidebar does
        run("logout");
        QTRY_VERIFY_WITH_TIMEOUT(user()->isLoggedOut(), 5000);
        QVERIFY(remembered().isEmpty());
        QVERIFY(!shell()->sessionTimerActive());
        QTRY_VERIFY_WITH_TIMEOUT(!server.accounts().liveSessions().contains(last), 5000);
        QCOMPARE(results(), QStringList({"", "", "", ""}));
        QList<QVariantMap> rows;
        TextTransStorage::select(rows, "h1");
        QVERIFY(rows.isEmpty());
    }

    // The password page creates controller 1 for a signed-in user: the renewal must go on.
    void passwordPageKeepsTheRefreshTimer()
    {
        logInAsAnn(false);
        QVERIFY(shell()->sessionTimerActive());
        dispatch()->releaseController(Dispatch::Ctrl_UserLogin);
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        QVERIFY(shell()->sessionTimerActive());
    }

    // A renewal answered "Session-Out" signs out as a logout does: nothing remembered, no more
    // renewals, the password form next with the name in it; a login from it works at once.
    void expiredSessionLeavesThePasswordForm()
    {
        logInAsAnn(true);
        server.script(kRenewal, StandinReply::sessionOut());
        QTRY_VERIFY_WITH_TIMEOUT(user()->isLoggedOut(), 5000);
        QCOMPARE(openHuds("login"), QStringList{"warning|登录态过期，请重新登录"});
        QVERIFY(!state()->isUserAutoLogin());
        QVERIFY(remembered().isEmpty());
        QCOMPARE(state()->loginName(), QString("ann"));
        QCOMPARE(state()->userLoginStatus(), 0);
        QVERIFY(!shell()->sessionTimerActive());

        closeAllHuds();
        run("login", {"ann", "open sesame", false});
        QTRY_VERIFY_WITH_TIMEOUT(!user()->isLoggedOut() && state()->userLoginStatus() == 0, 5000);
        QVERIFY(shell()->sessionTimerActive());
        QVERIFY(openHuds("login").isEmpty());
    }

    // One attempt sends one request: a submit repeated while the first is unanswered sends
    // nothing more, and the form takes submits again once it is answered.
    void repeatedSubmitSendsOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("password login") << "login" << QVariantList{"ann", "open sesame", false} << kLogin << false;
        QTest::newRow("registration") << "addRegisterUser" << QVariantList{"bo", "bo@example.com", "123456", "pw"}
                                      << "/api/accesscontrol/addRegisterUser" << false;
        QTest::newRow("password reset") << "resetPasswdByCode" << QVariantList{"ann", "123456", "pw", "pw"}
                                        << "/api/accesscontrol/updateUserPasswordByVerifyCode" << false;
        QTest::newRow("password change") << "updatePasswd" << QVariantList{"open sesame", "new secret"}
                                         << "/api/accesscontrol/updateUserPassword" << true;
    }

    void repeatedSubmitSendsOnce()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, route);
        QFETCH(bool, signedIn);
        if (signedIn) {
            logInAsAnn(false);
            shell()->stopSessionTimer();
        }
        state()->showLoginWindowRef() = true;
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        server.script(route, StandinReply::byDefault().after(400));
        run(action, args);
        run(action, args);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(route), 1, 5000);
        const QList<int> pending{UserLoginCtrl::Resetting, UserLoginCtrl::ChangingPassword, UserLoginCtrl::Registering};
        // Both submits went before the delayed answer: a second request would be logged by now.
        QTRY_VERIFY_WITH_TIMEOUT(state()->userLoginStatus() == 0 && !pending.contains(state()->retcode()), 5000);
        QCOMPARE(server.requestCount(route), 1);
        if (action == "login") {
            QCOMPARE(server.requestCount(kFetchUser), 1);
            return;
        }
        closeAllHuds();
        run(action, args);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(route), 2, 5000);
    }

    // Signing out never depends on the service: however the logout call ends, the session ends
    // here at once and nothing says otherwise; the call goes once.
    void logoutEndsTheSessionWhateverTheAnswer_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::newRow("answered") << StandinReply::byDefault();
        QTest::newRow("server error") << StandinReply::failure("busy", "服务繁忙", 500);
        QTest::newRow("error page") << StandinReply::httpStatus(502);
        QTest::newRow("answer lost") << StandinReply::closeUnanswered();
        QTest::newRow("dropped mid-answer") << StandinReply::disconnect();
    }

    void logoutEndsTheSessionWhateverTheAnswer()
    {
        QFETCH(StandinReply, reply);
        logInAsAnn(true);
        state()->setTextTransResult("[zh] 你好.");
        server.script(kLogout, reply);
        run("logout");
        QVERIFY(user()->isLoggedOut());
        QVERIFY(user()->session.isEmpty());
        QVERIFY(!state()->isUserAutoLogin());
        QVERIFY(remembered().isEmpty());
        QVERIFY(!shell()->sessionTimerActive());
        QCOMPARE(state()->textTransResult(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kLogout), 1, 5000);
        // The logout's answer went out before this login was asked for: once signed in again, it has landed.
        run("login", {"ann", "open sesame", false});
        QTRY_VERIFY_WITH_TIMEOUT(!user()->isLoggedOut() && state()->userLoginStatus() == 0, 5000);
        QCOMPARE(server.requestCount(kLogout), 1);
        QVERIFY(openHuds("main").isEmpty());
    }

    // "retcode" leaves 201 whatever the outcome, so the password page never waits for ever.
    void passwordChangeEnds_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("huds");
        QTest::addColumn<bool>("changed");
        const QString unknown = "无法确认密码是否已修改|%1。新密码可能已经生效：下次登录时请先试新密码，不行再用原密码。|main";
        QTest::newRow("changed") << "open sesame" << StandinReply::byDefault() << 200 << QStringList() << true;
        QTest::newRow("wrong old password")
            << "guess" << StandinReply::byDefault() << 0 << QStringList{"密码修改失败||main"} << false;
        // No answer says whether the service changed it: the page never claims it failed.
        QTest::newRow("dropped connection") << "open sesame" << StandinReply::disconnect() << 0
                                            << QStringList{unknown.arg("连接中断，没有收到服务器的完整答复")} << false;
        QTest::newRow("changed, answer too late") << "open sesame" << StandinReply::byDefault().after(lateMs) << 0
                                                  << QStringList{unknown.arg("连接超时")} << true;
        // Only a plain true says it was changed.
        QTest::newRow("null") << "guess" << StandinReply::json({{"status", 200}, {"value", QJsonValue::Null}}) << 0
                              << QStringList{"密码修改失败||main"} << false;
        QTest::newRow("\"true\"") << "guess" << StandinReply::success(QStringLiteral("true")) << 0
                                  << QStringList{"密码修改失败||main"} << false;
        QTest::newRow("changed, answer garbled") << "open sesame" << StandinReply::malformedJson().afterWorkDone() << 0
                                                 << QStringList{unknown.arg("服务器的回复无法识别，请稍后重试")} << true;
        QTest::newRow("changed, bad gateway")
            << "open sesame" << StandinReply::raw("<h1>502</h1>", "text/html", 502).afterWorkDone() << 0
            << QStringList{unknown.arg("服务器内部错误（HTTP 502）")} << true;
    }

    void passwordChangeEnds()
    {
        QFETCH(QString, oldPassword);
        QFETCH(StandinReply, reply);
        QFETCH(int, code);
        QFETCH(QStringList, huds);
        QFETCH(bool, changed);
        logInAsAnn(false);
        server.script("/api/accesscontrol/updateUserPassword", reply);
        if (reply.delayMs == lateMs)
            qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "400");
        const int before = state()->windowHud().size();
        run("updatePasswd", {oldPassword, "new secret"});
        QCOMPARE(state()->retcode(), 201);
        QTRY_COMPARE_WITH_TIMEOUT(state()->retcode(), code, 5000);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "5000");
        QCOMPARE(hudsFrom(before), huds);
        QCOMPARE(server.accounts().user("10001")->passwordHash,
                 StandinAccounts::passwordHash(changed ? "new secret" : "open sesame"));
        QVERIFY(shell()->sessionTimerActive());
    }

    void automaticLogin_data()
    {
        QTest::addColumn<bool>("revoked");
        QTest::newRow("remembered session") << false;
        QTest::newRow("revoked session") << true;
    }

    void automaticLogin()
    {
        QFETCH(bool, revoked);
        remember("standin-remembered");
        if (revoked)
            server.accounts().revokeSession("standin-remembered");
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("autoLoginIfNeeded", {true});
        QVERIFY(state()->showLoginWindow());
        QCOMPARE(state()->userLoginStatus(), 1);

        if (!revoked) {
            // Renewed at once; the controller is released after its own callback.
            QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kRenewal), 1, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!user()->userSessionUpdating, 5000);
            QVERIFY(!state()->showLoginWindow());
            QVERIFY(!dispatch()->controller(Dispatch::Ctrl_UserLogin));
            QVERIFY(shell()->sessionTimerActive());
            QCOMPARE(user()->session, server.requests(kRenewal).isEmpty() ? QString() : QString("standin-session-1"));
            QVERIFY(remembered().contains("standin-session-1"));
            QCOMPARE(server.requests(kFetchUser).first().session(), QString("standin-remembered"));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(state()->userLoginStatus(), 0, 5000);
        QCOMPARE(openHuds("login"), QStringList{"warning|登录态过期，请重新登录"});
        QVERIFY(user()->isLoggedOut());
        QVERIFY(user()->session.isEmpty());
        QVERIFY(remembered().isEmpty());
        QVERIFY(!user()->isUserAutoLogin);
        QVERIFY(state()->showLoginWindow());
        QCOMPARE(state()->loginName(), QString("ann"));
        QVERIFY(dispatch()->controller(Dispatch::Ctrl_UserLogin));
        QVERIFY(!shell()->sessionTimerActive());
        QCOMPARE(server.requestCount(kRenewal), 0);
    }

    // Only an ended session drops the remembered login: a server error page, whatever number Qt
    // gives it, or a refusal in the service's words keeps it for a retry, and the login window
    // says what happened.
    void automaticLoginKeepsRecordOnOtherFailures_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("words");
        QTest::newRow("server error page") << StandinReply::httpStatus(500) << QString("服务器内部错误（HTTP 500）");
        const QString frozen = "This account is frozen: call support";
        QTest::newRow("refused in words under HTTP 401")
            << StandinReply::json({{"status", 401}, {"error", "Frozen"}, {"message", frozen}}, 401) << frozen;
    }
    void automaticLoginKeepsRecordOnOtherFailures()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, words);
        remember("standin-remembered");
        const QString stored = remembered();
        server.script(kFetchUser, reply);
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("autoLoginIfNeeded", {true});
        QTRY_COMPARE_WITH_TIMEOUT(state()->userLoginStatus(), -1, 5000);
        QCOMPARE(remembered(), stored);
        QVERIFY(user()->isUserAutoLogin);
        QVERIFY(state()->showLoginWindow());
        QVERIFY(!shell()->sessionTimerActive());
        QCOMPARE(state()->autoLoginFailure(), words);
        QVERIFY(openHuds("main").isEmpty());
        QVERIFY(!openHuds("login").contains("warning|登录态过期，请重新登录"));
    }

    // A link for another account, opened while ann is signed in, asks in the main window first,
    // however many links arrive. "取消" sends nothing; "确定" logs ann out completely, then in
    // with the link.
    void linkWhileSignedInAsksFirst_data()
    {
        QTest::addColumn<bool>("sure");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }

    void linkWhileSignedInAsksFirst()
    {
        QFETCH(bool, sure);
        const QString bo = server.accounts().addUser("bo", "bo@example.com", "pw");
        logInAsAnn(true);
        shell()->stopSessionTimer(); // no renewal among the requests counted below
        QTRY_VERIFY_WITH_TIMEOUT(!user()->userSessionUpdating, 5000);
        const QString annSession = user()->session;
        state()->setWorkgroupInfo({{"wg-1", QVariantMap{{"name", "team"}}}});
        QVERIFY(TextTransStorage::insert("h1", "ann's text", "result", "en", "zh", "17"));
        const int sentBefore = server.requests().size();

        QVERIFY(sendLink(server.accounts().issueLoginCode(bo)));
        QVERIFY(sendLink(server.accounts().issueLoginCode(bo)));
        QTRY_COMPARE_WITH_TIMEOUT(openHuds("main"), QStringList{"ask|退出当前账号？"}, 5000);
        QTest::qWait(200); // the second link is in too
        QCOMPARE(openHuds("main").size(), 1);
        QVERIFY(state()->windowHud().last().toMap()["message"].toString().contains("「ann」"));
        QCOMPARE(server.requests().size(), sentBefore);
        QCOMPARE(user()->session, annSession);

        answerHud("main", sure);
        if (!sure) {
            QTest::qWait(200);
            QCOMPARE(server.requests().size(), sentBefore);
            QCOMPARE(user()->userName, QString("ann"));
            QVERIFY(remembered().contains(annSession));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(user()->userId == bo && state()->userLoginStatus() == 0, 5000);
        QCOMPARE(accountRoutes().mid(accountRoutes().indexOf(kLogout)), (QStringList{kLogout, kCodeLogin, kFetchUser}));
        QCOMPARE(server.requests(kLogout).first().session(), annSession);
        QVERIFY(!server.accounts().liveSessions().contains(annSession));
        QCOMPARE(user()->userName, QString("bo"));
        QVERIFY(!remembered().contains(annSession));
        QVERIFY(state()->workgroupInfo().isEmpty());
        QList<QVariantMap> rows;
        TextTransStorage::select(rows, "h1");
        QVERIFY(rows.isEmpty());
    }

    // A link accepted before the user signed in again is asked about anew once the old session's
    // logout is answered: the later login stays, live at the service, until the user says otherwise.
    void linkAcceptedEarlierNeverReplacesALaterLogin()
    {
        const QString bo = server.accounts().addUser("bo", "bo@example.com", "pw");
        logInAsAnn(false);
        shell()->stopSessionTimer();
        QTRY_VERIFY_WITH_TIMEOUT(!user()->userSessionUpdating, 5000);
        server.script(kLogout, StandinReply::byDefault().after(2500));
        QVERIFY(sendLink(server.accounts().issueLoginCode(bo)));
        QTRY_COMPARE_WITH_TIMEOUT(openHuds("main"), QStringList{"ask|退出当前账号？"}, 5000);
        answerHud("main", true);
        QTRY_VERIFY(user()->isLoggedOut());

        logInAsAnn(false);
        shell()->stopSessionTimer();
        QTRY_VERIFY_WITH_TIMEOUT(!user()->userSessionUpdating, 5000);
        const QString again = user()->session;
        QTRY_COMPARE(server.requestCount(kLogout), 1); // not answered yet
        QTRY_COMPARE_WITH_TIMEOUT(openHuds("main"), QStringList{"ask|退出当前账号？"}, 10000);
        QCOMPARE(server.requestCount(kCodeLogin), 0);
        QCOMPARE(user()->userName, QString("ann"));
        QCOMPARE(user()->session, again);
        QVERIFY(server.accounts().liveSessions().contains(again));
        answerHud("main", false);
    }

    // A link that comes while a password login is on its way waits for it: once ann is signed in,
    // it is asked about as any link is then. No second login goes out meanwhile.
    void linkWhileALoginIsOnItsWayWaits()
    {
        const QString bo = annLoginOnItsWay(300);
        QVERIFY(!bo.isEmpty());
        QVERIFY(sendLink(server.accounts().issueLoginCode(bo)));
        QTRY_COMPARE_WITH_TIMEOUT(openHuds("main"), QStringList{"ask|退出当前账号？"}, 5000);
        QCOMPARE(user()->userName, QString("ann"));
        QCOMPARE(server.requestCount(kCodeLogin), 0);
        answerHud("main", false);
    }

    // A login overtaken by a later one signs nobody in when its answer comes at last, and the
    // session it opened is ended at the service.
    void overtakenLoginIsDroppedAndEnded()
    {
        const QString bo = annLoginOnItsWay(600);
        QVERIFY(!bo.isEmpty());
        UserLoginCtrl::handOverWebLogin("http://127.0.0.1:1/client-login?type=kx&code="
                                        + server.accounts().issueLoginCode(bo));
        QTRY_VERIFY_WITH_TIMEOUT(user()->userId == bo && state()->userLoginStatus() == 0, 5000);
        shell()->stopSessionTimer(); // bo's session stays the one checked below
        QTRY_VERIFY_WITH_TIMEOUT(!user()->userSessionUpdating, 5000);
        const QString boSession = user()->session;
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kLogout), 1, 5000);
        const QString annSession = server.requests(kLogout).first().at("value.session").toString();
        QVERIFY(annSession != boSession);
        QTRY_VERIFY_WITH_TIMEOUT(!server.accounts().liveSessions().contains(annSession), 5000);
        QCOMPARE(user()->userId, bo);
        QCOMPARE(user()->session, boSession);
        QVERIFY(server.accounts().liveSessions().contains(boSession));
        QVERIFY(openHuds("login").isEmpty());
    }

    // Logout and expiry leave nothing of the account in any view: lists emptied, base windows
    // closed, its controllers gone with the reads they had on the way. The next account starts
    // from nothing, whatever of the old reads comes back.
    void sessionEndLeavesNothingOfTheAccount_data()
    {
        QTest::addColumn<bool>("expiry");
        QTest::newRow("logout") << false;
        QTest::newRow("expiry") << true;
    }

    void sessionEndLeavesNothingOfTheAccount()
    {
        QFETCH(bool, expiry);
        server.accounts().addUser("bo", "bo@example.com", "pw");
        logInAsAnn(false);
        shell()->stopSessionTimer();
        State* s = state();
        s->textTransHistory = {QVariantMap{{"id", "th-1"}, {"text", "ann's text"}}};
        s->fileTransHistory = {FileTaskRecord{}};
        s->userBillHistory = {QVariantMap{{"id", "b-1"}}};
        s->setWorkgroupInfo({{"wg-1", QVariantMap{{"name", "team"}}}});
        s->setWorkgroupCurId("wg-1");
        s->termRepoMapRef().insert("r-1", QVariantMap{{"name", "ann's terms"}});
        s->termSentRepoMapRef().insert("s-1", QVariantMap{{"name", "ann's sentences"}});
        s->setTermRepoCurId("r-1");
        s->setShowTermWindow(true);
        s->setShowTermSentWindow(true);
        const auto shownOfAnn = [s] {
            QStringList shown;
            const QList<QPair<QString, bool>> views{
                {"history", !s->textTransHistory.isEmpty()},    {"documents", !s->fileTransHistory.isEmpty()},
                {"bills", !s->userBillHistory.isEmpty()},       {"workgroups", !s->workgroupInfo().isEmpty()},
                {"workgroup", !s->workgroupCurId().isEmpty()},  {"term bases", !s->termRepoMap().isEmpty()},
                {"sentence bases", !s->termSentRepoMap().isEmpty()}, {"term base", !s->termRepoCurId().isEmpty()},
                {"term window", s->showTermWindow()},           {"sentence window", s->showTermSentWindow()}};
            for (const auto& view : views) {
                if (view.second)
                    shown << view.first;
            }
            return shown;
        };
        if (expiry)
            server.script(kFetchUser, StandinReply::sessionOut());
        QVERIFY(dispatch()->initController(Dispatch::Ctrl_UserInfo)); // reads profile, bills, workgroups
        QVERIFY(dispatch()->initController(Dispatch::Ctrl_Term));     // reads the term bases
        if (!expiry)
            run("logout");
        QTRY_VERIFY_WITH_TIMEOUT(user()->isLoggedOut(), 5000);
        QCOMPARE(shownOfAnn(), QStringList());
        QVERIFY(!dispatch()->hasController(Dispatch::Ctrl_UserInfo));
        QVERIFY(!dispatch()->hasController(Dispatch::Ctrl_Term));
        closeAllHuds();

        // Bo's login is sent after ann's reads, which are answered by then.
        run("login", {"bo", "pw", false});
        QTRY_VERIFY_WITH_TIMEOUT(user()->userName == "bo" && state()->userLoginStatus() == 0, 5000);
        QCOMPARE(shownOfAnn(), QStringList());
    }

    // What was typed and translated on the text page and in the capture window goes with the login
    // it was typed in: a logout takes it, an expiry keeps it for the same account, and another
    // account never finds it. What nobody's login typed stays at a sign-in.
    void translationsGoWithTheirLogin_data()
    {
        QTest::addColumn<QString>("ending"); // of ann's login: "logout", "expiry", or none at all
        QTest::addColumn<QString>("next");   // who signs in then
        QTest::addColumn<bool>("kept");      // at the end
        QTest::newRow("logout, ann again") << "logout" << "ann" << false;
        QTest::newRow("expiry, ann again") << "expiry" << "ann" << true;
        QTest::newRow("expiry, bo") << "expiry" << "bo" << false;
        QTest::newRow("nobody's, bo") << "" << "bo" << true;
    }

    void translationsGoWithTheirLogin()
    {
        QFETCH(QString, ending);
        QFETCH(QString, next);
        QFETCH(bool, kept);
        server.accounts().addUser("bo", "bo@example.com", "pw");
        state()->dropTranslations(); // nothing shown is anybody's yet
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        if (!ending.isEmpty()) {
            logInAsAnn(false);
            if (ending == "logout")
                shell()->stopSessionTimer();
            else
                server.script(kRenewal, StandinReply::sessionOut());
        }
        State* s = state();
        s->setProperty("textTransSource", "Hello.");
        s->setTextTransResultSource("Hello.");
        s->setTextTransResult("[zh] 你好.");
        s->screenshotTransDataRef().insert("source", "good");
        s->screenshotTransDataRef().insert("target", "[zh] 好");
        s->setShowScreenshotDetailWindow(true);
        const auto shown = [s] {
            return QStringList{s->textTransSource(),
                               s->textTransResultSource(),
                               s->textTransResult(),
                               s->screenshotTransData().value("source").toString(),
                               s->screenshotTransData().value("target").toString(),
                               s->showScreenshotDetailWindow() ? "capture window" : ""};
        };
        const QStringList typed = shown();
        const QStringList nothing{"", "", "", "", "", ""};

        if (ending == "logout")
            run("logout");
        QTRY_VERIFY_WITH_TIMEOUT(user()->isLoggedOut(), 5000);
        QCOMPARE(shown(), ending == "logout" ? nothing : typed);
        closeAllHuds();
        run("login", {next, next == "ann" ? "open sesame" : "pw", false});
        QTRY_VERIFY_WITH_TIMEOUT(user()->userName == next && state()->userLogined(), 5000);
        QCOMPARE(shown(), kept ? typed : nothing);
        s->setShowScreenshotDetailWindow(false);
    }

    // Links that fail one after the other leave one "登录失败" to close, not a stack of them.
    void failedLinksShowOneFailure_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("loginWindowShown");
        QTest::addColumn<QString>("window");
        QTest::newRow("used code, login window shown") << "spent" << true << "login";
        QTest::newRow("used code, only the main window") << "spent" << false << "main";
        QTest::newRow("no code") << "" << false << "main";
    }

    void failedLinksShowOneFailure()
    {
        QFETCH(QString, code);
        QFETCH(bool, loginWindowShown);
        QFETCH(QString, window);
        state()->showLoginWindowRef() = loginWindowShown;
        for (int i = 0; i < 4; ++i)
            server.script(kCodeLogin, StandinReply::failure("Code-Invalid", "登录码已失效", 400));
        for (int i = 0; i < 3; ++i)
            QVERIFY(sendLink(code));
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kCodeLogin), code.isEmpty() ? 0 : 3, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(state()->userLoginStatus(), 0, 5000);
        QTest::qWait(200);
        QCOMPARE(openHuds(window), QStringList{"warning|登录失败"});
        answerHud(window, true);
        QVERIFY(sendLink(code));
        QTRY_COMPARE_WITH_TIMEOUT(openHuds(window), QStringList{"warning|登录失败"}, 5000);
    }

    // A reply that says success without a user id or a session is a failed login: nothing is
    // stored, nothing more is asked of the service.
    void incompleteLoginReplyFails_data()
    {
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<QString>("missing");
        QTest::newRow("password login, no session") << false << "session";
        QTest::newRow("password login, no user id") << false << "user_id";
        QTest::newRow("code login, no session") << true << "session";
        QTest::newRow("code login, no user id") << true << "user_id";
    }

    void incompleteLoginReplyFails()
    {
        QFETCH(bool, withCode);
        QFETCH(QString, missing);
        state()->showLoginWindowRef() = true; // the forms these logins come from
        QJsonObject reply{{"user_id", "10001"}, {"user_name", "ann"}, {"session", "standin-remembered"}};
        reply.remove(missing);
        server.script(withCode ? kCodeLogin : kLogin, StandinReply::success(reply));
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        if (withCode)
            run("loginWithCode", {"abc", "kx", true});
        else
            run("login", {"ann", "open sesame", true});
        QTRY_COMPARE_WITH_TIMEOUT(openHuds("login"), QStringList{"warning|登录失败"}, 5000);
        QCOMPARE(state()->userLoginStatus(), 0);
        QVERIFY(user()->isLoggedOut());
        QVERIFY(user()->userId.isEmpty() && user()->session.isEmpty());
        QVERIFY(remembered().isEmpty());
        QTest::qWait(100);
        QCOMPARE(server.requestCount(kFetchUser), 0);
        QVERIFY(!shell()->sessionTimerActive());
    }

    // A renewal sent for ann whose reply comes after bo signed in leaves bo's session alone.
    void renewalForEarlierUserIsDropped()
    {
        const QString bo = server.accounts().addUser("bo", "bo@example.com", "pw");
        logInAsAnn(true);
        shell()->stopSessionTimer();
        server.script(kRenewal, StandinReply::byDefault().after(300));
        UserService().updateUserSession({});
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kRenewal), 1, 5000);
        const QString boSession = server.accounts().issueSession(bo);
        user()->userId = bo;
        user()->userName = "bo";
        user()->session = boSession;
        user()->saveAutoLogin(true);
        QTRY_VERIFY_WITH_TIMEOUT(!user()->userSessionUpdating, 5000);
        QCOMPARE(user()->session, boSession);
        const QVariantMap record = mapFromStr(remembered());
        QCOMPARE(record["i"].toString(), bo);
        QCOMPARE(record["s"].toString(), boSession);
    }

    // Ann's remembered session is refused only after bo logged in through a link meanwhile: the
    // late 401 belongs to ann's attempt and leaves bo signed in and remembered.
    void late401OfAutomaticLoginKeepsNewerLogin()
    {
        const QString bo = server.accounts().addUser("bo", "bo@example.com", "pw");
        remember("standin-remembered");
        server.accounts().revokeSession("standin-remembered");
        server.script(kFetchUser, StandinReply::byDefault().after(600));
        // The client says in its log when ann's refusal reaches it.
        QTemporaryDir dir;
        const QString logPath = dir.filePath("parlavine.log");
        qputenv("PARLAVINE_LOG_FILE", logPath.toUtf8());
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("autoLoginIfNeeded", {true});
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kFetchUser), 1, 5000);

        QVERIFY(sendLink(server.accounts().issueLoginCode(bo)));
        QTRY_VERIFY_WITH_TIMEOUT(state()->userLogined() && user()->userId == bo, 5000);
        const bool landed = QTest::qWaitFor(
            [&logPath] {
                QFile log(logPath);
                return log.open(QIODevice::ReadOnly) && log.readAll().contains("reply for an earlier login dropped");
            },
            5000);
        qunsetenv("PARLAVINE_LOG_FILE");
        QVERIFY(landed);
        QVERIFY(state()->userLogined());
        QCOMPARE(user()->userId, bo);
        QCOMPARE(mapFromStr(remembered())["i"].toString(), bo);
        QVERIFY(openHuds("login").isEmpty());
    }

    // "取消" after an automatic login failed on the network: signed out, nothing running, the
    // remembered login kept for the next start.
    void cancelledAutomaticLoginLeavesClientSignedOut()
    {
        remember("standin-remembered");
        const QString stored = remembered();
        for (int i = 0; i < 3; ++i)
            server.script(kFetchUser, StandinReply::disconnect());
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("autoLoginIfNeeded", {true});
        QTRY_COMPARE_WITH_TIMEOUT(state()->userLoginStatus(), -1, 10000);
        QVERIFY(!state()->userLogined());
        closeAllHuds();

        run("cancelAutoLogin");
        QVERIFY(!state()->userLogined());
        QVERIFY(!state()->isUserAutoLogin());
        QVERIFY(user()->session.isEmpty());
        QCOMPARE(state()->userLoginStatus(), 0);
        QVERIFY(!shell()->sessionTimerActive());
        QCOMPARE(remembered(), stored);
        QCOMPARE(server.requestCount(kRenewal), 0);
    }

    // With a log file, sessions, the e-mail address and the remembered record's check code
    // never reach it: not from the record read at start, the profile, nor the renewals.
    void logHoldsNoSecrets()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("parlavine.log");
        qputenv("PARLAVINE_LOG_FILE", path.toUtf8());
        remember("standin-remembered");
        const QString checkCode = mapFromStr(remembered())["c"].toString();
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("autoLoginIfNeeded", {true});
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount(kRenewal) >= 2 && !user()->userSessionUpdating, 5000);
        shell()->stopSessionTimer();
        qunsetenv("PARLAVINE_LOG_FILE");

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(file.readAll());
        QVERIFY(logged.contains("updateSession"));
        for (const QString& secret : {QString("standin-remembered"), QString("standin-session-"),
                                      QString("ann@example.com"), checkCode})
            QVERIFY2(!logged.contains(secret), qPrintable(secret));
    }

    // A link opened while no login window is open still logs in, through the shell's listener.
    void schemeHandOverWithoutController()
    {
        const QString code = server.accounts().issueLoginCode("10001");
        QVERIFY(!dispatch()->controller(Dispatch::Ctrl_UserLogin));
        QVERIFY(LocalSocketUtil::quickSend("parlavine_loginscheme",
                                           QString("parlavine://login?token=%1&auto=1&type=kx&time=17").arg(code), 5000));
        QTRY_VERIFY_WITH_TIMEOUT(!user()->isLoggedOut() && state()->userLoginStatus() == 0, 5000);
        QVERIFY(dispatch()->controller(Dispatch::Ctrl_UserLogin));
        QCOMPARE(user()->userName, QString("ann"));
        QCOMPARE(user()->userLoginType, 2);
        QVERIFY(user()->isUserAutoLogin);
        const StandinRequest sent = server.requests(kCodeLogin).value(0);
        QCOMPARE(sent.at("value.code").toString(), code);
        QCOMPARE(sent.at("value.auto_login").toBool(), true);
    }

    // The social-login window's address is read by the parser of the scheme hand-over: values
    // percent-decoded, "=" kept inside a value, "type" before "login_type".
    void webLoginAddress_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("autoLogin");
        QTest::newRow("percent-encoded") << "type=zl&code=a%2Bb%3D&auto=1" << "a+b=" << "zolomi" << true;
        QTest::newRow("padding") << "login_type=kx&code=YWJj==&auto=true" << "YWJj==" << "kx" << true;
        QTest::newRow("type first") << "type=kx&login_type=zl&code=c&auto=0" << "c" << "kx" << false;
        QTest::newRow("no code") << "type=zl&auto=1" << "" << "" << false;
    }

    void webLoginAddress()
    {
        QFETCH(QString, query);
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(bool, autoLogin);
        UserLoginCtrl::handOverWebLogin("http://127.0.0.1:1/zh-CN/client-login?" + query);
        if (code.isEmpty()) {
            QCOMPARE(state()->userLoginStatus(), 0);
            QVERIFY(!dispatch()->controller(Dispatch::Ctrl_UserLogin));
            return;
        }
        // the stand-in knows none of these codes: the login fails, after its retries
        QTRY_COMPARE_WITH_TIMEOUT(state()->userLoginStatus(), 0, 10000);
        QVERIFY(server.requestCount(kCodeLogin) > 0);
        const StandinRequest sent = server.requests(kCodeLogin).first();
        QCOMPARE(sent.at("value.code").toString(), code);
        QCOMPARE(sent.at("value.login_type").toString(), type);
        QCOMPARE(sent.at("value.auto_login").toBool(), autoLogin);
        state()->setWindowHud({});
    }

    void malformedHandOverChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no token") << "parlavine://login?auto=1&type=kx&time=17";
        QTest::newRow("empty token") << "parlavine://login?token=&auto=1&time=17";
        QTest::newRow("no query") << "parlavine://login";
    }

    void malformedHandOverChangesNothing()
    {
        QFETCH(QString, text);
        const int before = state()->windowHud().size();
        QVERIFY(LocalSocketUtil::quickSend("parlavine_loginscheme", text, 5000));
        QTRY_COMPARE_WITH_TIMEOUT(hudsFrom(before), QStringList{"登录失败|登录链接无效|main"}, 5000);
        QVERIFY(!dispatch()->controller(Dispatch::Ctrl_UserLogin));
        QVERIFY(user()->isLoggedOut());
        QCOMPARE(server.requests().size(), 0);
    }

    // However the login fails, the user reads why, never a bare "登录失败".
    void failedLoginsSayWhy_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("hud");
        QTest::newRow("wrong password, sent once") << StandinReply::byDefault() << "登录失败|用户名或密码错误|login";
        QTest::newRow("time-out") << StandinReply::hang() << "登录失败|连接超时|login";
        QTest::newRow("502 page")
            << StandinReply::raw("<html><h1>502 Bad Gateway</h1></html>", "text/html", 502)
            << "登录失败|服务器内部错误（HTTP 502）|login";
        QTest::newRow("page instead of JSON") << StandinReply::html() << "登录失败|服务器的回复无法识别，请稍后重试|login";
        QTest::newRow("cut JSON") << StandinReply::malformedJson() << "登录失败|服务器的回复无法识别，请稍后重试|login";
        QTest::newRow("answer lost") << StandinReply::closeUnanswered()
                                     << "登录失败|连接中断，没有收到服务器的完整答复|login";
        QTest::newRow("dropped mid-answer") << StandinReply::disconnect()
                                            << "登录失败|连接中断，没有收到服务器的完整答复|login";
    }

    void failedLoginsSayWhy()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, hud);
        state()->showLoginWindowRef() = true; // the form the login comes from
        if (reply.kind == StandinReply::Kind::Hang)
            qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "400");
        server.script(kLogin, reply);
        const int before = state()->windowHud().size();
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("login", {"ann", "wrong", false});
        QTRY_COMPARE_WITH_TIMEOUT(hudsFrom(before), QStringList{hud}, 5000);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "5000");
        QCOMPARE(state()->userLoginStatus(), 0);
        QVERIFY(user()->session.isEmpty());
        // An answered login is never repeated: each try counts against the account.
        QCOMPARE(server.requestCount(kLogin), 1);
    }

    // The login is accepted but the profile cannot be read: the client ends signed out, as it
    // was, with nothing remembered, no session timer and the reason in the login window.
    void loginWithoutProfileLeavesNothing_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("hud");
        QTest::newRow("server error") << StandinReply::failure("busy", "服务繁忙", 500)
                                      << "登录失败|无法读取账号资料：服务繁忙|login";
        QTest::newRow("cut JSON") << StandinReply::malformedJson()
                                  << "登录失败|无法读取账号资料：服务器的回复无法识别，请稍后重试|login";
        QTest::newRow("empty profile") << StandinReply::success(QJsonObject())
                                       << "登录失败|无法读取账号资料：服务器的回复无法识别，请稍后重试|login";
    }

    void loginWithoutProfileLeavesNothing()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, hud);
        state()->showLoginWindowRef() = true;
        for (int i = 0; i < 3; ++i)
            server.script(kFetchUser, reply);
        const int before = state()->windowHud().size();
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("login", {"ann", "open sesame", true});
        QTRY_COMPARE_WITH_TIMEOUT(hudsFrom(before), QStringList{hud}, 5000);
        QCOMPARE(state()->userLoginStatus(), 0);
        QVERIFY(state()->showLoginWindow());
        QVERIFY(!state()->userLogined());
        QVERIFY(user()->session.isEmpty() && user()->userId.isEmpty());
        QVERIFY(remembered().isEmpty());
        QVERIFY(!user()->isUserAutoLogin);
        QVERIFY(!shell()->sessionTimerActive());
        QCOMPARE(server.requestCount(kRenewal), 0);
    }

    // A session renewal that lands while the login's profile is on its way: the profile still
    // completes the login, under the renewed session.
    void renewalDuringProfileFetchCompletesLogin()
    {
        server.script(kFetchUser, StandinReply::byDefault().after(500));
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("login", {"ann", "open sesame", true});
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kFetchUser), 1, 5000);
        const QString first = user()->session;
        UserService().updateUserSession({});
        QTRY_VERIFY_WITH_TIMEOUT(user()->session != first && !user()->userSessionUpdating, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(state()->userLoginStatus(), 0, 5000);
        QVERIFY(state()->userLogined());
        QCOMPARE(user()->userEmail, QString("ann@example.com"));
        QVERIFY(!state()->showLoginWindow());
        QVERIFY(shell()->sessionTimerActive());
        QVERIFY(remembered().contains(user()->session));
    }

    // The login window closed while the reply was on its way.
    void loginOutlivingItsControllerCompletes()
    {
        server.script(kLogin, StandinReply::byDefault().after(300));
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        state()->showLoginWindowRef() = true;
        run("login", {"ann", "open sesame", false});
        dispatch()->releaseController(Dispatch::Ctrl_UserLogin);
        QTRY_VERIFY_WITH_TIMEOUT(!user()->isLoggedOut(), 5000);
        QCOMPARE(state()->userLoginStatus(), 0);
        QVERIFY(!state()->showLoginWindow());
        QVERIFY(shell()->sessionTimerActive());
        QCOMPARE(user()->userEmail, QString("ann@example.com"));
    }

    // Registration and reset forms live in the login window; so do their complaints.
    void formChecksShowInTheLoginWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("hud");
        QTest::addColumn<int>("code");
        QTest::newRow("register, all empty") << "addRegisterUser" << QVariantList{"", "", "", ""} << "请输入用户名||login"
                                             << 200;
        QTest::newRow("register, only white space for the address")
            << "addRegisterUser" << QVariantList{"bob", " \t", "1", "pw"} << "请输入邮箱||login" << 200;
        QTest::newRow("register, no password")
            << "addRegisterUser" << QVariantList{"bob", "bob@example.com", "1", ""} << "请输入密码||login" << 200;
        QTest::newRow("reset, empty and different")
            << "resetPasswdByCode" << QVariantList{"ann", "1", "", "x"} << "请输入密码||login" << 200;
        QTest::newRow("reset, different")
            << "resetPasswdByCode" << QVariantList{"ann", "1", "a", "b"} << "两次密码不一致，请重新输入||login" << 200;
        QTest::newRow("reset, wrong code")
            << "resetPasswdByCode" << QVariantList{"ann", "1", "a", "a"} << "验证码错误||login" << 0;
        // The service answered, and made no change: never the success page.
        QTest::newRow("reset refused") << "resetPasswdByCode" << QVariantList{"ann", "1", "a", "a"}
                                       << "重置密码失败|服务没有接受这项更改，原来的设置不变|login" << 0;
        QTest::newRow("registration refused")
            << "addRegisterUser" << QVariantList{"bob", "bob@example.com", "1", "pw"}
            << "注册失败|服务没有接受这项更改，原来的设置不变|login" << 0;
        // Not a plain true (nor, for a registration, the new account): no change either.
        QTest::newRow("reset refused, null") << "resetPasswdByCode" << QVariantList{"ann", "1", "a", "a"}
                                             << "重置密码失败|服务没有接受这项更改，原来的设置不变|login" << 0;
        QTest::newRow("registration refused, \"false\"")
            << "addRegisterUser" << QVariantList{"bob", "bob@example.com", "1", "pw"}
            << "注册失败|服务没有接受这项更改，原来的设置不变|login" << 0;
    }

    void formChecksShowInTheLoginWindow()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, hud);
        QFETCH(int, code);
        const QString tag = QTest::currentDataTag();
        const StandinReply refusal = tag.endsWith("null") ? StandinReply::json({{"status", 200}, {"value", QJsonValue::Null}})
            : tag.endsWith("\"false\"")                  ? StandinReply::success(QStringLiteral("false"))
                                                          : StandinReply::success(false);
        if (tag.contains("refused"))
            server.script(action == "addRegisterUser" ? "/api/accesscontrol/addRegisterUser"
                                                      : "/api/accesscontrol/updateUserPasswordByVerifyCode",
                          refusal);
        const int before = state()->windowHud().size();
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run(action, args);
        QTRY_COMPARE_WITH_TIMEOUT(hudsFrom(before), QStringList{hud}, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(state()->retcode(), code, 5000);
    }

    // Registration with a mailed code, then the password reset and a login, against the account
    // service's memory. The address comes pasted, with white space around it that is no part of it.
    void registerAndResetThePassword()
    {
        const QString pasted = " bob@example.com\t";
        dispatch()->initController(Dispatch::Ctrl_UserLogin);
        run("sendAddBindEmailCode", {pasted});
        QCOMPARE(state()->retcode(), 301);
        QTRY_COMPARE_WITH_TIMEOUT(state()->retcode(), 310, 5000);
        run("addRegisterUser", {"bob", pasted, server.accounts().lastMailedCode("bob@example.com"), "pw1"});
        QTRY_COMPARE_WITH_TIMEOUT(state()->retcode(), 300, 5000);
        QCOMPARE(server.accounts().findByNameOrEmail("bob")->email, QString("bob@example.com"));

        run("sendAddUserVerifyCode", {pasted});
        QTRY_COMPARE_WITH_TIMEOUT(state()->retcode(), 110, 5000);
        run("resetPasswdByCode", {pasted, server.accounts().lastMailedCode("bob@example.com"), "pw2", "pw2"});
        QTRY_COMPARE_WITH_TIMEOUT(state()->retcode(), 100, 5000);
        QCOMPARE(server.accounts().findByNameOrEmail("bob")->passwordHash, StandinAccounts::passwordHash("pw2"));

        run("login", {pasted, "pw2", false});
        QTRY_VERIFY_WITH_TIMEOUT(!user()->isLoggedOut() && state()->userLoginStatus() == 0, 5000);
        QCOMPARE(server.requests(kLogin).value(0).at("value.name_or_email").toString(), QString("bob@example.com"));
    }
};

PARLAVINE_TEST_MAIN(TestUserLoginCtrl)
#include "tst_UserLoginCtrl.moc"
