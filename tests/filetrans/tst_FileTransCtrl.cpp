#include "core/Constant.h"
#include "core/Dispatch.h"
#include "core/FileTaskStatus.h"
#include "core/Hud.h"
#include "core/QuickStorage.h"
#include "core/State.h"
#include "core/WholeFile.h"
#include "core/TimeUtil.h"
#include "core/User.h"
#include "filetrans/FileTransCtrl.h"
#include "filetrans/FileTransRoutes.h"
#include "shell/GlobalCtrl.h"

#include "FileSizeLimit.h"
#include "ScriptedFileDialogs.h"
#include "StandinFixture.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(StandinReply)

namespace {

const QString SubmitKey = StandinRoute::imtKey("auto_translation_file", "submit");
const QString CheckKey = StandinRoute::imtKey("auto_translation_file", "check");
const QString ListKey = StandinRoute::imtKey("auto_translation_file", "list");
const QString RemoveKey = StandinRoute::imtKey("auto_translation_file", "remove");
const QString LoadKey = StandinRoute::imtKey("auto_translation_file", "load");

QJsonObject task(const QString& id, const QString& stage = "translating", int progress = 10)
{
    return {{"file_id", id}, {"file_name", id + ".docx"}, {"source_type", "docx"}, {"source_lang", "zh"},
            {"target_lang", "en"}, {"progress", progress}, {"trans_status", stage}, {"error_message", ""},
            {"create_time", "2026-12-10 10:00:00.5"}};
}

QJsonObject progressReply(const QString& id, const QString& stage, int progress, const QString& error = QString())
{
    return {{"file_id", id}, {"progress", progress}, {"trans_status", stage}, {"error_message", error},
            {"completed_time", progress >= 100 ? "2026-12-10 11:00:00" : ""}};
}

} // namespace

class TestFileTransCtrl : public QObject
{
    Q_OBJECT
    StandinFixture standin;
    QSharedPointer<FileTransCtrl> ctrl;
    QTemporaryDir dir;
    State* state = nullptr;
    int hudsBefore = 0;

    QString file(const QString& name, const QByteArray& content = "text")
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(content);
        return path;
    }

    // "type: title message" of the huds shown since the test began.
    QStringList huds() const
    {
        QStringList out;
        for (const QVariant& value : state->windowHud().mid(hudsBefore)) {
            const QVariantMap hud = value.toMap();
            out.append(hud.value("type").toString() + ": " + hud.value("title").toString() +
                       (hud.value("message").toString().isEmpty() ? QString() : " " + hud.value("message").toString()));
        }
        return out;
    }
    int lastHudTag() const { return state->windowHud().last().toMap().value("tag").toInt(); }

    QStringList checkedIds()
    {
        QStringList ids;
        for (const StandinRequest& request : standin.server().requests(CheckKey))
            ids.append(request.at("file_id").toString());
        return ids;
    }

    void setWindowActive(bool active)
    {
        state->windowActiveRef() = active;
        emit state->windowActiveChange();
    }

    static int rowOf(const QString& fileId)
    {
        const QList<FileTaskRecord>& history = State::instance()->fileTransHistory;
        for (int row = 0; row < history.size(); ++row) {
            if (history.at(row).file_id == fileId)
                return row;
        }
        return -1;
    }

    void loadList(const QJsonArray& tasks)
    {
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", tasks}}));
        ctrl->updateTransList();
        QTRY_COMPARE(state->fileTransStatus(), 0);
    }

