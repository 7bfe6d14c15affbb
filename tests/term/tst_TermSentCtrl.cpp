#include "StandinFixture.h"
#include "StandinRoutes.h"
#include "TestMain.h"

#include "core/Dispatch.h"
#include "core/Hud.h"
#include "core/State.h"
#include "core/User.h"
#include "shell/TermRepoTableModel.h"
#include "shell/TermSentRepoTableModel.h"
#include "term/RepoRecord.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>
#include <tuple>

Q_DECLARE_METATYPE(StandinReply)

// The repository controllers against the stand-in's repository store: opening, paging, adding,
// editing and deleting, with their busy/done codes and confirmations. The twins share one
// implementation; the open sequence runs for both, the rest on the memory side.
namespace {

const QString MemoryRepos = "/api/memory/findTmRepoByUserIdByPage";
const QString MemoryEntries = "/api/memory/findTmSentByRepoIdByPage";

QJsonObject repo(const QString& name, int entries = 0, const QString& created = "2024-01-01 10:00:00.0")
{
    QJsonArray pairs;
    for (int i = 0; i < entries; ++i)
        pairs.append(QJsonArray{QStringLiteral("s%1").arg(i), QStringLiteral("t%1").arg(i)});
    return {{"user_id", "u-1"}, {"name", name}, {"src_lang", "english"}, {"tgt_lang", "chinese"},
            {"reversible", true}, {"create_time", created}, {"entries", pairs}};
}

QJsonArray repos(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(repo(QStringLiteral("r%1").arg(i), 0, QStringLiteral("2024-01-01 10:00:%1").arg(i % 60, 2, 10, QChar('0'))));
    return list;
}

} // namespace

class TestTermSentCtrl : public QObject
{
    Q_OBJECT
    StandinFixture m_standin;
    State* m_state = nullptr;
    QList<int> m_codes;

    void seed(const QJsonArray& memory, const QJsonArray& term = QJsonArray())
    {
        for (const StandinRoute& route : StandinRoutes::repositories({{"tm", memory}, {"term", term}}))
            m_standin->addRoute(route);
    }

    QList<int> pagesAsked(const QString& key)
    {
        QList<int> pages;
        for (const StandinRequest& request : m_standin->requests(key))
            pages << request.at("page.page").toInt();
        return pages;
    }

    bool openMemory()
    {
        return Dispatch::instance()->initController(Dispatch::Ctrl_TermSent);
    }

    void run(const QString& action, const QVariantList& args)
    {
        Dispatch::instance()->run(Dispatch::Ctrl_TermSent, action, args);
    }

    // The last question shown, answered.
    static void answerLast(bool sure)
    {
        const int tag = State::instance()->windowHud().last().toMap().value("tag").toInt();
        sure ? Hud::instance()->sureBtnTap(tag) : Hud::instance()->cancelBtnTap(tag);
    }

    QVariantMap record(const QString& id) const { return m_state->termSentRepoMap().value(id).toMap(); }

    QStringList hudTitles() const
    {
        QStringList titles;
        for (const QVariant& hud : m_state->windowHud())
            titles << hud.toMap().value("title").toString();
        return titles;
    }

    // Questions answered and notices closed, so none reaches the next test.
    static void dismissHuds()
    {
        while (!State::instance()->windowHud().isEmpty())
            answerLast(false);
    }

    std::unique_ptr<TermSentRepoTableModel> m_repoModel;

    // The memory controller opened on these repositories, once its first one's entries are read.
    void openOn(const QJsonArray& seeded)
    {
        seed(seeded);
        m_repoModel = std::make_unique<TermSentRepoTableModel>();
        QVERIFY(openMemory());
        QTRY_COMPARE(m_codes, (QList<int>{801, 800, 901, 900}));
    }

