#include "account/UserInfoCtrl.h"
#include "core/Dispatch.h"
#include "core/Hud.h"
#include "core/State.h"
#include "core/User.h"
#include "shell/UserBillTableModel.h"
#include "update/VexilService.h"

#include "ProgramLog.h"
#include "StandinFixture.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>

Q_DECLARE_METATYPE(StandinReply)

namespace {

const QString kAc = QStringLiteral("/api/accesscontrol/");
const QString kInfo = kAc + "findWorkgroupInfo";
const QString kToken = kAc + "fetchUserToken";
const QString kAddToken = kAc + "addUserToken";
const QString kUpdateToken = kAc + "updateUserToken";
const QString kEmailCode = kAc + "addEmailVerifyCode";
const QString kBills = QStringLiteral("/api/billingsystem/findUserAllBillEntity");
const QString kCosts = QStringLiteral("/api/billingsystem/findUserCostRecord");

State* state()
{
    return State::instance();
}

User* user()
{
    return User::instance();
}

void run(const QString& action, const QVariantList& args = {})
{
    Dispatch::instance()->run(Dispatch::Ctrl_UserInfo, action, args);
}

QSharedPointer<UserInfoCtrl> ctrl()
{
    return qSharedPointerObjectCast<UserInfoCtrl>(Dispatch::instance()->controller(Dispatch::Ctrl_UserInfo));
}

QVariantMap record(const QString& key)
{
    return state()->workgroupInfo().value(key).toMap();
}

// "name", then "+self" and "+admin" where they hold, per member entry of a workgroup.
QStringList shownMembers(const QString& key)
{
    QStringList shown;
    for (const QVariant& item : record(key).value("members").toList()) {
        const QVariantMap member = item.toMap();
        shown << member["name"].toString() + (member["self"].toBool() ? "+self" : "")
                     + (member["admin"].toBool() ? "+admin" : "");
    }
    return shown;
}

QStringList shownIps(const QString& key)
{
    return record(key).value("ips").toStringList();
}

QVariantMap lastHud()
{
    return state()->windowHud().isEmpty() ? QVariantMap() : state()->windowHud().last().toMap();
}

void answerLastHud(bool sure)
{
    const int tag = lastHud().value("tag").toInt();
    if (sure)
        Hud::instance()->sureBtnTap(tag);
    else
        Hud::instance()->cancelBtnTap(tag);
}

// Every value retcode takes from now on, in order.
struct RetcodeLog
{
    QList<int> codes;
    QStringList messages; // retmsg at each change
    QMetaObject::Connection connection;

    RetcodeLog()
    {
        connection = QObject::connect(state(), &State::retcodeChange, [this] {
            codes << state()->retcode();
            messages << state()->retmsg();
        });
    }
    ~RetcodeLog() { QObject::disconnect(connection); }
};

QVariant roleValue(const QAbstractItemModel& model, int row, const QByteArray& role)
{
    return model.data(model.index(row, 0), model.roleNames().key(role));
}

} // namespace

class TestUserInfoCtrl : public QObject
{
    Q_OBJECT
    StandinFixture standin;
    StandinServer& server = standin.server();
    QString bo; // a second user's id

    QStringList apiRoutes() const
    {
        QStringList routes;
        for (const StandinRequest& request : server.requests()) {
            if (request.port == QLatin1String("api"))
                routes << request.route;
        }
        return routes;
    }