private slots:
    void initTestCase()
    {
        state = State::instance();
        QVERIFY(dir.isValid());
        // zh->ja has no document flag; en->ja says false; everything else is allowed.
        state->setFileTransLangData(
            {{"zh", QVariantMap{{"support", QVariantMap{{"en", QVariantMap{{"trans_file", true}}},
                                                        {"ja", QVariantMap{{"trans", true}}}}}}},
             {"en", QVariantMap{{"support", QVariantMap{{"ja", QVariantMap{{"trans_file", false}}}}}}},
             {"ja", QVariantMap()},
             {"fr", QVariantMap()}});
    }
    void init()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "5000");
        standin.reset();
        // A login of its own: no list shown or upload followed in an earlier test counts for it.
        User::instance()->clear();
        User::instance()->clientKey = QStringLiteral("desktop-test");
        User::instance()->session = QStringLiteral("session-1");
        // A user of its own: the stand-in keeps tasks per user.
        User::instance()->userName = QString::fromLatin1(QTest::currentTestFunction());
        state->fileTransHistory.clear();
        state->setFileTransStatus(0);
        hudsBefore = state->windowHud().size();
        setWindowActive(true);
        ctrl.reset(new FileTransCtrl);
    }
    void cleanup()
    {
        TimeUtil::setOffsetMSecs(0);
        ctrl.reset();
        QTest::qWait(300); // checks still on the wire land nowhere
        standin.verify();
    }

    void nameFilterListsTheTypesInOrder()
    {
        QCOMPARE(ctrl->nameFilter(),
                 QStringLiteral("Any files (*.pdf *.docx *.pptx *.xlsx *.txt *.xml *.html *.md *.png *.jpeg *.jpg )"));
    }

    void localRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pair without flag") << "a.txt" << "zh" << "ja" << "warning: 当前语种对不支持文件翻译, 请重新选择";
        QTest::newRow("pair flagged false") << "a.txt" << "en" << "ja" << "warning: 当前语种对不支持文件翻译, 请重新选择";
        QTest::newRow("missing file") << "" << "zh" << "en" << "warning: 文件不存在";
        QTest::newRow("folder") << "Reports.docx/" << "zh" << "en" << "warning: 不能翻译文件夹 Reports.docx";
        QTest::newRow("double suffix") << "archive.tar.gz" << "zh" << "en" << "warning: 文件翻译不支持该类型:gz";
        QTest::newRow("no dot") << "README" << "zh" << "en" << "warning: 文件翻译不支持该类型:readme";
        QTest::newRow("doc is not docx") << "old.doc" << "fr" << "en" << "warning: 文件翻译不支持该类型:doc";
    }
    void localRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, shown);
        QString path = name.isEmpty() ? dir.filePath("absent.txt") : name.endsWith('/') ? dir.filePath(name) : file(name);
        if (name.endsWith('/'))
            QVERIFY(QDir(dir.path()).mkpath(name));
        ctrl->translation(path, source, target, QString());
        QCOMPARE(huds(), QStringList{shown});
        QTest::qWait(100);
        QCOMPARE(standin->requestCount(SubmitKey), 0);
    }

    void upperCaseSuffixIsSubmittedLowered()
    {
        ctrl->translation(file("Report.DOCX"), "ja", "fr", QString());
        QTRY_COMPARE(standin->requestCount(SubmitKey), 1);
        QCOMPARE(standin->requests(SubmitKey).at(0).at("source.name").toString(), QStringLiteral("Report.DOCX"));
        QCOMPARE(standin->requests(SubmitKey).at(0).at("source.type").toString(), QStringLiteral("docx"));
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        QCOMPARE(state->fileTransHistory.at(0).statusText, QStringLiteral("正在准备"));
        QCOMPARE(state->fileTransHistory.at(0).progressState, 100);
        QVERIFY(ctrl->pollSnapshot().contains(state->fileTransHistory.at(0).file_id));
    }

    void droppedUrlIsALocalFile()
    {
        const QByteArray content("dropped");
        const QString path = file(QStringLiteral("a b#1 %20 文件.txt"), content);
        ctrl->translation(QUrl::fromLocalFile(path).toString(), "zh", "en", QString());
        QTRY_COMPARE(standin->requestCount(SubmitKey), 1);
        const StandinRequest request = standin->requests(SubmitKey).at(0);
        QCOMPARE(request.at("source.name").toString(), QStringLiteral("a b#1 %20 文件.txt"));
        QCOMPARE(QByteArray::fromBase64(request.at("source.content_base64").toString().toLatin1()), content);
    }

    // The repeated drop keeps its domain through the question; 取消 submits nothing.
    void repetitionIsAskedAndKeepsTheDomain()
    {
        const QString path = file("twice.md");
        ctrl->translation(path, "zh", "en", "patent");
        QTRY_COMPARE(standin->requestCount(SubmitKey), 1);
        ctrl->translation(path, "zh", "en", "patent");
        QCOMPARE(huds(), QStringList{"ask: 重复提交翻译任务，是否继续？ 翻译文件：twice.md"});
        Hud::instance()->cancelBtnTap(lastHudTag());
        ctrl->translation(path, "zh", "en", "patent");
        Hud::instance()->sureBtnTap(lastHudTag());
        QTRY_COMPARE(standin->requestCount(SubmitKey), 2);
        QCOMPARE(standin->requests(SubmitKey).at(1).at("text_domain").toString(), QStringLiteral("patent"));
        // Encoding runs off the thread: a drop meanwhile is a repetition already.
        ctrl->translation(file("fast.txt"), "zh", "en", QString());
        ctrl->translation(dir.filePath("fast.txt"), "zh", "en", QString());
        QCOMPARE(huds().last(), QStringLiteral("ask: 重复提交翻译任务，是否继续？ 翻译文件：fast.txt"));
        QTRY_COMPARE(standin->requestCount(SubmitKey), 3);
    }

    void queueGoesOnPastABadFile()
    {
        ScriptedFileDialogs dialogs;
        dialogs.answerOpen({file("one.txt", "1"), file("bad.gz"), file("three.md", "3"), dir.filePath("gone.txt"),
                            file("one.txt", "again")});
        QList<int> statuses;
        connect(state, &State::fileTransStatusChange, this, [&] { statuses.append(state->fileTransStatus()); });
        ctrl->transWithBrowser("zh", "en");
        QVERIFY(!GlobalCtrl::instance()->fileDialogOpen);
        QCOMPARE(dialogs.calls.at(0).filter, ctrl->nameFilter());
        QVERIFY(dialogs.calls.at(0).path.endsWith("/Downloads/"));
        // The repeated name waits for its answer; 取消 ends the queue.
        QTRY_COMPARE(huds().size(), 3);
        QCOMPARE(huds().mid(0, 2), (QStringList{"warning: 文件翻译不支持该类型:gz", "warning: 文件不存在"}));
        QCOMPARE(state->fileTransStatus(), 4);
        Hud::instance()->cancelBtnTap(lastHudTag());
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QStringList names;
        for (const StandinRequest& request : standin->requests(SubmitKey))
            names.append(request.at("source.name").toString());
        QCOMPARE(names, (QStringList{"one.txt", "three.md"}));
        QCOMPARE(statuses.first(), 4);
        QCOMPARE(statuses.last(), 0);
        disconnect(state, &State::fileTransStatusChange, this, nullptr);
    }

    void cancelledDialogChangesNothing()
    {
        ScriptedFileDialogs dialogs;
        state->setFileTransStatus(1);
        // Released while the dialog is open: the controller lives until the dialog returns.
        QWeakPointer<FileTransCtrl> weak = ctrl;
        dialogs.answerOpen({}, [this] { ctrl.reset(); });
        weak.toStrongRef()->transWithBrowser("zh", "en");
        QVERIFY(weak.isNull());
        QCOMPARE(state->fileTransStatus(), 1);
        QVERIFY(!GlobalCtrl::instance()->fileDialogOpen);
    }

    // Five running tasks: three checks a tick, the two passed over go first in the next one.
    void pollingOrderAndPriority()
    {
        QJsonArray tasks;
        for (int i = 1; i <= 5; ++i)
            tasks.append(task(QStringLiteral("t%1").arg(i)));
        tasks.append(task("done", "completed", 100));
        for (int i = 1; i <= 5; ++i)
            standin->script(CheckKey, StandinReply::success(progressReply(QStringLiteral("t%1").arg(i), "translating", 20)));
        for (int i = 0; i < 5; ++i)
            standin->script(CheckKey, StandinReply::success(progressReply(QStringLiteral("t%1").arg(i % 3 + 1), "translating", 20)));
        loadList(tasks);
        QCOMPARE(state->fileTransHistory.size(), 6);
        // Checked at once: the load itself ran a round, long before the first tick.
        QCOMPARE(ctrl->pollSnapshot().value("t4"), int(FileTransCtrl::First));
        QTRY_VERIFY(checkedIds().size() >= 3); // a slow machine may have reached the next tick meanwhile
        // Sent in id order; three connections may arrive in any order.
        QStringList first = checkedIds().mid(0, 3);
        first.sort();
        QCOMPARE(first, (QStringList{"t1", "t2", "t3"}));
        QTRY_VERIFY(checkedIds().size() >= 6);
        QStringList second = checkedIds().mid(3, 3);
        second.sort();
        QCOMPARE(second, (QStringList{"t1", "t4", "t5"}));
    }

    // Checks go out side by side, so each answer is about the task it names, whichever check it
    // answers: crossed answers still end both tasks.
    void pollingStopsWhenAllAreDone_data()
    {
        QTest::addColumn<QStringList>("answerOrder");
        QTest::newRow("answers in the order asked") << QStringList{"a", "b"};
        QTest::newRow("answers crossed") << QStringList{"b", "a"};
    }
    void pollingStopsWhenAllAreDone()
    {
        QFETCH(QStringList, answerOrder);
        for (const QString& id : qAsConst(answerOrder))
            standin->script(CheckKey, StandinReply::success(progressReply(id, "completed", 100)));
        loadList({task("a"), task("b")});
        QTRY_VERIFY(ctrl->pollSnapshot().isEmpty());
        QCOMPARE(standin->requestCount(CheckKey), 2);
        for (const FileTaskRecord& record : qAsConst(state->fileTransHistory)) {
            QCOMPARE(record.completed_time, QStringLiteral("2026-12-10 11:00:00"));
            QCOMPARE(record.statusText, QStringLiteral("自动翻译成功"));
        }
        QTRY_COMPARE(ctrl->pollInterval(), 0);
        setWindowActive(false);
        QCOMPARE(ctrl->pollInterval(), FileTransCtrl::SlowPollMs);
    }

    void checkReplies_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("processStatus");
        QTest::addColumn<QString>("processText");
        QTest::addColumn<bool>("polled");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("redraws");
        QTest::newRow("running") << progressReply("x", "translating", 45) << 101 << "正在翻译45%" << true << QStringList() << 1;
        QTest::newRow("stage alone") << progressReply("x", "translate_completed", 10) << 101 << "完成翻译队列" << true << QStringList() << 1;
        QTest::newRow("aborted silently") << progressReply("x", "aborted", 30) << -1 << "出错退出" << false << QStringList() << 1;
        QTest::newRow("canceled") << progressReply("x", "canceled", 30) << -2 << "已取消" << false << QStringList() << 1;
        QTest::newRow("aborted with a message")
            << progressReply("x", "aborted", 30, "File is too large: 41MB") << -1 << "出错退出（文件超出限制）" << false
            << QStringList{"warning: 文件翻译失败 File is too large: 41MB"} << 1;
        QTest::newRow("done") << progressReply("x", "completed", 100) << 201 << "自动翻译成功" << false << QStringList() << 1;
        QTest::newRow("at 100, still translating")
            << progressReply("x", "translating", 100) << 101 << "正在翻译100%" << true << QStringList() << 1;
        QTest::newRow("at 100, file still written")
            << progressReply("x", "generate_tgt_file", 100) << 101 << "导出目标文件" << true << QStringList() << 1;
        QTest::newRow("running stage with a message")
            << progressReply("x", "translating", 60, "engine down") << -1 << "engine down" << false
            << QStringList{"warning: 文件翻译失败 engine down"} << 1;
        QTest::newRow("unknown id answers for the checked one")
            << progressReply("nobody", "translating", 50) << 101 << "正在翻译50%" << true << QStringList() << 1;
        QTest::newRow("same stage, same progress") << progressReply("x", "translating", 10) << 101 << "正在翻译10%" << true << QStringList() << 0;
    }
    void checkReplies()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, processStatus);
        QFETCH(QString, processText);
        QFETCH(bool, polled);
        QFETCH(QStringList, shown);
        QFETCH(int, redraws);
        setWindowActive(false); // no tick within the test: only the check at load
        standin->script(CheckKey, StandinReply::success(reply));
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray{task("x")}}}));
        QSignalSpy rows(state, &State::fileTransHistoryChange);
        ctrl->updateTransList();
        QTRY_COMPARE(standin->requestCount(CheckKey), 1);
        QTRY_VERIFY(ctrl->pollSnapshot().value("x", -1) != FileTransCtrl::InFlight);
        QCOMPARE(rows.count(), 1 + redraws);
        const FileTaskRecord& record = state->fileTransHistory.at(0);
        QCOMPARE(record.progressState, processStatus);
        QCOMPARE(record.statusText, processText);
        QCOMPARE(ctrl->pollSnapshot().contains("x"), polled);
        QCOMPARE(huds(), shown);
    }

    // Titled as what failed: the network, or a server whose answer came but was no good.
    void failingChecksToastOnce_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bad gateway") << StandinReply::httpStatus(502)
                                     << "warning: 服务器异常，请稍后重试 服务器网关出错";
        QTest::newRow("unreadable answer") << StandinReply::html()
                                           << "warning: 服务器异常，请稍后重试 服务器的答复无法读取";
        QTest::newRow("connection dropped") << StandinReply::disconnect()
                                            << "warning: 网络异常，请检查网络 服务器断开了连接";
    }
    void failingChecksToastOnce()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, shown);
        // Scripted before the load, which checks at once; more than the test waits for, so a late look
        // finds no default answer ("no such task") among them.
        for (int i = 0; i < 8; ++i)
            standin->script(CheckKey, reply);
        loadList({task("x")});
        // A task is checked again only once its last answer was handled: the fourth check means three failures
        // were handled. The log alone runs ahead of the answers.
        QTRY_VERIFY_WITH_TIMEOUT(standin->requestCount(CheckKey) >= 4, 12000);
        QCOMPARE(huds().size(), 1);
        QCOMPARE(huds().at(0), shown);
    }

    // A refused check is not repeated at once. A task the service says it has not ends its polling,
    // in the service's words, and goes from the list without asking the service; a busy service
    // is asked again at the next tick.
    void refusedChecks_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<bool>("polled");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("words"); // the row's, when the task ends
        QTest::newRow("no such task") << StandinReply::failure("file-not-found", "任务不存在") << false
                                      << QStringList{"warning: 文件翻译失败 任务不存在"} << "任务不存在";
        QTest::newRow("no such task, words in the header")
            << StandinReply::json({{"header", QJsonObject{{"ret_code", "file-not-found"}, {"message", "任务已过期"}}}})
            << false << QStringList{"warning: 文件翻译失败 任务已过期"} << "任务已过期";
        QTest::newRow("busy") << StandinReply::failure("E_BUSY", "Server is busy now") << true
                              << QStringList{"warning: 服务器异常，请稍后重试 Server is busy now"} << "";
        QTest::newRow("database") << StandinReply::failure("E_DB", "db timeout") << true
                                  << QStringList{"warning: 服务器异常，请稍后重试 db timeout"} << "";
        QTest::newRow("database, HTTP 500")
            << StandinReply::json({{"header", QJsonObject{{"ret_code", "E_DB"}}}, {"message", "db timeout"}}, 500) << true
            << QStringList{"warning: 服务器异常，请稍后重试 db timeout"} << "";
    }
    void refusedChecks()
    {
        QFETCH(StandinReply, reply);
        QFETCH(bool, polled);
        QFETCH(QStringList, shown);
        QFETCH(QString, words);
        setWindowActive(false); // the next round is the test's own
        for (int i = 0; i < 3; ++i)
            standin->script(CheckKey, reply);
        loadList({task("x")});
        QTRY_VERIFY(ctrl->pollSnapshot().value("x", -1) != FileTransCtrl::InFlight);
        QCOMPARE(standin->requestCount(CheckKey), 1);
        QCOMPARE(ctrl->pollSnapshot().contains("x"), polled);
        QCOMPARE(huds(), shown);
        const FileTaskRecord record = state->fileTransHistory.at(0);
        ctrl->checkTransProcess();
        QTRY_VERIFY(ctrl->pollSnapshot().value("x", -1) != FileTransCtrl::InFlight);
        QCOMPARE(standin->requestCount(CheckKey), polled ? 2 : 1);
        if (polled) {
            QCOMPARE(record.progressState, 101);
            return;
        }
        QCOMPARE(record.progressState, -1);
        QCOMPARE(record.statusText, words);
        ctrl->removeTransHistory({{"id", "x"}, {"name", record.file_name}, {"time", "10:00"}, {"cancel", false}});
        Hud::instance()->sureBtnTap(lastHudTag());
        QVERIFY(state->fileTransHistory.isEmpty());
        QCOMPARE(standin->requestCount(RemoveKey), 0);
        QCOMPARE(state->fileTransStatus(), 0);
    }

    // A failed list read leaves the running tasks checked, and the list is read again a while later.
    void failedListReadKeepsChecking()
    {
        setWindowActive(false); // the rounds are the test's own
        for (int i = 0; i < 2; ++i) {
            standin->script(CheckKey, StandinReply::success(progressReply("x", "translating", 20)));
            standin->script(CheckKey, StandinReply::success(progressReply("y", "translating", 20)));
        }
        loadList({task("x"), task("y")});
        QTRY_COMPARE(standin->requestCount(CheckKey), 2);
        QTRY_COMPARE(ctrl->pollSnapshot(), (QMap<QString, int>{{"x", FileTransCtrl::Waiting}, {"y", FileTransCtrl::Waiting}}));
        standin->script(ListKey, StandinReply::httpStatus(502));
        ctrl->updateTransList();
        QTRY_COMPARE(huds(), QStringList{"error: 服务器异常，请稍后重试 服务器网关出错"});
        QCOMPARE(state->fileTransHistory.size(), 2);
        ctrl->checkTransProcess();
        QTRY_COMPARE(standin->requestCount(CheckKey), 4);
        QCOMPARE(standin->requestCount(ListKey), 2); // not due yet
        // Due: the next round reads the list, which no longer holds x.
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray{task("y")}}}));
        standin->script(CheckKey, StandinReply::success(progressReply("x", "translating", 30)));
        // y may be checked once more, at once, when the list comes after its answer.
        for (int i = 0; i < 2; ++i)
            standin->script(CheckKey, StandinReply::success(progressReply("y", "translating", 30)));
        QTRY_COMPARE(ctrl->pollSnapshot(), (QMap<QString, int>{{"x", FileTransCtrl::Waiting}, {"y", FileTransCtrl::Waiting}}));
        TimeUtil::setOffsetMSecs(FileTransCtrl::SlowPollMs);
        ctrl->checkTransProcess();
        QTRY_COMPARE(standin->requestCount(ListKey), 3);
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        QTRY_VERIFY(standin->requestCount(CheckKey) >= 6);
        QTRY_COMPARE(ctrl->pollSnapshot(), (QMap<QString, int>{{"y", FileTransCtrl::Waiting}}));
        QCOMPARE(huds().size(), 1);
    }

    // Whatever the server reports, the stored progress stays within 0 and 100.
    void progressIsBounded()
    {
        setWindowActive(false); // only the checks at load
        standin->script(CheckKey, StandinReply::success(progressReply("low", "translating", -7)));
        standin->script(CheckKey, StandinReply::success(progressReply("over", "translating", 180)));
        loadList({task("low", "translating", -20), task("over", "translating", 250)});
        QCOMPARE(state->fileTransHistory.at(0).progress, 0);
        QCOMPARE(state->fileTransHistory.at(1).progress, 100);
        QTRY_COMPARE(standin->requestCount(CheckKey), 2);
        // Both still translate, whatever their percentage.
        QTRY_COMPARE(ctrl->pollSnapshot().value("over", -1), int(FileTransCtrl::Waiting));
        QTRY_COMPARE(ctrl->pollSnapshot().value("low", -1), int(FileTransCtrl::Waiting));
        QCOMPARE(state->fileTransHistory.at(0).progress, 0);
        QCOMPARE(state->fileTransHistory.at(1).progress, 100);
    }

    // A document whose upload failed stays listed, marked, with its reason in words, across list
    // loads; a retry sends it again without the repetition question.
    void failedUploadStaysWithRetry_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a proxy's page") << StandinReply::raw("<h1>503 Service Unavailable</h1>", "text/html", 503)
                                        << "服务器内部错误" << QStringList{"error: 服务器异常，请稍后重试 HTTP 503"};
        QTest::newRow("no file_id") << StandinReply::success(QJsonObject{{"file_name", "x.txt"}}) << "服务器未返回任务编号"
                                    << QStringList{"warning: 文件上传失败 服务器未返回任务编号"};
    }
    void failedUploadStaysWithRetry()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, reason);
        QFETCH(QStringList, shown);
        for (int i = 0; i < 3; ++i) // whatever the retries
            standin->script(SubmitKey, reply);
        ctrl->translation(file("doc.md", "# doc"), "zh", "en", "patent");
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        const FileTaskRecord failed = state->fileTransHistory.at(0);
        QCOMPARE(failed.file_name, QStringLiteral("doc.md"));
        QCOMPARE(failed.progressState, int(FileTaskStatus::UploadFailed));
        QCOMPARE(failed.statusText, reason);
        QCOMPARE(huds(), shown);
        QVERIFY(ctrl->pollSnapshot().isEmpty());
        standin.reset();
        loadList({task("older", "completed", 100)});
        QCOMPARE(state->fileTransHistory.size(), 2);
        QCOMPARE(state->fileTransHistory.at(0).file_id, failed.file_id);

        ctrl->retryUpload(failed.file_id);
        QTRY_COMPARE(standin->requestCount(SubmitKey), 1);
        QCOMPARE(standin->requests(SubmitKey).at(0).at("text_domain").toString(), QStringLiteral("patent"));
        QTRY_COMPARE(state->fileTransHistory.at(0).progressState, 100);
        QCOMPARE(state->fileTransHistory.size(), 2);
        QCOMPARE(state->fileTransHistory.at(1).file_id, QStringLiteral("older"));
        QCOMPARE(huds(), shown);
    }

    // The service took the document but its answer was lost, cut or stalled after a success status:
    // the list shows the service's task, the user is told the upload may have gone through, and
    // nothing offers to send it again blindly.
    void uploadWhoseAnswerIsLostListsTheServiceTask_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("failure");
        QTest::newRow("lost") << StandinReply::closeUnanswered().afterWorkDone() << "连接在服务器答复前断开";
        QTest::newRow("success cut short") << StandinReply::disconnect().afterWorkDone() << "服务器断开了连接";
        QTest::newRow("success stalled") << StandinReply::stall().afterWorkDone() << "连接超时";
        // A gateway may have passed it on; a body that is no answer of the service says no more.
        QTest::newRow("bad gateway") << StandinReply::raw("<h1>502 Bad Gateway</h1>", "text/html", 502).afterWorkDone()
                                     << "服务器网关出错";
        QTest::newRow("a portal's page") << StandinReply::html().afterWorkDone() << "服务器的答复无法读取";
        QTest::newRow("success cut without a length")
            << StandinReply::cutWithoutLength().afterWorkDone()
            << "服务器的答复无法读取";
    }
    void uploadWhoseAnswerIsLostListsTheServiceTask()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, failure);
        if (reply.kind == StandinReply::Kind::Stall)
            qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "2000");
        User::instance()->userName += QTest::currentDataTag(); // the stand-in keeps each row's task apart
        loadList({}); // what the service held before: a task listed later is the upload's
        standin->script(SubmitKey, reply);
        ctrl->translation(file("doc.md", "# doc"), "zh", "en", QString());
        QTRY_COMPARE_WITH_TIMEOUT(standin->requestCount(ListKey), 2, 10000);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QCOMPARE(state->fileTransHistory.size(), 1);
        QCOMPARE(state->fileTransHistory.at(0).file_name, QStringLiteral("doc.md"));
        QVERIFY(!state->fileTransHistory.at(0).isFailedUpload());
        QCOMPARE(huds(), QStringList{"error: 未能确认操作是否完成 " + failure + "。服务器没有答复，更改可能已经生效"});
        QCOMPARE(standin->requestCount(SubmitKey), 1);
        // The same document again is a repetition the user is asked about.
        ctrl->translation(dir.filePath("doc.md"), "zh", "en", QString());
        QVERIFY(huds().last().startsWith("ask: 重复提交翻译任务"));
        Hud::instance()->cancelBtnTap(lastHudTag());
        QCOMPARE(standin->requestCount(SubmitKey), 1);
    }

    // The service took the document only after the first read-back: the list is read again and
    // shows the task.
    void readBackFindsALateTask()
    {
        QJsonObject late = task("late");
        late["file_name"] = "doc.md";
        standin->script(SubmitKey, StandinReply::closeUnanswered());
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray()}}));
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray{late}}}));
        ctrl->translation(file("doc.md", "# doc"), "zh", "en", QString());
        QTRY_COMPARE_WITH_TIMEOUT(standin->requestCount(ListKey), 2, 10000);
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        QCOMPARE(state->fileTransHistory.at(0).file_id, QStringLiteral("late"));
        QCOMPARE(standin->requestCount(SubmitKey), 1);
    }

    // Only silence ends an upload: a document the service reads slowly, for longer than the time-out
    // in all, is sent once and listed once.
    void slowUploadOutlivesTheTimeout()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "1000");
        standin->setReadRate(400'000);
        // About 1 MB once encoded: 2.5 s of reading, most of it after the socket took the last byte.
        // A larger body would make the service's own handling of it, which no client sees, near
        // the time-out on a loaded machine.
        ctrl->translation(file("large.txt", QByteArray(750'000, 'a')), "zh", "en", QString());
        QTRY_COMPARE_WITH_TIMEOUT(state->fileTransHistory.size(), 1, 10000);
        QCOMPARE(state->fileTransHistory.at(0).file_name, QStringLiteral("large.txt"));
        QVERIFY(!state->fileTransHistory.at(0).isFailedUpload());
        QCOMPARE(huds(), QStringList());
        QCOMPARE(standin->requestCount(SubmitKey), 1);
        QVERIFY(standin->requests(SubmitKey).at(0).rawBody.size() > 1'000'000);
    }

    // The service deleted the task but its answer was lost: no "failed", and the list shows it gone.
    void deleteWhoseAnswerIsLostSaysItMayHaveHappened()
    {
        ctrl->translation(file("gone.docx"), "zh", "en", QString());
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        const FileTaskRecord record = state->fileTransHistory.at(0);
        standin->script(RemoveKey, StandinReply::closeUnanswered().afterWorkDone());
        ctrl->removeTransHistory({{"id", record.file_id}, {"name", record.file_name}, {"time", "10:00"},
                                  {"cancel", true}});
        QTRY_COMPARE(standin->requestCount(ListKey), 1);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QVERIFY(state->fileTransHistory.isEmpty());
        QCOMPARE(standin->requestCount(RemoveKey), 1);
        QCOMPARE(huds(), QStringList{"warning: 未能确认文件是否已删除 连接在服务器答复前断开。服务器没有答复，更改可能已经生效"});
    }

    // Leaving the page releases the controller; the queue and the reply in flight go on.
    void queueOutlivesThePage()
    {
        ScriptedFileDialogs dialogs;
        dialogs.answerOpen({file("q1.txt"), file("q2.txt"), file("q3.txt"), file("q4.txt")});
        ctrl->transWithBrowser("zh", "en");
        const QWeakPointer<FileTransCtrl> released = ctrl;
        ctrl.reset();
        QTRY_COMPARE(standin->requestCount(SubmitKey), 4);
        QTRY_COMPARE(state->fileTransHistory.size(), 4);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QTRY_VERIFY(released.isNull());
        // Back on the page: the server's list has them all.
        ctrl.reset(new FileTransCtrl);
        ctrl->init();
        QTRY_COMPARE(standin->requestCount(ListKey), 1);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QStringList names;
        for (const FileTaskRecord& record : qAsConst(state->fileTransHistory))
            names.append(record.file_name);
        QCOMPARE(names, (QStringList{"q4.txt", "q3.txt", "q2.txt", "q1.txt"}));
    }

    // A refused delete says why until read, and the list is fetched again; a task the server no
    // longer has disappears, and the user is told it was gone, not that the delete failed.
    void failedDeleteReloadsTheList_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("listed");
        QTest::newRow("no such task") << StandinReply::failure("file-not-found", "任务不存在")
                                      << "info: 该文件已不在服务器上，已从列表中移除" << false;
        QTest::newRow("refused") << StandinReply::failure("E_LOCKED", "任务正在处理")
                                 << "warning: 文件删除失败 任务正在处理" << true;
    }
    void failedDeleteReloadsTheList()
    {
        QFETCH(StandinReply, reply);
        QFETCH(QString, shown);
        QFETCH(bool, listed);
        const QJsonArray tasks{task("gone", "completed", 100)};
        loadList(tasks);
        for (int i = 0; i < 3; ++i)
            standin->script(RemoveKey, reply);
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", listed ? tasks : QJsonArray()}}));
        ctrl->removeTransHistory({{"id", "gone"}, {"name", "gone.docx"}, {"time", "10:00"}, {"cancel", true}});
        QTRY_COMPARE(standin->requestCount(ListKey), 2);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QCOMPARE(state->fileTransHistory.size(), listed ? 1 : 0);
        QCOMPARE(huds(), QStringList{shown});
        if (listed)
            QVERIFY(!state->windowHud().last().toMap().value("lite").toBool());
    }

    // A document handed over while a slow list read is on its way stays listed and polled when
    // that older list lands: the list is read again.
    void listOlderThanAHandOverIsReadAgain()
    {
        setWindowActive(false); // the checks are the test's own
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray()}}).heldBack());
        ctrl->updateTransList();
        QTRY_COMPARE(standin->requestCount(ListKey), 1);
        ctrl->translation(file("handed.docx"), "zh", "en", QString());
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        const QString id = state->fileTransHistory.at(0).file_id;
        standin->release();
        QTRY_COMPARE(standin->requestCount(ListKey), 2);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QCOMPARE(state->fileTransHistory.size(), 1);
        QCOMPARE(state->fileTransHistory.at(0).file_id, id);
        QVERIFY(ctrl->pollSnapshot().contains(id));
    }

    // Two cancels in a row: the first one's list, answered after the second one's, does not bring
    // the second task back.
    void olderListAfterANewerOneIsDropped()
    {
        setWindowActive(false);
        loadList({task("a", "completed", 100), task("b", "completed", 100)});
        standin->script(RemoveKey, StandinReply::success());
        standin->script(RemoveKey, StandinReply::success());
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray{task("b", "completed", 100)}}}).heldBack());
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray()}}));
        ctrl->removeTransHistory({{"id", "a"}, {"name", "a.docx"}, {"time", "10:00"}, {"cancel", true}});
        QTRY_COMPARE(standin->requestCount(ListKey), 2);
        ctrl->removeTransHistory({{"id", "b"}, {"name", "b.docx"}, {"time", "10:00"}, {"cancel", true}});
        QTRY_COMPARE(standin->requestCount(ListKey), 3);
        QTRY_VERIFY(state->fileTransHistory.isEmpty());
        QCOMPARE(state->fileTransStatus(), 1); // the first read is still on its way
        QSignalSpy redraws(state, &State::fileTransHistoryChange);
        standin->release();
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QVERIFY(state->fileTransHistory.isEmpty());
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(standin->requestCount(ListKey), 3);
    }

    // A check on its way when the user cancels the task never brings it back into polling, and the
    // service's "no such task" that would follow is never said as a failure.
    void checkOnItsWayAtCancelIsDropped()
    {
        standin->script(CheckKey, StandinReply::success(progressReply("x", "translating", 50)).heldBack());
        loadList({task("x")});
        QTRY_COMPARE(standin->requestCount(CheckKey), 1);
        standin->script(RemoveKey, StandinReply::success());
        // Late enough for a few ticks after the check's answer.
        standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray()}}).after(2500));
        ctrl->removeTransHistory({{"id", "x"}, {"name", "x.docx"}, {"time", "10:00"}, {"cancel", true}});
        QTRY_COMPARE(standin->requestCount(ListKey), 2);
        standin->release();
        QTRY_COMPARE_WITH_TIMEOUT(state->fileTransStatus(), 0, 10000);
        QVERIFY(state->fileTransHistory.isEmpty());
        QCOMPARE(standin->requestCount(CheckKey), 1);
        QCOMPARE(huds(), QStringList());
        QVERIFY(ctrl->pollSnapshot().isEmpty());
    }

    // Back on the page while the list cannot be read: the task shown as running is still checked.
    void runningTaskIsCheckedAfterReopeningThePage()
    {
        setWindowActive(false); // the first page checks once, at its load
        standin->script(CheckKey, StandinReply::success(progressReply("x", "translating", 20)));
        loadList({task("x")});
        QTRY_COMPARE(ctrl->pollSnapshot().value("x", -1), int(FileTransCtrl::Waiting));
        ctrl.reset();
        standin.reset();
        for (int i = 0; i < 3; ++i)
            standin->script(ListKey, StandinReply::httpStatus(502));
        for (int i = 0; i < 3; ++i)
            standin->script(CheckKey, StandinReply::success(progressReply("x", "translating", 45)));
        ctrl.reset(new FileTransCtrl);
        ctrl->init();
        QTRY_VERIFY(huds().join('|').contains("服务器网关出错"));
        QTRY_COMPARE(standin->requestCount(CheckKey), 1);
        QTRY_COMPARE(state->fileTransHistory.at(0).statusText, QStringLiteral("正在翻译45%"));
    }

    // The upload's answer is lost after a list read has shown its task: the task is found, the list
    // is not read back, and a second drop is a repetition the user is asked about.
    void lostAnswerOfATaskListedMeanwhile()
    {
        loadList({});
        standin->script(SubmitKey, StandinReply::closeUnanswered().afterWorkDone().heldBack());
        ctrl->translation(file("doc.md", "# doc"), "zh", "en", QString());
        QTRY_COMPARE(standin->requestCount(SubmitKey), 1);
        ctrl->updateTransList(); // after another change, a delete for one
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        const QString id = state->fileTransHistory.at(0).file_id;
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QList<int> statuses; // a read-back shows the list loading
        connect(state, &State::fileTransStatusChange, this, [&] { statuses.append(state->fileTransStatus()); });
        standin->release();
        QTRY_VERIFY(huds().join('|').contains("未能确认操作是否完成"));
        disconnect(state, &State::fileTransStatusChange, this, nullptr);
        QVERIFY(!statuses.contains(1));
        QCOMPARE(standin->requestCount(ListKey), 2);
        QCOMPARE(state->fileTransHistory.size(), 1);
        QCOMPARE(state->fileTransHistory.at(0).file_id, id);
        ctrl->translation(dir.filePath("doc.md"), "zh", "en", QString());
        QVERIFY(huds().last().startsWith("ask: 重复提交翻译任务"));
        Hud::instance()->cancelBtnTap(lastHudTag());
    }

    // The service lists the task only after the last read-back: the user is told that it is not
    // known whether it arrived, nothing sends it again unasked, and the list that shows the task
    // replaces the row.
    void uploadListedAfterTheReadBacks()
    {
        standin->script(SubmitKey, StandinReply::closeUnanswered().afterWorkDone());
        for (int i = 0; i <= FileTransCtrl::ReadBackTries; ++i)
            standin->script(ListKey, StandinReply::success(QJsonObject{{"file_list", QJsonArray()}}));
        const QString path = file("late.md", "# late");
        ctrl->translation(path, "zh", "en", QString());
        QTRY_COMPARE_WITH_TIMEOUT(state->fileTransHistory.size(), 1, 15000);
        const FileTaskRecord unknown = state->fileTransHistory.at(0);
        QCOMPARE(unknown.progressState, int(FileTaskStatus::UploadUnknown));
        QCOMPARE(huds().last(), QStringLiteral("warning: 未能确认服务器是否收到该文件 如果服务器已收到，该文件会出现在列表中"));
        QCOMPARE(standin->requestCount(ListKey), 1 + FileTransCtrl::ReadBackTries);
        // A drop and Retry both ask first; 取消 keeps the row.
        ctrl->translation(path, "zh", "en", QString());
        QCOMPARE(huds().last(), QStringLiteral("ask: 重复提交翻译任务，是否继续？ 翻译文件：late.md"));
        Hud::instance()->cancelBtnTap(lastHudTag());
        ctrl->retryUpload(unknown.file_id);
        QCOMPARE(huds().last(), QStringLiteral("ask: 重复提交翻译任务，是否继续？ 翻译文件：late.md"));
        Hud::instance()->cancelBtnTap(lastHudTag());
        QCOMPARE(state->fileTransHistory.size(), 1);

        ctrl->updateTransList();
        QTRY_VERIFY(!state->fileTransHistory.at(0).isFailedUpload());
        QCOMPARE(state->fileTransHistory.size(), 1);
        QCOMPARE(state->fileTransHistory.at(0).file_name, QStringLiteral("late.md"));
        ctrl->translation(path, "zh", "en", QString());
        QVERIFY(huds().last().startsWith("ask: 重复提交翻译任务"));
        Hud::instance()->cancelBtnTap(lastHudTag());
        QCOMPARE(standin->requestCount(SubmitKey), 1);
    }

    // Leaving the page right after sending releases the controller: an upload whose answer is lost
    // is still followed to its outcome, and back on the page a Retry is asked about. A sign-out
    // ends the following.
    void lostUploadIsFollowedOffThePage_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("page left") << false;
        QTest::newRow("signed out") << true;
    }
    void lostUploadIsFollowedOffThePage()
    {
        QFETCH(bool, signOut);
        standin->script(SubmitKey, StandinReply::closeUnanswered());
        ctrl->translation(file("away.md", "# away"), "zh", "en", QString());
        const QWeakPointer<FileTransCtrl> released = ctrl;
        ctrl.reset();
        if (signOut) {
            QTRY_COMPARE(standin->requestCount(ListKey), 1);
            User::instance()->clear();
            state->forgetAccountData();
            QTRY_VERIFY_WITH_TIMEOUT(released.isNull(), 10000);
            QCOMPARE(standin->requestCount(ListKey), 1);
            QVERIFY(state->fileTransHistory.isEmpty());
            QVERIFY(!huds().join('|').contains("未能确认服务器是否收到该文件"));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(state->fileTransHistory.size(), 1, 15000);
        QCOMPARE(state->fileTransHistory.at(0).progressState, int(FileTaskStatus::UploadUnknown));
        QCOMPARE(huds().last(), QStringLiteral("warning: 未能确认服务器是否收到该文件 如果服务器已收到，该文件会出现在列表中"));
        QTRY_VERIFY(released.isNull());

        ctrl.reset(new FileTransCtrl);
        ctrl->init();
        QTRY_COMPARE(standin->requestCount(ListKey), 2 + FileTransCtrl::ReadBackTries);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QCOMPARE(state->fileTransHistory.size(), 1);
        ctrl->retryUpload(state->fileTransHistory.at(0).file_id);
        QCOMPARE(huds().last(), QStringLiteral("ask: 重复提交翻译任务，是否继续？ 翻译文件：away.md"));
        Hud::instance()->sureBtnTap(lastHudTag());
        QTRY_COMPARE(standin->requestCount(SubmitKey), 2);
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        QVERIFY(!state->fileTransHistory.at(0).isFailedUpload());
    }

    // An upload's answer that comes after a list read has shown its task leaves one row for it,
    // whether the list was read on the same page or on the page opened again.
    void lateUploadAnswerOfAListedTask_data()
    {
        QTest::addColumn<bool>("pageLeft");
        QTest::newRow("same page") << false;
        QTest::newRow("page opened again") << true;
    }
    void lateUploadAnswerOfAListedTask()
    {
        QFETCH(bool, pageLeft);
        User::instance()->userName += QTest::currentDataTag(); // the stand-in keeps each row's tasks apart
        standin->script(SubmitKey, StandinReply::byDefault().heldBack());
        ScriptedFileDialogs dialogs;
        // The second file is sent once the first one's answer has been handled.
        dialogs.answerOpen({file("first.docx"), file("second.docx")});
        ctrl->transWithBrowser("zh", "en");
        QTRY_COMPARE(standin->requestCount(SubmitKey), 1);
        const QWeakPointer<FileTransCtrl> first = ctrl;
        if (pageLeft) {
            ctrl.reset(new FileTransCtrl);
            ctrl->init();
        } else {
            ctrl->updateTransList();
        }
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        const QString id = state->fileTransHistory.at(0).file_id;
        standin->release();
        QTRY_COMPARE(standin->requestCount(SubmitKey), 2);
        QTRY_VERIFY(state->fileTransHistory.at(0).file_name == QStringLiteral("second.docx"));
        QStringList ids;
        for (const FileTaskRecord& record : qAsConst(state->fileTransHistory))
            ids.append(record.file_id);
        QCOMPARE(ids.count(id), 1);
        QCOMPARE(ids.size(), 2);
        if (pageLeft)
            QTRY_VERIFY(first.isNull());
    }

    // No list is shown when the file is sent (the page's first read is on its way, or failed), and
    // the service holds an older task of the name: it cannot be told from the upload, whose answer
    // is lost. The outcome is unknown, said in those words; the row stays with its Retry, the name
    // stays a repetition, and a list of the older task alone never replaces the row.
    void olderTaskOfTheNameIsNotTheUpload_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("first read on its way") << false;
        QTest::newRow("first read failed") << true;
    }
    void olderTaskOfTheNameIsNotTheUpload()
    {
        QFETCH(bool, readFails);
        QJsonObject older = task("older", "completed", 100);
        older["file_name"] = "doc.md";
        const StandinReply olderList = StandinReply::success(QJsonObject{{"file_list", QJsonArray{older}}});
        standin->script(ListKey, readFails ? StandinReply::httpStatus(502) : olderList.heldBack());
        ctrl->updateTransList();
        QTRY_COMPARE(standin->requestCount(ListKey), 1);
        if (readFails)
            QTRY_COMPARE(state->fileTransStatus(), 0);
        standin->script(SubmitKey, StandinReply::closeUnanswered()); // the service never took it
        for (int i = 0; i <= FileTransCtrl::ReadBackTries + 1; ++i)
            standin->script(ListKey, olderList);
        const QString path = file("doc.md", "# doc");
        ctrl->translation(path, "zh", "en", QString());
        QTRY_COMPARE(standin->requestCount(SubmitKey), 1);
        if (!readFails)
            standin->release();
        QTRY_VERIFY_WITH_TIMEOUT(state->fileTransHistory.size() == 2 &&
                                     state->fileTransHistory.at(0).progressState == FileTaskStatus::UploadUnknown,
                                 15000);
        const QString unknown = "warning: 未能确认服务器是否收到该文件 如果服务器已收到，该文件会出现在列表中";
        QCOMPARE(huds().count(unknown), 1);
        QCOMPARE(state->fileTransHistory.at(0).localPath, path);
        QCOMPARE(state->fileTransHistory.at(1).file_id, QStringLiteral("older"));
        QCOMPARE(standin->requestCount(ListKey), 2 + FileTransCtrl::ReadBackTries);

        ctrl->updateTransList();
        QTRY_COMPARE(standin->requestCount(ListKey), 3 + FileTransCtrl::ReadBackTries);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QCOMPARE(state->fileTransHistory.size(), 2);
        QCOMPARE(state->fileTransHistory.at(0).progressState, int(FileTaskStatus::UploadUnknown));
        ctrl->translation(path, "zh", "en", QString());
        QCOMPARE(huds().last(), QStringLiteral("ask: 重复提交翻译任务，是否继续？ 翻译文件：doc.md"));
        Hud::instance()->cancelBtnTap(lastHudTag());
        QCOMPARE(huds().count(unknown), 1);
        QCOMPARE(standin->requestCount(SubmitKey), 1);
    }

    // A document of the same name from another folder, sent after the repeat question, leaves the
    // first one's unknown row, which goes only when its own file is sent again.
    void unknownRowGoesOnlyWithItsOwnFile()
    {
        loadList({});
        QVERIFY(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
        const QString first = file("a/doc.md", "# a");
        const QString second = file("b/doc.md", "# b");
        standin->script(SubmitKey, StandinReply::closeUnanswered());
        ctrl->translation(first, "zh", "en", QString());
        QTRY_VERIFY_WITH_TIMEOUT(!state->fileTransHistory.isEmpty(), 15000);
        const QString unknownId = state->fileTransHistory.at(0).file_id;
        QCOMPARE(state->fileTransHistory.at(0).progressState, int(FileTaskStatus::UploadUnknown));

        ctrl->translation(second, "zh", "en", QString());
        Hud::instance()->sureBtnTap(lastHudTag());
        QTRY_COMPARE(state->fileTransHistory.size(), 2);
        ctrl->updateTransList(); // lists the second one's task
        QTRY_COMPARE(standin->requestCount(ListKey), 3 + FileTransCtrl::ReadBackTries);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QCOMPARE(state->fileTransHistory.size(), 2);
        QCOMPARE(state->fileTransHistory.at(0).file_id, unknownId);
        QCOMPARE(state->fileTransHistory.at(0).localPath, first);
        QVERIFY(!state->fileTransHistory.at(1).isFailedUpload());

        ctrl->retryUpload(unknownId);
        QCOMPARE(huds().last(), QStringLiteral("ask: 重复提交翻译任务，是否继续？ 翻译文件：doc.md"));
        Hud::instance()->sureBtnTap(lastHudTag());
        QTRY_COMPARE(standin->requestCount(SubmitKey), 3);
        QTRY_COMPARE(state->fileTransHistory.size(), 2);
        for (const FileTaskRecord& record : qAsConst(state->fileTransHistory))
            QVERIFY(!record.isFailedUpload());
        QCOMPARE(QByteArray::fromBase64(standin->requests(SubmitKey).at(2).at("source.content_base64").toString().toLatin1()),
                 QByteArray("# a"));
    }

    // The page is left and opened again while a lost upload's list is read back, as the page does
    // it through Dispatch. Only the new page polls and shows the list: a task cancelled or deleted
    // there is not brought back by a read sent before, as running, failed or present, and a failing
    // task is said once.
    void pageOpenedAgainDuringTheReadBacks_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("stages");
        QByteArray running = "#stages preparing:0";
        for (int i = 1; i < 40; ++i)
            running += ",translating:" + QByteArray::number(i);
        QTest::newRow("cancel") << "cancel" << running;
        QTest::newRow("delete") << "delete" << running;
        QTest::newRow("failing task") << "fail" << QByteArray("#stages aborted:50:engine down");
    }
    void pageOpenedAgainDuringTheReadBacks()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, stages);
        ctrl.reset();
        Dispatch* dispatch = Dispatch::instance();
        dispatch->setControllerKind(Dispatch::Ctrl_FileTrans, Dispatch::kindOf(fileTransActions<FileTransCtrl>()));
        const auto page = [dispatch] { return dispatch->controller(Dispatch::Ctrl_FileTrans).staticCast<FileTransCtrl>(); };
        QVERIFY(dispatch->initController(Dispatch::Ctrl_FileTrans));
        setWindowActive(false); // checks only when a list comes, nothing polled before the page is left
        QTRY_COMPARE(state->fileTransStatus(), 0);
        dispatch->run(Dispatch::Ctrl_FileTrans, "translation", {file("task.md", stages), "zh", "en", ""});
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        const FileTaskRecord listed = state->fileTransHistory.at(0);
        QVERIFY(page()->pollSnapshot().contains(listed.file_id));
        standin->script(SubmitKey, StandinReply::closeUnanswered());
        standin->script(ListKey, StandinReply::byDefault().heldBack()); // the first read-back
        dispatch->run(Dispatch::Ctrl_FileTrans, "translation", {file("lost.md"), "zh", "en", ""});
        QTRY_COMPARE_WITH_TIMEOUT(standin->requestCount(ListKey), 2, 10000);

        QVERIFY(dispatch->releaseController(Dispatch::Ctrl_FileTrans));
        QVERIFY(dispatch->initController(Dispatch::Ctrl_FileTrans));
        setWindowActive(false);
        QTRY_COMPARE(standin->requestCount(ListKey), 3);
        QTRY_COMPARE(standin->requestCount(CheckKey), 1);
        const QVariantMap row{{"id", listed.file_id}, {"name", listed.file_name}, {"time", "10:00"},
                              {"cancel", action == "cancel"}};
        if (action == "fail") {
            QTRY_VERIFY(huds().contains("warning: 文件翻译失败 engine down"));
        } else {
            dispatch->run(Dispatch::Ctrl_FileTrans, "removeTransHistory", {row});
            if (action == "delete")
                Hud::instance()->sureBtnTap(lastHudTag());
            QTRY_COMPARE(standin->requestCount(RemoveKey), 1);
            QTRY_COMPARE(standin->requestCount(ListKey), 4);
            QTRY_VERIFY(rowOf(listed.file_id) < 0);
        }
        standin->release();

        // The read-backs end: the outcome is said on the new page.
        const QString unknown = "warning: 未能确认服务器是否收到该文件 如果服务器已收到，该文件会出现在列表中";
        QTRY_VERIFY_WITH_TIMEOUT(huds().contains(unknown), 20000);
        QCOMPARE(huds().count(unknown), 1);
        QCOMPARE(huds().count("warning: 文件翻译失败 engine down"), action == "fail" ? 1 : 0);
        QCOMPARE(huds().filter("文件翻译失败").size(), action == "fail" ? 1 : 0);
        if (action == "fail") {
            QCOMPARE(state->fileTransHistory.at(rowOf(listed.file_id)).progressState, -1);
            QVERIFY(!page()->pollSnapshot().contains(listed.file_id));
        } else {
            QCOMPARE(rowOf(listed.file_id), -1);
            QCOMPARE(standin->requestCount(CheckKey), 1);
        }
        QVERIFY(dispatch->releaseController(Dispatch::Ctrl_FileTrans));
    }

    void removal_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("delete asks") << false;
        QTest::newRow("cancel does not") << true;
    }
    void removal()
    {
        QFETCH(bool, cancel);
        ctrl->translation(file("gone.docx"), "zh", "en", QString());
        QTRY_COMPARE(state->fileTransHistory.size(), 1);
        const FileTaskRecord record = state->fileTransHistory.at(0);
        const QVariantMap args{{"id", record.file_id}, {"name", record.file_name}, {"time", "10:00"}, {"cancel", cancel}};
        ctrl->removeTransHistory(args);
        if (!cancel) {
            QCOMPARE(huds().last(), QStringLiteral("ask: 确认删除该文件吗？ 文件：gone.docx（10:00）\n删除后不可恢复"));
            QCOMPARE(standin->requestCount(RemoveKey), 0);
            Hud::instance()->sureBtnTap(lastHudTag());
        } else {
            QVERIFY(!ctrl->pollSnapshot().contains(record.file_id));
        }
        QCOMPARE(state->fileTransStatus(), 3);
        QTRY_COMPARE(standin->requestCount(ListKey), 1);
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QVERIFY(state->fileTransHistory.isEmpty());
        // Only a cancelled task's name may be sent again without the question.
        const int before = huds().size();
        ctrl->translation(dir.filePath("gone.docx"), "zh", "en", QString());
        QCOMPARE(huds().mid(before).join('|').contains("重复提交"), !cancel);
        QTRY_COMPARE(standin->requestCount(SubmitKey), cancel ? 2 : 1);
    }

    void downloadNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("target");
        QTest::newRow("typed with type") << "report.docx" << "docx" << "/d/a.docx" << "report_trans.docx" << "/d/a.docx";
        QTest::newRow("typed without") << "report.pdf" << "docx" << "/d/a" << "report.pdf_trans.docx" << "/d/a.docx";
        QTest::newRow("url form") << "x.txt" << "txt" << "file:///d/a" << "x_trans.txt" << "/d/a.txt";
        QTest::newRow("separators stripped") << "../../etc/passwd" << "txt" << "/d/a" << "....etcpasswd_trans.txt" << "/d/a.txt";
        QTest::newRow("only dots") << "../.." << "txt" << "/d/a" << "" << "/d/a.txt";
        QTest::newRow("control characters dropped") << QString::fromUtf8("re\0port\t\x7f\xc2\x85x.docx", 17) << "docx"
                                                    << "/d/a" << "reportx_trans.docx" << "/d/a.docx";
        QTest::newRow("only a NUL") << QString(QChar(0)) << "txt" << "/d/a" << "" << "/d/a.txt";
        QTest::newRow("bad type") << "a.docx" << "do/cx" << "/d/a" << "" << "";
        QTest::newRow("long type") << "a" << "abcdefghijk" << "/d/a" << "" << "";
    }
    void downloadNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, type);
        QFETCH(QString, chosen);
        QFETCH(QString, suggested);
        QFETCH(QString, target);
        QCOMPARE(FileTransCtrl::suggestedName(fileName, type), suggested);
        QCOMPARE(FileTransCtrl::downloadTarget(chosen, type), target);
    }

    // The client's sentence first, the server's text as its detail; one message, not two.
    void downloadOfATaskTheServerNoLongerHas()
    {
        ctrl->downloadTransHistory("nobody");
        QTRY_COMPARE(state->fileTransStatus(), 0);
        QCOMPARE(huds(), QStringList{"warning: 文件下载失败，请稍后重试 任务不存在"});
    }

    // The save dialog stays open past the time-out: the download that worked is not reported as
    // failed as well.
    void saveDialogOpenPastTheTimeout()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "200");
        QTemporaryDir out;
        const QString good = QString::fromLatin1(QByteArray("translated").toBase64());
        standin->script(LoadKey, StandinReply::success(QJsonObject{
                                     {"file_name", "report.docx"}, {"content_type", "docx"}, {"target_base64", good}}));
        ScriptedFileDialogs dialogs;
        dialogs.answerSave(out.filePath("a"), [] {
            QEventLoop dialog;
            QTimer::singleShot(600, &dialog, &QEventLoop::quit);
            dialog.exec();
        });
        ctrl->downloadTransHistory("t1");
        QTRY_COMPARE(dialogs.calls.size(), 1);
        QTRY_COMPARE(huds().size(), 1);
        QCOMPARE(huds(), QStringList{"info: 翻译文件保存成功 " + out.filePath("a.docx")});
    }

    // The disk is full: the old file stays whole and the user is told the save failed.
    void saveOntoAFullDiskKeepsTheOldFile()
    {
        QTemporaryDir out;
        const QString target = out.filePath("report_trans.txt");
        const QByteArray old(32, 'o');
        QVERIFY(WholeFile::replace(target, old));
        const QByteArray translated("a translated document, longer than the room left on the disk");
        standin->script(LoadKey, StandinReply::success(QJsonObject{
                                     {"file_name", "report.txt"}, {"content_type", "txt"},
                                     {"target_base64", QString::fromLatin1(translated.toBase64())}}));
        std::unique_ptr<FileSizeLimit> full;
        ScriptedFileDialogs dialogs;
        // The platform dialog asked whether to replace it; the disk fills meanwhile.
        dialogs.answerSave(target, [&full] { full.reset(new FileSizeLimit(16)); });
        ctrl->downloadTransHistory("t1");
        QTRY_COMPARE(huds().size(), 1);
        QVERIFY(full && full->isSet());
        full.reset();
        QCOMPARE(huds(), QStringList{"warning: 保存翻译文件失败"});
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report_trans.txt"});
    }

    // A download on its way when its account signs out shows nothing and writes nothing.
    void downloadAtSignOutIsDropped_data()
    {
        QTest::addColumn<bool>("whileSaving"); // signed out while the save dialog was open
        QTest::newRow("answered after the sign-out") << false;
        QTest::newRow("signed out in the save dialog") << true;
    }
    void downloadAtSignOutIsDropped()
    {
        QFETCH(bool, whileSaving);
        QTemporaryDir out;
        const QJsonObject payload{{"file_name", "report.txt"}, {"content_type", "txt"},
                                  {"target_base64", QString::fromLatin1(QByteArray("secret").toBase64())}};
        standin->script(LoadKey, whileSaving ? StandinReply::success(payload)
                                             : StandinReply::success(payload).heldBack());
        ScriptedFileDialogs dialogs;
        dialogs.answerSave(out.filePath("a.txt"), [] { User::instance()->clear(); });
        ctrl->downloadTransHistory("t1");
        if (whileSaving) {
            QTRY_COMPARE(dialogs.calls.size(), 1);
        } else {
            QTRY_COMPARE(standin->requestCount(LoadKey), 1);
            User::instance()->clear();
            standin->release();
        }
        QTRY_COMPARE(state->fileTransStatus(), 0);
        // The save dialog would be opened by the next turn of the loop.
        bool turned = false;
        QTimer::singleShot(0, this, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
        QCOMPARE(dialogs.calls.size(), whileSaving ? 1 : 0);
        QCOMPARE(huds(), QStringList());
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
    }

    void download_data()
    {
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QString>("chosenName");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("written");
        const QString good = QString::fromLatin1(QByteArray("translated\x00\x01", 12).toBase64());
        const auto payload = [](const QString& name, const QString& type, const QString& base64) {
            return QJsonObject{{"file_name", name}, {"content_type", type}, {"target_base64", base64}};
        };
        QTest::newRow("good") << payload("report.docx", "docx", good) << "a" << false << "info: 翻译文件保存成功" << QByteArray("translated\x00\x01", 12);
        QTest::newRow("existing target asked, replaced") << payload("report.docx", "docx", good) << "a" << true << "ask: 文件已存在，是否替换？" << QByteArray("translated\x00\x01", 12);
        QTest::newRow("empty payload") << payload("r.docx", "docx", "") << "a" << false << "warning: 保存翻译文件失败" << QByteArray();
        QTest::newRow("invalid payload") << payload("r.docx", "docx", "no*base64") << "a" << false << "warning: 保存翻译文件失败" << QByteArray();
        QTest::newRow("unpadded payload") << payload("r.docx", "docx", "QQ") << "a" << false << "warning: 保存翻译文件失败" << QByteArray();
        QTest::newRow("bad type") << payload("r.docx", "../x", good) << "a" << false << "warning: 保存翻译文件失败" << QByteArray();
        QTest::newRow("empty name") << payload("/", "docx", good) << "a" << false << "warning: 保存翻译文件失败" << QByteArray();
    }
    void download()
    {
        QFETCH(QJsonObject, payload);
        QFETCH(QString, chosenName);
        QFETCH(bool, existing);
        QFETCH(QString, shown);
        QFETCH(QByteArray, written);
        QTemporaryDir out;
        QuickStorage::instance()->setValue("fileTrans_download_dir", out.path());
        const QString type = payload.value("content_type").toString();
        const QString target = out.filePath(chosenName + "." + type);
        if (existing)
            QVERIFY(QFile(target).open(QIODevice::WriteOnly));
        ScriptedFileDialogs dialogs;
        dialogs.answerSave(out.filePath(chosenName));
        standin->script(LoadKey, StandinReply::success(payload));
        ctrl->downloadTransHistory("t1");
        QCOMPARE(state->fileTransStatus(), 2);
        QTRY_COMPARE(huds().size(), 1);
        QCOMPARE(huds().at(0).section(' ', 0, 1), shown);
        QCOMPARE(state->fileTransStatus(), 0);
        if (existing) {
            QCOMPARE(QFileInfo(target).size(), 0); // untouched until the answer
            Hud::instance()->sureBtnTap(lastHudTag());
            QCOMPARE(huds().last(), "info: 翻译文件保存成功 " + target);
        }
        if (written.isEmpty()) {
            QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
            return;
        }
        QCOMPARE(dialogs.calls.at(0).caption, QStringLiteral("保存翻译文件"));
        QCOMPARE(dialogs.calls.at(0).path, out.path() + "/report_trans.docx");
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), written);
    }

    // A question about the account's documents still open at sign-out is taken off the screen: the
    // next account never sees it, and its "yes", tapped however late, does nothing.
    void questionGoesWithItsLogin_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("delete") << "确认删除该文件吗？";
        QTest::newRow("a second task") << "重复提交翻译任务，是否继续？";
        QTest::newRow("replacing a saved file") << "文件已存在，是否替换？";
    }
    void questionGoesWithItsLogin()
    {
        QFETCH(QString, question);
        QTemporaryDir out;
        const QString target = out.filePath("a.docx");
        ScriptedFileDialogs dialogs;
        if (question == "文件已存在，是否替换？") {
            QVERIFY(QFile(target).open(QIODevice::WriteOnly));
            dialogs.answerSave(out.filePath("a"));
            const QString base64 = QString::fromLatin1(QByteArray("translated").toBase64());
            standin->script(LoadKey, StandinReply::success(QJsonObject{
                                         {"file_name", "r.docx"}, {"content_type", "docx"}, {"target_base64", base64}}));
            ctrl->downloadTransHistory("t1");
        } else {
            ctrl->translation(file("gone.docx"), "zh", "en", QString());
            QTRY_COMPARE(state->fileTransHistory.size(), 1);
            const FileTaskRecord record = state->fileTransHistory.at(0);
            if (question == "确认删除该文件吗？")
                ctrl->removeTransHistory(
                    {{"id", record.file_id}, {"name", record.file_name}, {"time", "10:00"}, {"cancel", false}});
            else
                ctrl->translation(dir.filePath("gone.docx"), "zh", "en", QString());
        }
        QTRY_VERIFY(huds().join('|').contains("ask: " + question));
        const int asked = lastHudTag();
        User::instance()->clear();
        QVERIFY(!huds().join('|').contains(question));
        Hud::instance()->sureBtnTap(asked);
        QCOMPARE(standin->requestCount(RemoveKey), 0);
        QCOMPARE(standin->requestCount(SubmitKey), question == "文件已存在，是否替换？" ? 0 : 1);
        QCOMPARE(QFileInfo(target).size(), 0);
        QCOMPARE(huds(), QStringList());
    }
};

PARLAVINE_TEST_MAIN(TestFileTransCtrl)
#include "tst_FileTransCtrl.moc"