    static void signIn()
    {
        User* user = User::instance();
        user->userName = "tester";
        user->userId = "u-1";
        user->clientKey = "desktop-test";
        user->session = "session-1";
    }

private slots:
    void initTestCase()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "5000");
        // Creation times are read as local time.
        qputenv("TZ", "XYZ-8");
        tzset();
        m_state = State::instance();
        m_state->setTextTransLangData({{"en", QVariantMap{{"name", "英语"}, {"enName", "English"}}},
                                       {"zh", QVariantMap{{"name", "中文"}, {"enName", "Chinese"}}}});
        connect(m_state, &State::retcodeChange, this, [this] { m_codes << m_state->retcode(); });
    }

    void init()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "5000");
        signIn();
        m_standin.reset();
        m_codes.clear();
        m_state->setLanguage("zh");
    }

    void cleanup()
    {
        Dispatch::instance()->releaseController(Dispatch::Ctrl_TermSent);
        Dispatch::instance()->releaseController(Dispatch::Ctrl_Term);
        m_repoModel.reset();
        QTRY_COMPARE(m_state->windowHud().size(), 0);
        // Replies still on their way only set their done code; none may reach the next test.
        QTRY_VERIFY(m_state->retcode() % 100 == 0);
        m_standin.verify();
    }

    // Opening a window lists the first page of repositories; the list model then makes the
    // oldest current and loads its entries.
    void openSequence_data()
    {
        QTest::addColumn<int>("controller");
        QTest::addColumn<QString>("reposPath");
        QTest::addColumn<QString>("entriesPath");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("memory") << int(Dispatch::Ctrl_TermSent) << MemoryRepos << MemoryEntries << QList<int>{801, 800, 901, 900};
        QTest::newRow("term") << int(Dispatch::Ctrl_Term) << "/api/memory/findTermRepoByUserIdByPage"
                              << "/api/memory/findTermPhraseByRepoIdByPage" << QList<int>{601, 600, 701, 700};
    }

    void openSequence()
    {
        QFETCH(int, controller);
        QFETCH(QString, reposPath);
        QFETCH(QString, entriesPath);
        QFETCH(QList<int>, codes);
        const QJsonArray seeded{repo("newer", 0, "2024-03-01 10:00:00"), repo("older", 3, "2024-01-01 10:00:00.5")};
        seed(seeded, seeded);
        const bool memory = controller == Dispatch::Ctrl_TermSent;
        TermSentRepoTableModel memoryModel;
        TermRepoTableModel termModel;
        QVERIFY(Dispatch::instance()->initController(controller));
        const QVariantMap& (State::*map)() const = memory ? &State::termSentRepoMap : &State::termRepoMap;
        const QString& (State::*curId)() const = memory ? &State::termSentRepoCurId : &State::termRepoCurId;
        QTRY_COMPARE(m_codes, codes);
        QCOMPARE(m_standin->requests(reposPath).first().at("page.size").toInt(), 20);
        QCOMPARE((m_state->*curId)(), QString("1002"));
        const QVariantMap older = (m_state->*map)().value("1002").toMap();
        QCOMPARE(older.value("exchange").toString(), QString("英语→中文"));
        QCOMPARE(older.value("createTime").toUInt(), 1704074400u);
        QCOMPARE(older.value("sentenceCount").toInt(), 3);
        QCOMPARE(older.value("pageCount").toInt(), 1);
        const QVariantList entries = older.value("sentences").toMap().value("0").toList();
        QCOMPARE(entries.first().toMap(), (QVariantMap{{"id", "5001"}, {"source", "s0"}, {"target", "t0"}}));
        QCOMPARE(m_standin->requests(entriesPath).first().at("value").toString(), QString("1002"));
        QCOMPARE((m_state->*map)().size(), 2);
        QCOMPARE(memory ? memoryModel.rowCount() : termModel.rowCount(), 2);
    }

    void naming_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<QString>("sourceLang");
        QTest::newRow("zh") << "zh" << "english" << "英语→中文" << "en";
        QTest::newRow("zh-Hant") << "zh-Hant" << "english" << "英语→中文" << "en";
        QTest::newRow("en") << "en" << "english" << "English→Chinese" << "en";
        QTest::newRow("unknown") << "zh" << "klingon" << "klingon→中文" << "";
    }

    void naming()
    {
        QFETCH(QString, language);
        QFETCH(QString, source);
        QFETCH(QString, exchange);
        QFETCH(QString, sourceLang);
        m_state->setLanguage(language);
        const QVariantMap made = term::listedRepo({{"id", 7.0}, {"src_lang", source}, {"tgt_lang", "chinese"}});
        QCOMPARE(made.value("exchange").toString(), exchange);
        QCOMPARE(made.value("sourceLang").toString(), sourceLang);
        QCOMPARE(made.value("id").toString(), QString("7"));
        // A delete sends the server's own names back.
        QCOMPARE(made.value("src_lang").toString(), source);
    }

    void createTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("seconds");
        QTest::newRow("whole") << "2024-01-01 08:00:00" << 1704067200u;
        QTest::newRow("fraction ignored") << "2024-01-01 08:00:00.123" << 1704067200u;
        QTest::newRow("unreadable") << "yesterday" << 4294967295u;
        QTest::newRow("empty") << "" << 4294967295u;
    }

    void createTime()
    {
        QFETCH(QString, text);
        QFETCH(quint32, seconds);
        QCOMPARE(term::createTimeSeconds(text), seconds);
    }

    // Pages follow one another until "last"; then no more are asked for.
    void pagesUntilLast()
    {
        seed(repos(45));
        QVERIFY(openMemory());
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 20);
        run("updateRepoList", {false});
        run("updateRepoList", {false}); // dropped: a next page is loading
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 40);
        run("updateRepoList", {false});
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 45);
        run("updateRepoList", {false});
        QTest::qWait(100);
        QCOMPARE(pagesAsked(MemoryRepos), (QList<int>{0, 1, 2}));
    }

    // A repository added here does not make the next page skip the server's page 1.
    void localAddDoesNotSkipAPage()
    {
        seed(repos(25));
        QVERIFY(openMemory());
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 20);
        run("addRepo", {"mine", "english", "japanese", false});
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 21);
        QVERIFY(!record("1026").contains("createTime"));
        run("updateRepoList", {false});
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 26);
        QCOMPARE(pagesAsked(MemoryRepos), (QList<int>{0, 1}));
        QCOMPARE(m_standin->requests("/api/memory/addTmRepo").first().at("value.reversible"), QJsonValue(false));
    }

    // Deleting asks first; cancel sends nothing. Deleting the current repository makes the
    // next one current once the list is back.
    void deleteRepository()
    {
        seed({repo("first", 1, "2024-01-01 10:00:00"), repo("second", 1, "2024-01-02 10:00:00")});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(m_state->termSentRepoCurId(), QString("1001"));
        const QVariantMap first = record("1001");
        const QVariantList args{"1001", first.value("name"), first.value("src_lang"), first.value("tgt_lang"), first.value("reverse")};
        run("deleteRepo", args);
        QTRY_COMPARE(m_state->windowHud().size(), 1);
        const QVariantMap ask = m_state->windowHud().last().toMap();
        QCOMPARE(ask.value("title").toString(), QString("确认删除该例句库吗？"));
        QCOMPARE(ask.value("message").toString(), QString("例句库：first\n删除后不可恢复"));
        QCOMPARE(ask.value("window").toString(), QString("termSent"));
        answerLast(false);
        QTest::qWait(100);
        QCOMPARE(m_standin->requestCount("/api/memory/deleteTmRepo"), 0);

        run("deleteRepo", args);
        answerLast(true);
        QTRY_COMPARE(m_state->termSentRepoCurId(), QString("1002"));
        QTRY_COMPARE(record("1002").value("sentenceCount").toInt(), 1);
        QVERIFY(!m_state->termSentRepoMap().contains("1001"));
        QCOMPARE(pagesAsked(MemoryRepos), (QList<int>{0, 0}));
    }

    // Deleting the only entry of the shown page loads that page again; one of several does not.
    void deleteEntry()
    {
        seed({repo("r", 2)});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(record("1001").value("sentenceCount").toInt(), 2);
        run("deleteRepoSent", {"5001", "1001", "s0", "t0"});
        QCOMPARE(m_state->windowHud().last().toMap().value("title").toString(), QString("确认删除当前例句吗？"));
        // The question names the entry it deletes.
        QCOMPARE(m_state->windowHud().last().toMap().value("message").toString(), QString("原文：s0\n译文：t0\n例句删除后不可恢复"));
        answerLast(true);
        QTRY_COMPARE(record("1001").value("sentenceCount").toInt(), 1);
        QTest::qWait(100);
        QCOMPARE(m_standin->requestCount(MemoryEntries), 1);
        run("deleteRepoSent", {"5002", "1001", "s1", "t1"});
        answerLast(true);
        QTRY_COMPARE(m_standin->requestCount(MemoryEntries), 2);
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(record("1001").value("sentences").toMap().value("0").toList().size(), 0);
    }

    // An edit changes the entry in place; an added one reloads the shown page.
    void editAndAdd()
    {
        seed({repo("r", 1)});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(record("1001").value("sentenceCount").toInt(), 1);
        QSignalSpy detail(m_state, &State::termSentRepoDetailChange);
        run("updateRepoSent", {"5001", "1001", "new source", "new target"});
        QTRY_COMPARE(detail.count(), 1);
        QCOMPARE(record("1001").value("sentences").toMap().value("0").toList().first().toMap().value("source").toString(),
                 QString("new source"));
        QCOMPARE(m_standin->requestCount(MemoryEntries), 1);
        run("addRepoSent", {"1001", "a", "b"});
        QTRY_COMPARE(record("1001").value("sentenceCount").toInt(), 2);
    }

    void unknownRepositorySendsNothing()
    {
        seed({repo("r")});
        QVERIFY(openMemory());
        QTRY_COMPARE(m_codes, (QList<int>{801, 800}));
        run("updateRepoSentences", {"404", true});
        QTest::qWait(100);
        QCOMPARE(m_standin->requestCount(MemoryEntries), 0);
        QCOMPARE(m_codes, (QList<int>{801, 800}));
    }

    void releaseEmptiesState()
    {
        seed({repo("r")});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(m_state->termSentRepoCurId(), QString("1001"));
        QVERIFY(Dispatch::instance()->releaseController(Dispatch::Ctrl_TermSent));
        QVERIFY(m_state->termSentRepoMap().isEmpty());
        QVERIFY(m_state->termSentRepoCurId().isEmpty());
    }

    // A failed load does not block the next refresh.
    void failedLoadThenRefresh()
    {
        seed({repo("r")});
        m_standin->script(MemoryRepos, StandinReply::failure("broken", QString(), 400));
        QVERIFY(openMemory());
        QTRY_COMPARE(m_codes, (QList<int>{801, 800}));
        QVERIFY(m_state->termSentRepoMap().isEmpty());
        run("updateRepoList", {true});
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 1);
    }

    // Any id the server gives is a repository that opens; counts below zero are kept as 0.
    void oddServerValues()
    {
        seed({});
        const QJsonObject odd{{"id", "$end"}, {"name", "odd"}, {"src_lang", "english"}, {"tgt_lang", "chinese"},
                              {"create_time", "2024-01-01 10:00:00"}};
        m_standin->script(MemoryRepos, StandinReply::success(QJsonObject{{"content", QJsonArray{odd}}, {"last", true}}));
        StandinRoute entries;
        entries.key = MemoryEntries;
        entries.required = StandinHeaders::api();
        entries.handler = [](const StandinRequest&, StandinServer&) {
            return StandinReply::success(QJsonObject{
                {"content", QJsonArray{QJsonObject{{"id", 1}, {"source", "s"}, {"target", "t"}}}},
                {"total_elements", -1}, {"total_pages", -3}});
        };
        m_standin->addRoute(entries);
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(m_codes, (QList<int>{801, 800, 901, 900}));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(m_state->termSentRepoCurId(), QString("$end"));
        QCOMPARE(m_standin->requests(MemoryEntries).first().at("value").toString(), QString("$end"));
        QCOMPARE(record("$end").value("sentences").toMap().value("0").toList().size(), 1);
        QCOMPARE(record("$end").value("sentenceCount").toInt(), 0);
        QCOMPARE(record("$end").value("pageCount").toInt(), 0);
        // The last page came: no further one is asked for.
        run("updateRepoList", {false});
        QTest::qWait(100);
        QCOMPARE(pagesAsked(MemoryRepos), (QList<int>{0}));
    }

    // The entry dialog waits for the save. The service answers a saved entry with a bare true: that
    // is a save. A refusal says why, in words, keeps the page as it was, and saving again works.
    void entrySaveOutcome_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QStringList>("saved"); // the page's sources once saved
        QTest::newRow("add") << "addRepoSent" << "/api/memory/addTmSent" << QVariantList{"1001", "a", "b"}
                             << QStringList{"s0", "a"};
        QTest::newRow("edit") << "updateRepoSent" << "/api/memory/updateTmSent"
                              << QVariantList{"5001", "1001", "x", "y"} << QStringList{"x"};
    }
    void entrySaveOutcome()
    {
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, saved);
        openOn({repo("r", 1)});
        QSignalSpy saves(m_state, &State::repoEntrySaveChange);
        m_standin->script(path, StandinReply::failure("Busy", "服务繁忙", 400));
        run(action, args);
        QTRY_COMPARE(saves.count(), 1);
        QCOMPARE(m_state->repoEntrySave(),
                 (QVariantMap{{"window", "termSent"}, {"ok", false}, {"unknown", false}, {"message", "服务繁忙"}}));
        dismissHuds();
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(shownSources(), QStringList{"s0"});

        run(action, args);
        QTRY_COMPARE(saves.count(), 2);
        QCOMPARE(m_state->repoEntrySave(),
                 (QVariantMap{{"window", "termSent"}, {"ok", true}, {"unknown", false}, {"message", QString()}}));
        QTRY_COMPARE(shownSources(), saved);
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(m_standin->requestCount(path), 2);
        QVERIFY(m_state->windowHud().isEmpty());
    }

    // A list that could not be read says why; it never looks like an empty list. The next good
    // read clears it.
    void listFailureSaysWhy_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("time-out") << StandinReply::hang() << "连接超时";
        QTest::newRow("refused with a reason") << StandinReply::failure("Busy", "服务繁忙", 400) << "服务繁忙";
        QTest::newRow("refused without one") << StandinReply::failure("Busy", QString(), 400) << "服务未给出原因";
    }
    void listFailureSaysWhy()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, error);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "500");
        seed({repo("r")});
        m_standin->script(MemoryRepos, reply);
        QVERIFY(openMemory());
        QTRY_COMPARE(m_state->termSentRepoListError(), error);
        QVERIFY(m_state->termSentRepoMap().isEmpty());
        dismissHuds();
        run("updateRepoList", {true});
        QTRY_COMPARE(m_state->termSentRepoMap().size(), 1);
        QCOMPARE(m_state->termSentRepoListError(), QString());
    }

    // An entry read that fails says why, for the page shown; the failure of a page the user has
    // left since says nothing about the one shown.
    void entriesFailureSaysWhy_data() { listFailureSaysWhy_data(); }
    void entriesFailureSaysWhy()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, error);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "500");
        seed({repo("r", 60)});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(record("1001").value("pageCount").toInt(), 2);
        const auto readPage = [&](int page) {
            m_standin->script(MemoryEntries, reply);
            QVERIFY(m_state->setProperty("termSentRepoSentPage", page));
            run("updateRepoSentences", {"1001", false});
        };

        readPage(1);
        QTRY_COMPARE(m_state->termSentRepoEntriesError(), error);
        QTRY_COMPARE(m_codes.last(), 900);
        dismissHuds();

        readPage(1);
        QCOMPARE(m_state->termSentRepoEntriesError(), QString());
        QVERIFY(m_state->setProperty("termSentRepoSentPage", 0));
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(m_state->termSentRepoEntriesError(), QString());
        dismissHuds();
    }

    QStringList shownSources(int page = 0, const QString& repoId = "1001") const
    {
        QStringList sources;
        for (const QVariant& entry : record(repoId).value("sentences").toMap().value(QString::number(page)).toList())
            sources << entry.toMap().value("source").toString();
        return sources;
    }

    // A page read answered from before a delete does not bring the deleted entry back: the page
    // is read again.
    void lateReadDoesNotUndoADelete()
    {
        seed({repo("r", 3)});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(shownSources(), (QStringList{"s0", "s1", "s2"}));
        QTRY_COMPARE(m_codes.last(), 900);
        m_standin->script(MemoryEntries, StandinReply::byDefault().after(1500));
        run("updateRepoSentences", {"1001", false});
        QTRY_COMPARE(m_standin->requestCount(MemoryEntries), 2);
        run("deleteRepoSent", {"5001", "1001", "s0", "t0"});
        answerLast(true);
        QTRY_COMPARE(shownSources(), (QStringList{"s1", "s2"}));
        QTRY_COMPARE(m_standin->requestCount(MemoryEntries), 3);
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(shownSources(), (QStringList{"s1", "s2"}));
        QCOMPARE(record("1001").value("sentenceCount").toInt(), 2);
    }

    // A delete the service answers with false is said, and the page is read again where it is
    // still shown; the words say whether it was.
    void refusedDeleteIsSaid_data()
    {
        QTest::addColumn<bool>("switchedAway");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("entryReads");
        QTest::newRow("its page shown") << false << "服务器未执行此次更改，已重新读取当前页" << 2;
        QTest::newRow("another repository chosen") << true << "服务器未执行此次更改" << 1;
    }
    void refusedDeleteIsSaid()
    {
        QFETCH(bool, switchedAway);
        QFETCH(QString, message);
        QFETCH(int, entryReads);
        seed({repo("r", 1)});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(shownSources(), QStringList{"s0"});
        m_standin->script("/api/memory/deleteTmSent", StandinReply::success(false).after(300));
        run("deleteRepoSent", {"5001", "1001", "s0", "t0"});
        answerLast(true);
        if (switchedAway)
            m_state->setTermSentRepoCurId("1002");
        QTRY_COMPARE(hudTitles(), QStringList{"删除失败"});
        QCOMPARE(m_state->windowHud().last().toMap().value("message").toString(), message);
        // The page's read goes out before the words show, but the stand-in may take it in later.
        QTRY_COMPARE(m_standin->requestCount(MemoryEntries), entryReads);
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(m_standin->requestCount(MemoryEntries), entryReads);
        if (!switchedAway)
            QCOMPARE(shownSources(), QStringList{"s0"});
        dismissHuds();
    }

    // A change in one repository answered after the user chose another: the other one's read,
    // sent before that answer and answered after it, is read again, and the first repository's
    // page is not read for a window that no longer shows it.
    void changeAnsweredAfterSwitch_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("path");
        QTest::addColumn<StandinReply>("reply");
        QTest::newRow("delete of the only entry") << "deleteRepoSent" << QVariantList{"5001", "1001", "s0", "t0"}
                                                  << "/api/memory/deleteTmSent" << StandinReply::byDefault().after(300);
        QTest::newRow("edit whose outcome is unknown")
            << "updateRepoSent" << QVariantList{"5001", "1001", "x", "y"} << "/api/memory/updateTmSent"
            << StandinReply::raw("<h1>502</h1>", "text/html", 502).afterWorkDone().after(300);
    }
    void changeAnsweredAfterSwitch()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, path);
        QFETCH(StandinReply, reply);
        openOn({repo("r0", 1, "2024-01-01 10:00:00"), repo("r1", 2, "2024-01-02 10:00:00")});
        m_standin->script(path, reply);
        run(action, args);
        if (action == "deleteRepoSent")
            answerLast(true);
        QTRY_COMPARE(m_standin->requestCount(path), 1);
        m_standin->script(MemoryEntries, StandinReply::byDefault().after(1200));
        m_state->setTermSentRepoCurId("1002");
        run("updateRepoSentences", {"1002", true});
        QTRY_COMPARE(shownSources(0, "1002"), (QStringList{"s0", "s1"}));
        QTRY_COMPARE(m_codes.last(), 900);
        int firstRepoReads = 0;
        for (const StandinRequest& request : m_standin->requests(MemoryEntries))
            firstRepoReads += request.at("value").toString() == "1001";
        QCOMPARE(firstRepoReads, 1);
        dismissHuds();
    }

    // A question asked for a login that has ended sends nothing when it is confirmed.
    void confirmedAfterSignOutSendsNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("base delete") << "deleteRepo" << QVariantList{"1001", "r", "english", "chinese", true};
        QTest::newRow("entry delete") << "deleteRepoSent" << QVariantList{"5001", "1001", "s0", "t0"};
    }
    // A question about the account's bases goes with its login: at sign-out it is taken off the
    // screen, and its "yes", tapped however late, does nothing.
    void confirmedAfterSignOutSendsNothing()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        openOn({repo("r", 1)});
        run(action, args);
        QTRY_COMPARE(m_state->windowHud().size(), 1);
        const int question = m_state->windowHud().last().toMap().value("tag").toInt();
        User::instance()->clear();
        QCOMPARE(m_state->windowHud(), QVariantList());
        const QList<int> codes = m_codes;
        Hud::instance()->sureBtnTap(question);
        QCOMPARE(m_codes, codes);
        QCOMPARE(m_state->termSentRepoCurId(), QString("1001"));
        QCOMPARE(shownSources(), QStringList{"s0"});
    }

    // A reload of the repository list answered from before a repository was added or deleted
    // here does not undo that: the list is read again.
    void listReadOlderThanAChange_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("add") << "addRepo" << QVariantList{"third", "english", "japanese", false}
                             << QStringList{"1001", "1002", "1003"};
        QTest::newRow("delete") << "deleteRepo" << QVariantList{"1001", "first", "english", "chinese", true}
                                << QStringList{"1002"};
    }
    void listReadOlderThanAChange()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QStringList, listed);
        openOn({repo("first", 1, "2024-01-01 10:00:00"), repo("second", 1, "2024-01-02 10:00:00")});
        m_standin->script(MemoryRepos, StandinReply::byDefault().afterWorkDone().after(1000));
        run("updateRepoList", {true});
        QTRY_COMPARE(m_standin->requestCount(MemoryRepos), 2);
        run(action, args);
        if (action == "deleteRepo")
            answerLast(true);
        QTRY_COMPARE(m_standin->requestCount(MemoryRepos), 3);
        QTRY_COMPARE(m_state->termSentRepoCurId(), listed.first());
        QTRY_COMPARE(m_codes.last() % 100, 0);
        QStringList shown = m_state->termSentRepoMap().keys();
        shown.removeAll("$end");
        QCOMPARE(shown, listed);
    }

    // A window opens without a selection. A re-read keeps the selection on its entry, wherever
    // that entry is now, or clears it when the entry is gone; closed and opened again, the window
    // starts without one.
    void selectionFollowsItsEntry()
    {
        openOn({repo("r", 3)});
        QCOMPARE(shownSources(), (QStringList{"s0", "s1", "s2"}));
        QCOMPARE(m_state->termSentRepoSentIndex(), -1);
        QVERIFY(m_state->setProperty("termSentRepoSentIndex", 1)); // "s1"
        const auto page = [](const QStringList& sources) {
            QJsonArray content;
            for (const QString& source : sources) {
                const int id = source == "new" ? 5009 : 5001 + source.mid(1).toInt();
                content.append(QJsonObject{{"id", id}, {"source", source}, {"target", source}});
            }
            return StandinReply::success(
                QJsonObject{{"content", content}, {"total_elements", content.size()}, {"total_pages", 1}});
        };
        const QList<QPair<QStringList, int>> reads{{{"new", "s0", "s1"}, 2}, {{"s0", "s2"}, -1}};
        for (const auto& [sources, selected] : reads) {
            m_standin->script(MemoryEntries, page(sources));
            run("updateRepoSentences", {"1001", false});
            QTRY_COMPARE(shownSources(), sources);
            QCOMPARE(m_state->termSentRepoSentIndex(), selected);
        }
        QVERIFY(m_state->setProperty("termSentRepoSentIndex", 1));
        QVERIFY(Dispatch::instance()->releaseController(Dispatch::Ctrl_TermSent));
        QVERIFY(openMemory());
        QCOMPARE(m_state->termSentRepoSentIndex(), -1);
        QTRY_COMPARE(shownSources(), (QStringList{"s0", "s1", "s2"}));
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(m_state->termSentRepoSentIndex(), -1);
    }

    // What is said for a window that has closed is dropped: it would greet the user at the next
    // opening. The done code still comes.
    void closedWindowHearsNothing()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "500");
        openOn({repo("r", 2)});
        m_standin->script("/api/memory/deleteTmSent", StandinReply::hang().afterWorkDone());
        run("deleteRepoSent", {"5001", "1001", "s0", "t0"});
        answerLast(true);
        QCOMPARE(m_codes.last(), 901);
        QVERIFY(Dispatch::instance()->releaseController(Dispatch::Ctrl_TermSent));
        QTRY_COMPARE(m_codes.last(), 900);
        QTRY_VERIFY(m_state->windowHud().isEmpty());
        QVERIFY(openMemory());
        QTRY_COMPARE(shownSources(), QStringList{"s1"});
        QVERIFY(m_state->windowHud().isEmpty());
    }

    // An answer for a login that has ended writes nothing of it: only its done code comes.
    void endedLoginWritesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<int>("done");
        const QJsonObject theirs{{"id", 2001}, {"name", "theirs"}, {"src_lang", "english"}, {"tgt_lang", "chinese"},
                                 {"reversible", true}, {"create_time", "2024-01-01 10:00:00"}};
        QTest::newRow("repositories")
            << MemoryRepos << StandinReply::success(QJsonObject{{"content", QJsonArray{theirs}}, {"last", true}}).after(300)
            << "updateRepoList" << QVariantList{true} << 800;
        const QJsonObject late{{"id", 5009}, {"source", "late"}, {"target", "late"}};
        QTest::newRow("entries")
            << MemoryEntries
            << StandinReply::success(QJsonObject{{"content", QJsonArray{late}}, {"total_elements", 1}, {"total_pages", 1}})
                   .after(300)
            << "updateRepoSentences" << QVariantList{"1001", false} << 900;
        QTest::newRow("entry edit") << "/api/memory/updateTmSent" << StandinReply::byDefault().after(300)
                                    << "updateRepoSent" << QVariantList{"5001", "1001", "x", "y"} << 900;
    }
    void endedLoginWritesNothing()
    {
        QFETCH(QString, path);
        QFETCH(StandinReply, reply);
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(int, done);
        openOn({repo("r", 1)});
        QSignalSpy saves(m_state, &State::repoEntrySaveChange);
        const int sent = m_standin->requestCount(path);
        m_standin->script(path, reply);
        run(action, args);
        QTRY_COMPARE(m_standin->requestCount(path), sent + 1);
        User::instance()->clear();
        QTRY_COMPARE(m_codes.last(), done);
        QCOMPARE(m_state->termSentRepoCurId(), QString("1001"));
        QVERIFY(!m_state->termSentRepoMap().contains("2001"));
        QCOMPARE(shownSources(), QStringList{"s0"});
        QCOMPARE(saves.count(), 0);
    }

    // The shown page emptied by a delete is gone: the last page left is shown and read.
    void emptiedLastPageMovesBack()
    {
        seed({repo("r", 51)});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(shownSources().size(), 50);
        QVERIFY(m_state->setProperty("termSentRepoSentPage", 1));
        run("updateRepoSentences", {"1001", false});
        QTRY_COMPARE(shownSources(1), QStringList{"s50"});
        run("deleteRepoSent", {"5051", "1001", "s50", "t50"});
        answerLast(true);
        QTRY_COMPARE(pagesAsked(MemoryEntries), (QList<int>{0, 1, 1, 0}));
        QTRY_COMPARE(m_codes.last(), 900);
        QCOMPARE(m_state->termSentRepoSentPage(), 0);
        QCOMPARE(shownSources().size(), 50);
        QCOMPARE(record("1001").value("pageCount").toInt(), 1);
    }

    // A change whose answer is lost or broken may have been made: the user is told, what the
    // service holds is read again, and nothing is sent a second time. Writes x ways to break.
    void brokenAnswerReadsBack_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("repos");
        QTest::addColumn<QStringList>("entries"); // of the first repository, as source texts
        QTest::addColumn<StandinReply>("reply");
        struct Write
        {
            const char* name;
            QString action;
            QVariantList args;
            QString path;
            bool asks;
            QStringList repos, entries;
        };
        const QList<Write> writes{
            {"add repository", "addRepo", {"third", "english", "chinese", true}, "/api/memory/addTmRepo", false,
             {"1001", "1002", "1003"}, {"s0"}},
            {"delete repository", "deleteRepo", {"1001", "first", "english", "chinese", true},
             "/api/memory/deleteTmRepo", true, {"1002"}, {}},
            {"add entry", "addRepoSent", {"1001", "a", "b"}, "/api/memory/addTmSent", false, {"1001", "1002"},
             {"s0", "a"}},
            {"edit entry", "updateRepoSent", {"5001", "1001", "x", "y"}, "/api/memory/updateTmSent", false,
             {"1001", "1002"}, {"x"}},
            {"delete entry", "deleteRepoSent", {"5001", "1001", "s0", "t0"}, "/api/memory/deleteTmSent", true,
             {"1001", "1002"}, {}},
        };
        // Lost, or a body that is no answer of the service, or a gateway that may have passed it on.
        const QList<QPair<const char*, StandinReply>> breaks{
            {"lost", StandinReply::hang().afterWorkDone()},
            {"garbled", StandinReply::malformedJson().afterWorkDone()},
            {"cut without a length",
             StandinReply::cutWithoutLength().afterWorkDone()},
            {"bad gateway", StandinReply::raw("<h1>502</h1>", "text/html", 502).afterWorkDone()},
        };
        for (const Write& write : writes) {
            for (const auto& broken : breaks) {
                QTest::addRow("%s, %s", write.name, broken.first) << write.action << write.args << write.path
                                                                 << write.asks << write.repos << write.entries
                                                                 << broken.second;
            }
        }
    }
    void brokenAnswerReadsBack()
    {
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(QString, path);
        QFETCH(bool, asks);
        QFETCH(QStringList, repos);
        QFETCH(QStringList, entries);
        QFETCH(StandinReply, reply);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "500");
        seed({repo("first", 1, "2024-01-01 10:00:00"), repo("second", 1, "2024-01-02 10:00:00")});
        TermSentRepoTableModel model;
        QVERIFY(openMemory());
        QTRY_COMPARE(record("1001").value("sentenceCount").toInt(), 1);
        const int listReads = m_standin->requestCount(MemoryRepos);
        const int entryReads = m_standin->requestCount(MemoryEntries);
        QSignalSpy saves(m_state, &State::repoEntrySaveChange);
        m_standin->script(path, reply);
        run(action, args);
        if (asks)
            answerLast(true);
        const bool entryDialog = action == "addRepoSent" || action == "updateRepoSent";
        if (entryDialog) {
            // The dialog keeps what was typed and says the save may have been made.
            QTRY_COMPARE(saves.count(), 1);
            QCOMPARE(m_state->repoEntrySave().value("ok").toBool(), false);
            QCOMPARE(m_state->repoEntrySave().value("unknown").toBool(), true);
        } else {
            // Said once, by the call itself, never as a failure.
            QTRY_COMPARE(hudTitles().count("未能确认操作是否完成"), 1);
        }
        if (action.endsWith("Repo"))
            QTRY_COMPARE(m_standin->requestCount(MemoryRepos), listReads + 1);
        else
            QTRY_COMPARE(m_standin->requestCount(MemoryEntries), entryReads + 1);
        QTRY_COMPARE(m_codes.last() % 100, 0);
        QStringList shown = m_state->termSentRepoMap().keys();
        shown.removeAll("$end");
        QTRY_COMPARE(shown, repos);
        QTRY_COMPARE(m_state->termSentRepoCurId(), repos.first());
        QStringList sources;
        for (const QVariant& entry : record(repos.first()).value("sentences").toMap().value("0").toList())
            sources << entry.toMap().value("source").toString();
        if (repos.first() == "1001")
            QCOMPARE(sources, entries);
        QCOMPARE(m_standin->requestCount(path), 1);
        dismissHuds();
    }
};

PARLAVINE_TEST_MAIN(TestTermSentCtrl)
#include "tst_TermSentCtrl.moc"