    // Opens the account page as QML does and waits until its opening replies have landed.
    void openPage()
    {
        QSignalSpy profileAndToken(state(), &State::userApiTokenChange);
        QSignalSpy balance(state(), &State::userBalanceChange);
        QSignalSpy defaultWorkgroup(state(), &State::userDefaultWorkgroupChange);
        QVERIFY(Dispatch::instance()->initController(Dispatch::Ctrl_UserInfo));
        QTRY_VERIFY_WITH_TIMEOUT(profileAndToken.count() == 2 && balance.count() == 1 && defaultWorkgroup.count() == 1,
                                 5000);
        const QString current = state()->workgroupCurId();
        if (!current.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(record(current).contains("adminId"), 5000);
    }

    // ann signs out as the program does it, and bo signs in.
    void switchToBo()
    {
        Dispatch::instance()->releaseController(Dispatch::Ctrl_UserInfo);
        user()->clear();
        state()->forgetAccountData();
        User* signedIn = user();
        signedIn->userId = bo;
        signedIn->userName = "bo";
        signedIn->session = server.accounts().issueSession(bo);
        signedIn->clientKey = "desktop-test";
        signedIn->profileLoaded = true;
    }

    // What the account pages show of the signed-in account.
    static QVariantMap shownAccount()
    {
        return {{"token", state()->userApiToken()},
                {"email", state()->userEmail()},
                {"defaultWorkgroup", state()->userDefaultWorkgroup()},
                {"defaultWorkgroupError", state()->userDefaultWorkgroupError()},
                {"bills", state()->userBillHistory.size()},
                {"billError", state()->userBillRecordError()}};
    }

    // "team" of ann with bo as member and one IP; returns its id.
    QString makeTeam()
    {
        QJsonObject group = server.accounts().addWorkgroup("team", "ann");
        QJsonArray members = group["member_list"].toArray();
        members.append(QJsonObject{{"user_id", bo}, {"user_name", "bo"}});
        group["member_list"] = members;
        group["ip_list"] = QJsonArray{"10.0.0.9"};
        server.accounts().updateWorkgroup(group["id"].toString(), group);
        return group["id"].toString();
    }

private slots:
    void init()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "5000");
        standin.reset();
        bo = server.accounts().addUser("bo", "bo@example.com", "pw");
        User* signedIn = user();
        signedIn->userId = "10001";
        signedIn->userName = "ann";
        signedIn->session = "standin-remembered";
        signedIn->clientKey = "desktop-test";
        signedIn->profileLoaded = true;
        state()->setWorkgroupInfo({});
        state()->workgroupCurIdRef().clear();
        state()->userBillHistory.clear();
        state()->setUserBillRecordError(QString());
        state()->setWorkgroupListError(QString());
        state()->setUserDefaultWorkgroupError(QString());
        state()->setRetcode(200);
        state()->setRetmsg(QString());
    }

    void cleanup()
    {
        Dispatch::instance()->releaseController(Dispatch::Ctrl_UserInfo);
        user()->clear();
        standin.verify();
    }

    void openingSequence_data()
    {
        QTest::addColumn<int>("groups");
        QTest::newRow("own account only") << 0;
        QTest::newRow("two workgroups") << 2;
    }

    // Profile, bill entities, token and default workgroup, then the page view; the first
    // workgroup becomes current and is loaded.
    void openingSequence()
    {
        QFETCH(int, groups);
        for (int i = 1; i <= groups; ++i)
            server.accounts().addWorkgroup(QString("team %1").arg(i), "ann");
        server.accounts().setDefaultWorkgroup("10001", groups ? "wg-2" : "");
        openPage();

        // The page view reaches the collector (sent at once, as a GET).
        QTRY_VERIFY(std::any_of(server.requests().cbegin(), server.requests().cend(), [](const StandinRequest& r) {
            return r.route == QLatin1String("/collect/pv") && r.query.value("from") == QLatin1String("parlavine_user_info");
        }));
        // A POST is logged once its body is in, which on a loaded machine can be after the GET.
        QTRY_COMPARE(apiRoutes().size(), groups ? 5 : 4);
        const QStringList routes = apiRoutes();
        const QStringList opening{kAc + "fetchUser", kBills, kToken, kAc + "findUserWorkgroup"};
        QCOMPARE(QSet<QString>(routes.begin(), routes.begin() + 4), QSet<QString>(opening.begin(), opening.end()));
        QCOMPARE(user()->userBalance, 100.5);
        QCOMPARE(state()->userChargeType(), QString("pre"));
        QVERIFY(state()->userLogined());
        QVERIFY(state()->userApiToken().isEmpty()); // the service holds no token yet
        QCOMPARE(state()->userDefaultWorkgroup(), groups ? QString("wg-2") : QString());
        const QVariantMap myself{{"name", "我自己"}, {"type", "$myself"}, {"id", "be-10001"}};
        QCOMPARE(record("be-10001"), myself);

        if (!groups) {
            QCOMPARE(state()->workgroupInfo().keys(), QStringList{"be-10001"});
            QCOMPARE(state()->workgroupCurId(), QString());
            QTest::qWait(200);
            QCOMPARE(server.requestCount(kInfo), 0);
            return;
        }
        QCOMPARE(state()->workgroupInfo().keys(), (QStringList{"be-10001", "wg-1", "wg-2"}));
        QCOMPARE(state()->workgroupCurId(), QString("wg-1"));
        QCOMPARE(routes.mid(4), QStringList{kInfo});
        QCOMPARE(server.requests(kInfo).first().at("value").toString(), QString("wg-1"));
        const QVariantMap first = record("wg-1");
        QCOMPARE(first["name"].toString(), QString("team 1"));
        QCOMPARE(first["id"].toString(), QString("be-wg-1"));
        QCOMPARE(first["groupId"].toString(), QString("wg-1"));
        QCOMPARE(first["type"].toString(), QString("post"));
        QCOMPARE(first["discount"].toInt(), 90);
        QCOMPARE(first["postPayLimit"].toInt(), 500);
        QVERIFY(first["enabled"].toBool());
        QCOMPARE(first["adminName"].toString(), QString("ann"));
        QVERIFY(first["selfAdmin"].toBool());
        QCOMPARE(shownMembers("wg-1"), QStringList{"ann+self+admin"});
        QCOMPARE(shownIps("wg-1"), QStringList());
        QVERIFY(!record("wg-2").contains("adminId")); // not loaded until it is selected
    }

    // A refresh of the bill entities keeps what the workgroup query already told about the
    // administrator until the next query answers.
    void billRefreshKeepsKnownAdministrator()
    {
        server.accounts().addWorkgroup("team", "ann");
        openPage();
        server.script(kInfo, StandinReply::byDefault().after(600));
        QSignalSpy changes(state(), &State::workgroupInfoChange);
        ctrl()->fetchBillEntities();
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 5000);
        QCOMPARE(record("wg-1")["adminName"].toString(), QString("ann"));
        QCOMPARE(record("wg-1")["adminId"].toString(), QString("10001"));
        QVERIFY(record("wg-1")["selfAdmin"].toBool());
        QVERIFY(record("wg-1")["members"].toList().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 2, 5000);
        QCOMPARE(shownMembers("wg-1"), QStringList{"ann+self+admin"});
    }

    // A token is created once however often the button is pressed while it is being created,
    // and renewed afterwards.
    void apiToken()
    {
        openPage();
        const QJsonObject noToken{{"token", QJsonValue::Null}, {"id", ""}};
        server.script(kToken, StandinReply::success(noToken));
        server.script(kToken, StandinReply::success(noToken));
        server.script(kAddToken, StandinReply::byDefault().after(1500));
        run("updateApiToken");
        run("updateApiToken");
        QTRY_VERIFY_WITH_TIMEOUT(!state()->userApiToken().isEmpty(), 5000);
        QCOMPARE(server.requestCount(kToken), 3);
        QCOMPARE(server.requestCount(kAddToken), 1);
        QCOMPARE(server.requestCount(kUpdateToken), 0);

        const QString created = state()->userApiToken();
        run("updateApiToken");
        QTRY_VERIFY_WITH_TIMEOUT(state()->userApiToken() != created, 5000);
        QCOMPARE(server.requestCount(kAddToken), 1);
        const StandinRequest renewal = server.requests(kUpdateToken).value(0);
        QCOMPARE(renewal.at("value.token").toString(), created);
        QCOMPARE(renewal.at("value.id").toString(), QString("tid-10001"));
        QCOMPARE(renewal.at("value.user_id").toString(), QString("10001"));
        QCOMPARE(state()->userApiToken(), server.accounts().user("10001")->token);
    }

    void answerForAnEndedLogin_data()
    {
        QTest::addColumn<QString>("action"); // "" for the page's opening reads
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("route");
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("handler"); // as the log names it when it drops the answer
        const StandinReply gateway = StandinReply::raw("<h1>502</h1>", "text/html", 502);
        QTest::newRow("token read") << "" << QVariantList() << kToken << StandinReply::byDefault() << "fetchToken";
        QTest::newRow("default billing subject read")
            << "" << QVariantList() << kAc + "findUserWorkgroup" << StandinReply::byDefault() << "findUserWorkgroup";
        QTest::newRow("default billing subject read, Session-Out")
            << "" << QVariantList() << kAc + "findUserWorkgroup" << StandinReply::sessionOut() << "findUserWorkgroup";
        QTest::newRow("default billing subject set") << "updateDefaultWorkgroup" << QVariantList{"wg-1"}
                                                     << kAc + "updateDefaultWorkgroup" << StandinReply::byDefault()
                                                     << "settingDone";
        QTest::newRow("e-mail bound") << "updateEmail" << QVariantList{"new@example.com"} << kAc + "updateEmail"
                                      << StandinReply::byDefault() << "settingDone";
        QTest::newRow("bills read, bad gateway") << "fetchUserCostRecord" << QVariantList{"day", 20240301, 20240331}
                                                 << kCosts << gateway << "findUserCostRecord";
    }

    // ann's answer comes after she signed out and bo signed in and opened his page: it changes
    // nothing bo is shown, neither her data nor her failures.
    void answerForAnEndedLogin()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, route);
        QFETCH(StandinReply, reply);
        QFETCH(QString, handler);
        const ProgramLog programLog;
        server.accounts().addWorkgroup("team", "ann");
        server.accounts().setDefaultWorkgroup("10001", "wg-1");
        server.accounts().newToken("10001");
        if (action.isEmpty()) {
            server.script(route, reply.heldBack());
            QVERIFY(Dispatch::instance()->initController(Dispatch::Ctrl_UserInfo));
        } else {
            openPage();
            if (action == "updateEmail")
                args.append(server.accounts().mailCode(args.value(0).toString()));
            server.script(route, reply.heldBack());
            for (int i = 0; i < 2; ++i) // a read may be tried again
                server.script(route, reply);
            run(action, args);
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.pendingScripts(route), action.isEmpty() ? 0 : 2, 5000);

        switchToBo();
        openPage();
        const QVariantMap shown = shownAccount();
        QCOMPARE(shown["token"].toString(), QString());
        QCOMPARE(shown["email"].toString(), QString("bo@example.com"));
        const QVariantList hudsBefore = state()->windowHud();
        server.release();
        const auto dropped = [&programLog, &handler] {
            return programLog.says(handler + ": reply for an earlier login dropped");
        };
        QTRY_VERIFY_WITH_TIMEOUT(dropped() || shownAccount() != shown, 10000);
        QCOMPARE(shownAccount(), shown);
        QCOMPARE(state()->windowHud(), hudsBefore); // nor a notice of her failure
        while (!state()->windowHud().isEmpty())
            answerLastHud(true);
    }

    // The address goes without the white space a paste brings around it.
    void bindEmail()
    {
        openPage();
        RetcodeLog log;
        run("sendBindEmailCode", {" new@example.com "});
        QTRY_COMPARE_WITH_TIMEOUT(log.codes, (QList<int>{401, 400}), 5000);
        QCOMPARE(server.requests(kEmailCode).value(0).at("header.session").toString(), QString("standin-remembered"));
        QSignalSpy email(state(), &State::userEmailChange);
        run("updateEmail", {"\tnew@example.com ", server.accounts().lastMailedCode("new@example.com")});
        QTRY_COMPARE_WITH_TIMEOUT(email.count(), 1, 5000);
        QCOMPARE(state()->userEmail(), QString("new@example.com"));
        QCOMPARE(server.accounts().user("10001")->email, QString("new@example.com"));
    }

    void emailCodeFailure_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("last part of a path") << "mail/limit/请稍后再试" << "请稍后再试";
        QTest::newRow("no message") << "" << "请求异常";
    }

    // The message is in place when the failure code is announced.
    void emailCodeFailure()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        openPage();
        for (int i = 0; i < 3; ++i)
            server.script(kEmailCode, StandinReply::failure("Code-Error", message));
        RetcodeLog log;
        run("sendBindEmailCode", {"new@example.com"});
        QTRY_COMPARE_WITH_TIMEOUT(log.codes, (QList<int>{401, 402}), 10000);
        QCOMPARE(log.messages.last(), shown);
    }

    void costRecords()
    {
        server.accounts().addCostRecord(
            "10001", {{"id", "c1"}, {"bill_entity_id", "be-10001"}, {"cost", 1.5}, {"cost_time", 20240305}});
        server.accounts().addCostRecord("10001", {{"id", "c2"}, {"bill_entity_id", "be-wg-1"}, {"cost", 2}});
        openPage();
        QSignalSpy rows(state(), &State::userBillHistoryChange);
        run("fetchUserCostRecord", {"day", 20240301, 20240331});
        QCOMPARE(state()->userBillRecordStatus(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(rows.count(), 1, 5000);
        QCOMPARE(rows.first().first().toInt(), 0);
        QCOMPARE(state()->userBillRecordStatus(), 0);
        const StandinRequest sent = server.requests(kCosts).value(0);
        QCOMPARE(sent.at("value.query_type").toString(), QString("day"));
        QCOMPARE(sent.at("value.start_time").toInt(), 20240301);
        QCOMPARE(sent.at("value.end_time").toInt(), 20240331);
        const QVariantMap first{{"time", QDate(2024, 3, 5)}, {"id", "c1"}, {"entityId", "be-10001"}, {"cost", 1.5}};
        QCOMPARE(state()->userBillHistory.value(0).toMap(), first);
        QVERIFY(!state()->userBillHistory.value(1).toMap()["time"].toDate().isValid());
        UserBillTableModel model;
        QCOMPARE(roleValue(model, 0, "costTime"), QVariant("2024-03-05"));
        QCOMPARE(roleValue(model, 0, "costValue"), QVariant("1.50元"));
    }

    // Closing the page mid-query still ends the loading state and keeps the old rows.
    void costRecordStatusEndsWhenPageCloses()
    {
        openPage();
        state()->userBillHistory = {QVariantMap{{"id", "old"}}};
        server.script(kCosts, StandinReply::byDefault().after(300));
        run("fetchUserCostRecord", {"day", 20240301, 20240331});
        Dispatch::instance()->releaseController(Dispatch::Ctrl_UserInfo);
        QTRY_COMPARE_WITH_TIMEOUT(state()->userBillRecordStatus(), 0, 5000);
        QCOMPARE(state()->userBillHistory.size(), 1);
    }

    void additions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("refusedAt"); // the route that fails, if any
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("message"); // retmsg at the end
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("ips");

        const QStringList ann{"ann+self+admin"};
        QTest::newRow("unknown user") << "addWorkgroupMem" << "nobody" << QString() << QList<int>{0, 501} << QString()
                                      << ann << QStringList();
        QTest::newRow("known user") << "addWorkgroupMem" << "bo" << QString() << QList<int>{0, 500} << QString()
                                    << QStringList{"ann+self+admin", "bo"} << QStringList();
        QTest::newRow("IP") << "addWorkgroupIP" << "10.0.0.9" << QString() << QList<int>{0, 500} << QString() << ann
                            << QStringList{"10.0.0.9"};
        QTest::newRow("IP refused") << "addWorkgroupIP" << "10.0.0.9" << kAc + "addWorkgroupIP" << QList<int>{0, 502}
                                    << "添加失败：服务拒绝了请求" << ann << QStringList();
        QTest::newRow("user look-up refused") << "addWorkgroupMem" << "bo" << kAc + "isExistUserByName"
                                              << QList<int>{0, 502} << "添加失败：服务拒绝了请求" << ann << QStringList();
    }

    // An addition that was made ends with 500 and reloads the workgroup; one that failed ends
    // with 502 and says why, so the dialog stays with what was typed; an unknown user is said so
    // and never sent.
    void additions()
    {
        QFETCH(QString, action);
        QFETCH(QString, item);
        QFETCH(QString, refusedAt);
        QFETCH(QList<int>, codes);
        QFETCH(QString, message);
        QFETCH(QStringList, members);
        QFETCH(QStringList, ips);
        server.accounts().addWorkgroup("team", "ann");
        openPage();
        for (int i = 0; !refusedAt.isEmpty() && i < 3; ++i)
            server.script(refusedAt, StandinReply::failure("Refused", "服务拒绝了请求"));
        const bool reloads = codes.last() == 500;
        RetcodeLog log;
        run(action, {"wg-1", item});
        QTRY_COMPARE_WITH_TIMEOUT(log.codes, codes, 10000);
        QCOMPARE(log.messages.last(), message);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kInfo), reloads ? 2 : 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownMembers("wg-1"), members, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(shownIps("wg-1"), ips, 5000);
        if (codes.last() == 501) {
            QCOMPARE(lastHud()["title"].toString(), QString("该用户不存在"));
            QCOMPARE(lastHud()["window"].toString(), QString("main"));
            QCOMPARE(server.requestCount(kAc + "addWorkgroupMembers"), 0);
        }
        if (!refusedAt.isEmpty())
            QCOMPARE(server.requestCount(kAc + "addWorkgroupMembers") + server.requestCount(kAc + "addWorkgroupIP"),
                     action == "addWorkgroupIP" ? 1 : 0);
        while (!state()->windowHud().isEmpty())
            answerLastHud(true);
    }

    // A change whose answer is lost may have been made: the user is told, the workgroups are read
    // again from the service, and nothing is sent a second time.
    // Every write whose answer breaks may have been made: the user is told, what the page shows is
    // read again from the service, and nothing is sent a second time. Writes x ways to break.
    void brokenAnswerReadsBack_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("keys"); // of workgroupInfo afterwards
        QTest::addColumn<QStringList>("members"); // of wg-1 afterwards
        QTest::addColumn<QStringList>("ips");
        QTest::addColumn<QString>("profile"); // the default workgroup or e-mail shown afterwards
        QTest::addColumn<StandinReply>("reply");

        const QStringList both{"ann+self+admin", "bo"};
        const QStringList ip{"10.0.0.9"};
        const QStringList one{"be-10001", "wg-1"};
        struct Write
        {
            const char* name;
            QString action;
            QVariantList args;
            QString route;
            bool asks;
            QStringList keys, members, ips;
            QString profile;
        };
        const QList<Write> writes{
            {"create workgroup", "addWorkgroup", {"second"}, "addWorkgroup", false, {"be-10001", "wg-1", "wg-2"},
             both, ip, {}},
            {"delete workgroup", "rmWorkgroup", {"wg-1", "team"}, "deleteWorkgroup", true, {"be-10001"}, {}, {}, {}},
            {"add IP", "addWorkgroupIP", {"wg-1", "10.0.0.7"}, "addWorkgroupIP", false, one, both,
             {"10.0.0.9", "10.0.0.7"}, {}},
            {"remove member", "rmWorkgroupMem", {"wg-1", "bo"}, "deleteWorkgroupMembers", true, one,
             {"ann+self+admin"}, ip, {}},
            {"remove IP", "rmWorkgroupIP", {"wg-1", "10.0.0.9"}, "deleteWorkgroupIP", true, one, both, {}, {}},
            {"hand over administration", "updateWorkgroupAdmin", {"wg-1", "20001", "bo"}, "updateWorkgroupAdminUser",
             true, one, {"ann+self", "bo+admin"}, ip, {}},
            {"default billing subject", "updateDefaultWorkgroup", {"wg-1"}, "updateDefaultWorkgroup", false, one, both,
             ip, "wg-1"},
            {"bind e-mail", "updateEmail", {"new@example.com"}, "updateEmail", false, one, both, ip,
             "new@example.com"},
        };
        const QList<QPair<const char*, StandinReply>> breaks{
            {"lost", StandinReply::hang().afterWorkDone()},
            {"garbled", StandinReply::malformedJson().afterWorkDone()},
            {"a portal's page", StandinReply::html().afterWorkDone()},
            {"cut without a length",
             StandinReply::cutWithoutLength().afterWorkDone()},
            {"bad gateway", StandinReply::raw("<h1>502</h1>", "text/html", 502).afterWorkDone()},
        };
        for (const Write& write : writes) {
            for (const auto& broken : breaks) {
                QTest::addRow("%s, %s", write.name, broken.first)
                    << write.action << write.args << write.route << write.asks << write.keys << write.members
                    << write.ips << write.profile << broken.second;
            }
        }
    }
    void brokenAnswerReadsBack()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, route);
        QFETCH(bool, asks);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, members);
        QFETCH(QStringList, ips);
        QFETCH(QString, profile);
        QFETCH(StandinReply, reply);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "500");
        makeTeam();
        openPage();
        if (action == "updateEmail") {
            server.accounts().mailCode(args.value(0).toString());
            args << server.accounts().lastMailedCode(args.value(0).toString());
        }
        server.script(kAc + route, reply);
        RetcodeLog log;
        run(action, args);
        if (asks)
            answerLastHud(true);
        if (action == "addWorkgroupIP") {
            // The dialog stays, saying the addition may have been made.
            QTRY_COMPARE_WITH_TIMEOUT(log.codes, (QList<int>{0, 502}), 5000);
            QVERIFY(log.messages.last().contains("操作可能已经完成"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(lastHud()["title"].toString(), QString("未能确认操作是否完成"), 5000);
            QCOMPARE(lastHud()["window"].toString(), QString("main"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(state()->workgroupInfo().keys(), keys, 5000);
        if (!members.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(shownMembers("wg-1"), members, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(shownIps("wg-1"), ips, 5000);
        }
        if (action == "updateDefaultWorkgroup")
            QTRY_COMPARE_WITH_TIMEOUT(state()->userDefaultWorkgroup(), profile, 5000);
        if (action == "updateEmail")
            QTRY_COMPARE_WITH_TIMEOUT(state()->userEmail(), profile, 5000);
        QCOMPARE(server.requestCount(kAc + route), 1);
        while (!state()->windowHud().isEmpty())
            answerLastHud(true);
    }

    // A read that failed says why where its list would be, never "no records" or "no workgroup";
    // the next good one clears it.
    void readFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("refused"); // else the read times out
        QTest::addColumn<QString>("said");
        QTest::newRow("cost records") << kCosts << false << "连接超时";
        QTest::newRow("billing subjects") << kBills << false << "连接超时";
        QTest::newRow("billing subjects refused under HTTP 500") << kBills << true << "账单服务维护中";
        QTest::newRow("default billing subject") << kAc + "findUserWorkgroup" << false << "连接超时";
    }
    void readFailureSaysWhy()
    {
        QFETCH(QString, route);
        QFETCH(bool, refused);
        QFETCH(QString, said);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "500");
        openPage();
        const auto read = [route] {
            if (route == kCosts)
                run("fetchUserCostRecord", {"day", 20240301, 20240331});
            else if (route == kBills)
                ctrl()->fetchBillEntities();
            else
                ctrl()->fetchUserWorkgroup();
        };
        const auto error = [route] {
            return route == kCosts ? state()->userBillRecordError()
                 : route == kBills ? state()->workgroupListError()
                                   : state()->userDefaultWorkgroupError();
        };
        const int before = server.requestCount(route);
        const int tries = refused ? 3 : 1;
        for (int i = 0; i < tries; ++i) {
            server.script(route, refused ? StandinReply::json({{"status", 500}, {"message", said}}, 500)
                                         : StandinReply::hang());
        }
        read();
        QTRY_COMPARE_WITH_TIMEOUT(error(), said, 5000);
        QCOMPARE(state()->userBillRecordStatus(), 0);
        while (!state()->windowHud().isEmpty())
            answerLastHud(true);
        read();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(route), before + tries + 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(error(), QString(), 5000);
    }

    void confirmations_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("members"); // of wg-1 afterwards; empty: wg-1 is gone
        QTest::addColumn<QStringList>("ips");

        const QStringList both{"ann+self+admin", "bo"};
        QTest::newRow("delete workgroup") << "rmWorkgroup" << QVariantList{"wg-1", "team"} << "确认删除工作组「team」吗？"
                                          << "deleteWorkgroup" << QStringList() << QStringList();
        QTest::newRow("remove member") << "rmWorkgroupMem" << QVariantList{"wg-1", "bo"} << "确定移除用户「bo」吗？"
                                       << "deleteWorkgroupMembers" << QStringList{"ann+self+admin"}
                                       << QStringList{"10.0.0.9"};
        QTest::newRow("remove IP") << "rmWorkgroupIP" << QVariantList{"wg-1", "10.0.0.9"} << "确定移除IP「10.0.0.9」吗？"
                                   << "deleteWorkgroupIP" << both << QStringList();
        QTest::newRow("hand over administration")
            << "updateWorkgroupAdmin" << QVariantList{"wg-1", "20001", "bo"} << "确定转移管理员权限给用户「bo」吗？"
            << "updateWorkgroupAdminUser" << QStringList{"ann+self", "bo+admin"} << QStringList{"10.0.0.9"};
        QTest::newRow("hand over refused: not a member")
            << "updateWorkgroupAdmin" << QVariantList{"wg-1", "20009", "carl"} << "确定转移管理员权限给用户「carl」吗？"
            << "updateWorkgroupAdminUser" << both << QStringList{"10.0.0.9"};
    }

    // Each asks in the main window first; "取消" sends nothing, "确定" sends the change and the
    // page shows its outcome.
    void confirmations()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, question);
        QFETCH(QString, route);
        QFETCH(QStringList, members);
        QFETCH(QStringList, ips);
        makeTeam();
        openPage();

        run(action, args);
        const QVariantMap asked = lastHud();
        QCOMPARE(asked["type"].toString(), QString("ask"));
        QCOMPARE(asked["title"].toString(), question);
        QCOMPARE(asked["message"].toString(), QString());
        QCOMPARE(asked["window"].toString(), QString("main"));
        QCOMPARE(asked["sureBtnText"].toString(), QString("确定"));
        QCOMPARE(asked["cancelBtnText"].toString(), QString("取消"));
        answerLastHud(false);

        run(action, args);
        answerLastHud(true);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kAc + route), 1, 5000);
        if (members.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!state()->workgroupInfo().contains("wg-1"), 5000);
        } else {
            QTest::qWait(200); // a refused hand-over changes nothing to wait for
            QTRY_COMPARE_WITH_TIMEOUT(shownMembers("wg-1"), members, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(shownIps("wg-1"), ips, 5000);
            QCOMPARE(record("wg-1")["selfAdmin"].toBool(), members.first() == "ann+self+admin");
            QCOMPARE(record("wg-1")["adminName"].toString(), members.first() == "ann+self+admin" ? "ann" : "bo");
        }
        QCOMPARE(server.requestCount(kAc + route), 1);
    }

    void confirmationGoesWithItsLogin_data() { confirmations_data(); }
    // A question about ann's workgroups still open when she signs out is taken off the screen: bo
    // never sees it, and its "yes" sends nothing.
    void confirmationGoesWithItsLogin()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, question);
        QFETCH(QString, route);
        makeTeam();
        openPage();
        const QVariantList before = state()->windowHud();
        run(action, args);
        const QVariantMap asked = lastHud();
        QCOMPARE(asked["title"].toString(), question);

        switchToBo();
        QCOMPARE(state()->windowHud(), before);
        Hud::instance()->sureBtnTap(asked["tag"].toInt());
        openPage();
        QCOMPARE(server.requestCount(kAc + route), 0);
    }

    // The service answering "false" deleted nothing: the workgroup stays, and the user is told.
    // What the service answered to a new workgroup decides what the page says: a success that broke
    // off may have been made and is read back, never sent again; a refusal in the service's own words
    // under an HTTP error status is said in them, without blaming the network.
    void workgroupCreationOutcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("keys");
        const QString unknown = "未能确认操作是否完成";
        const QStringList created{"be-10001", "wg-1", "wg-2"};
        QTest::newRow("success cut short") << "cut" << unknown << created;
        QTest::newRow("success stalled") << "stalled" << unknown << created;
        QTest::newRow("refused under HTTP 500") << "refused" << "工作组数量已达上限" << QStringList{"be-10001", "wg-1"};
    }
    void workgroupCreationOutcomes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, keys);
        const QJsonObject limit{{"status", 500}, {"error", "Workgroup-Limit"}, {"message", "工作组数量已达上限"}};
        const QHash<QString, StandinReply> replies{{"cut", StandinReply::disconnect().afterWorkDone()},
                                                   {"stalled", StandinReply::stall().afterWorkDone()},
                                                   {"refused", StandinReply::json(limit, 500)}};
        if (answer == "stalled")
            qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "2000");
        makeTeam();
        openPage();
        const int reads = server.requestCount(kBills);
        server.script(kAc + "addWorkgroup", replies.value(answer));
        run("addWorkgroup", {"second"});
        QTRY_COMPARE_WITH_TIMEOUT(lastHud()["title"].toString(), title, 10000);
        QCOMPARE(lastHud()["window"].toString(), QString("main"));
        QTRY_COMPARE_WITH_TIMEOUT(state()->workgroupInfo().keys(), keys, 5000);
        QCOMPARE(server.requestCount(kBills), reads + (answer == "refused" ? 0 : 1));
        QCOMPARE(server.requestCount(kAc + "addWorkgroup"), 1);
        while (!state()->windowHud().isEmpty())
            answerLastHud(true);
    }

    void refusedDeletionKeepsTheWorkgroup()
    {
        makeTeam();
        openPage();
        server.script(kAc + "deleteWorkgroup", StandinReply::success(false));
        run("rmWorkgroup", {"wg-1", "team"});
        answerLastHud(true);
        QTRY_COMPARE_WITH_TIMEOUT(lastHud()["title"].toString(), QString("删除工作组失败"), 5000);
        QCOMPARE(lastHud()["type"].toString(), QString("warning"));
        QCOMPARE(lastHud()["window"].toString(), QString("main"));
        QVERIFY(!lastHud()["message"].toString().isEmpty());
        QVERIFY(state()->workgroupInfo().contains("wg-1"));
        QCOMPARE(state()->workgroupCurId(), QString("wg-1"));
        answerLastHud(true);
    }

    // Only a plain true makes a change: any other answer was not made, is said so, and nothing
    // shown changes. Writes x odd answers.
    void refusedChangesAreSaid_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::addColumn<StandinReply>("reply");
        struct Write
        {
            const char* name;
            QString action;
            QVariantList args;
            QString route;
            QString title;
        };
        const QList<Write> writes{
            {"e-mail", "updateEmail", {"new@example.com", "123456"}, "updateEmail", "绑定邮箱失败"},
            {"default workgroup", "updateDefaultWorkgroup", {"wg-1"}, "updateDefaultWorkgroup", "设置默认工作组失败"},
            {"delete workgroup", "rmWorkgroup", {"wg-1", "team"}, "deleteWorkgroup", "删除工作组失败"},
            {"hand over administration", "updateWorkgroupAdmin", {"wg-1", "20001", "bo"}, "updateWorkgroupAdminUser",
             "转移管理员失败"},
            {"remove IP", "rmWorkgroupIP", {"wg-1", "10.0.0.9"}, "deleteWorkgroupIP", "移除失败"},
        };
        const QList<QPair<const char*, StandinReply>> answers{
            {"false", StandinReply::success(false)},
            {"\"false\"", StandinReply::success(QStringLiteral("false"))},
            {"\"true\"", StandinReply::success(QStringLiteral("true"))},
            {"null", StandinReply::json({{"status", 200}, {"value", QJsonValue::Null}})},
            {"no value", StandinReply::json({{"status", 200}})},
            {"a number", StandinReply::success(1)},
        };
        for (const Write& write : writes) {
            for (const auto& answer : answers) {
                QTest::addRow("%s, %s", write.name, answer.first)
                    << write.action << write.args << write.route << write.title << answer.second;
            }
        }
    }

    void refusedChangesAreSaid()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(StandinReply, reply);
        makeTeam();
        openPage();
        const QString email = state()->userEmail();
        const QString defaultWorkgroup = state()->userDefaultWorkgroup();
        const QVariantMap shown = state()->workgroupInfo();
        server.script(kAc + route, reply);
        run(action, args);
        if (lastHud()["type"].toString() == "ask")
            answerLastHud(true);
        QTRY_COMPARE_WITH_TIMEOUT(lastHud()["title"].toString(), title, 5000);
        QCOMPARE(lastHud()["window"].toString(), QString("main"));
        QVERIFY(!lastHud()["message"].toString().isEmpty());
        QCOMPARE(state()->userEmail(), email);
        QCOMPARE(state()->userDefaultWorkgroup(), defaultWorkgroup);
        QCOMPARE(shownMembers("wg-1"), (QStringList{"ann+self+admin", "bo"}));
        QCOMPARE(state()->workgroupInfo().keys(), shown.keys());
        answerLastHud(true);
    }

    // An answer that comes after the page closed sends nothing.
    void answerAfterPageClosedSendsNothing()
    {
        makeTeam();
        openPage();
        run("rmWorkgroup", {"wg-1", "team"});
        Dispatch::instance()->releaseController(Dispatch::Ctrl_UserInfo);
        answerLastHud(true);
        QTest::qWait(200);
        QCOMPARE(server.requestCount(kAc + "deleteWorkgroup"), 0);
    }

    // Deleting the workgroup shown moves the page to the first one left, loaded; deleting
    // another one keeps the page where it is.
    void deletingShownWorkgroupSelectsNext()
    {
        for (const char* name : {"one", "two", "three"})
            server.accounts().addWorkgroup(name, "ann");
        openPage();
        auto remove = [](const QString& id) {
            run("rmWorkgroup", {id, "x"});
            answerLastHud(true);
            QTRY_VERIFY_WITH_TIMEOUT(!state()->workgroupInfo().contains(id), 5000);
        };
        remove("wg-2");
        QCOMPARE(state()->workgroupCurId(), QString("wg-1"));
        remove("wg-1");
        QCOMPARE(state()->workgroupCurId(), QString("wg-3"));
        QTRY_COMPARE_WITH_TIMEOUT(shownMembers("wg-3"), QStringList{"ann+self+admin"}, 5000);
        QCOMPARE(server.requests(kInfo).last().at("value").toString(), QString("wg-3"));
        remove("wg-3");
        QCOMPARE(state()->workgroupCurId(), QString());
        QCOMPARE(state()->workgroupInfo().keys(), QStringList{"be-10001"});
        QTest::qWait(200);
        QCOMPARE(server.requestCount(kInfo), 2);
    }

    void workgroupReplyWithoutNameIgnored()
    {
        makeTeam();
        openPage();
        const QVariantMap before = record("wg-1");
        server.script(kInfo, StandinReply::success(QJsonObject{{"id", "wg-1"},
                                                               {"name", ""},
                                                               {"admin_user_id", bo},
                                                               {"admin_user_name", "bo"},
                                                               {"member_list", QJsonArray()},
                                                               {"ip_list", QJsonArray()}}));
        QSignalSpy changes(state(), &State::workgroupInfoChange);
        ctrl()->fetchWorkgroupInfo("wg-1");
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kInfo), 2, 5000);
        QTest::qWait(200);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(record("wg-1"), before);
    }

    // Picking a workgroup makes it current and loads its members; a query still pending for
    // the workgroup picked before is dropped.
    void selectionLoadsWorkgroupAndDropsOlderQuery()
    {
        server.accounts().addWorkgroup("solo", "ann");
        QCOMPARE(makeTeam(), QString("wg-2"));
        openPage();
        QCOMPARE(state()->workgroupCurId(), QString("wg-1"));
        const QJsonObject stale{{"id", "wg-1"}, {"name", "solo"}, {"admin_user_id", "10001"}, {"admin_user_name", "ann"},
                                {"member_list", QJsonArray{QJsonObject{{"user_id", "666"}, {"user_name", "ghost"}}}},
                                {"ip_list", QJsonArray()}};
        server.script(kInfo, StandinReply::success(stale).after(600));
        QSignalSpy selections(state(), &State::workgroupCurIdChange);
        run("fetchWorkgroupInfo", {"wg-1"});
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(kInfo), 2, 5000); // the older query is on its way
        run("fetchWorkgroupInfo", {"wg-2"});
        QCOMPARE(selections.count(), 2);
        QCOMPARE(state()->workgroupCurId(), QString("wg-2"));
        QTRY_COMPARE_WITH_TIMEOUT(shownMembers("wg-2"), (QStringList{"ann+self+admin", "bo"}), 5000);
        QCOMPARE(shownIps("wg-2"), QStringList{"10.0.0.9"});
        QCOMPARE(record("wg-2")["adminName"].toString(), QString("ann"));
        QTest::qWait(900); // past the moment the dropped reply was due
        QCOMPARE(shownMembers("wg-1"), QStringList{"ann+self+admin"});
    }

    // The first workgroup created is shown; a later one leaves the page where it is. Its charge
    // type and amounts are the service's, read after the creation.
    void creatingWorkgroupsAndDefault()
    {
        openPage();
        const int billReads = server.requestCount(kBills);
        run("addWorkgroup", {"alpha"});
        QTRY_COMPARE_WITH_TIMEOUT(state()->workgroupCurId(), QString("wg-1"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(record("wg-1")["type"].toString(), QString("post"), 5000);
        QCOMPARE(server.requestCount(kBills), billReads + 1);
        const QVariantMap created = record("wg-1");
        QCOMPARE(created["name"].toString(), QString("alpha"));
        QCOMPARE(created["postPayLimit"].toInt(), 500);
        QCOMPARE(created["balance"].toDouble(), 0.0);
        QCOMPARE(created["adminName"].toString(), QString("ann"));
        QVERIFY(created["selfAdmin"].toBool());
        QCOMPARE(shownMembers("wg-1"), QStringList{"ann+self+admin"});
        const QVariantMap sent = server.requests(kAc + "addWorkgroup").value(0).body.toVariantMap()["value"].toMap();
        QCOMPARE(sent["create_user_name"].toString(), QString("ann"));
        QCOMPARE(sent["create_user_id"].toString(), QString("10001"));

        run("addWorkgroup", {"beta"});
        QTRY_COMPARE_WITH_TIMEOUT(record("wg-2")["type"].toString(), QString("post"), 5000);
        QCOMPARE(state()->workgroupCurId(), QString("wg-1"));
        QCOMPARE(server.requestCount(kInfo), 0);

        run("updateDefaultWorkgroup", {"wg-2"});
        QTRY_COMPARE_WITH_TIMEOUT(state()->userDefaultWorkgroup(), QString("wg-2"), 5000);
        QCOMPARE(server.accounts().user("10001")->defaultWorkgroup, QString("wg-2"));
    }
};

PARLAVINE_TEST_MAIN(TestUserInfoCtrl)
#include "tst_UserInfoCtrl.moc"
