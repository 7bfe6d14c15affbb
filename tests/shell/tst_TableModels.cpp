#include "core/Dispatch.h"
#include "core/State.h"
#include "shell/FileTransTableModel.h"
#include "shell/TermDetailTableModel.h"
#include "shell/TermRepoTableModel.h"
#include "shell/TermSentDetailTableModel.h"
#include "shell/TermSentRepoTableModel.h"
#include "shell/TextTransTableModel.h"
#include "shell/UserBillTableModel.h"

#include <QDateTime>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include "TestMain.h"

#include <QtTest>

#include <memory>

namespace {

QVariant roleValue(const QAbstractItemModel& model, int row, const QByteArray& name)
{
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

// The twin repository kinds: where their State values live and which models show them.
struct RepoKind
{
    QVariantMap& (State::*map)();
    void (State::*mapAnnounced)(int);
    QString& (State::*searchText)();
    void (State::*searchAnnounced)();
    QString& (State::*curId)();
    int& (State::*page)();
    void (State::*detailAnnounced)(int);
    std::function<QAbstractItemModel*()> listModel;
    std::function<QAbstractItemModel*()> detailModel;
    QString trailEntry;
    QString prefix; // of the State properties QML writes
};

RepoKind termKind()
{
    return {&State::termRepoMapRef,      &State::termRepoListChange,   &State::termRepoSearchTextRef,
            &State::termRepoSearchTextChange, &State::termRepoCurIdRef, &State::termRepoSentPageRef,
            &State::termRepoDetailChange, [] { return new TermRepoTableModel; },
            [] { return new TermDetailTableModel; }, "Term_updateRepoSentences", "termRepo"};
}

RepoKind termSentKind()
{
    return {&State::termSentRepoMapRef,      &State::termSentRepoListChange,   &State::termSentRepoSearchTextRef,
            &State::termSentRepoSearchTextChange, &State::termSentRepoCurIdRef, &State::termSentRepoSentPageRef,
            &State::termSentRepoDetailChange, [] { return new TermSentRepoTableModel; },
            [] { return new TermSentDetailTableModel; }, "TermSent_updateRepoSentences", "termSentRepo"};
}

QVariantMap repo(const QString& name, const QString& created)
{
    return {{"name", name}, {"createTime", quint32(QDateTime::fromString(created, "yyyy-MM-dd HH:mm:ss").toSecsSinceEpoch())}};
}

QVariantList entries(const QString& prefix, int count)
{
    QVariantList page;
    for (int i = 0; i < count; ++i)
        page << QVariantMap{{"id", prefix + QString::number(i)}, {"source", prefix + "-s"}, {"target", prefix + "-t"}};
    return page;
}

QStringList names(const QAbstractItemModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << roleValue(model, row, "repoName").toString();
    return result;
}

} // namespace

Q_DECLARE_METATYPE(RepoKind)

class TestTableModels : public QObject
{
    Q_OBJECT
private:
    void repoKinds()
    {
        QTest::addColumn<RepoKind>("kind");
        QTest::newRow("term") << termKind();
        QTest::newRow("memory") << termSentKind();
    }

private slots:
    void textHistoryRowsAndRoles()
    {
        State* state = State::instance();
        state->setLanguage("zh");
        state->setTextTransLangData({{"en", QVariantMap{{"name", "英语"}, {"enName", "English"}}},
                                     {"zh", QVariantMap{{"name", "中文"}, {"enName", "Chinese"}}}});
        state->textTransHistory = {QVariantMap{{"id", 7}, {"text", "a\nb"}, {"sourceLang", "chinese"},
                                               {"targetLang", "english"}, {"type", "image"}},
                                   QVariantMap{{"id", 8}, {"text", "c"}, {"sourceLang", "klingon"},
                                               {"targetLang", "english"}}};
        TextTransTableModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        QCOMPARE(roleValue(model, 0, "itemId"), QVariant("7"));
        QCOMPARE(roleValue(model, 0, "display"), QVariant("a b"));
        QCOMPARE(roleValue(model, 0, "switchPairText"), QVariant("中文→英语"));
        QCOMPARE(roleValue(model, 0, "imageIcon"), QVariant(true));
        QCOMPARE(roleValue(model, 1, "sourceType"), QVariant("auto"));
        QCOMPARE(roleValue(model, 1, "targetType"), QVariant("en"));
        QCOMPARE(roleValue(model, 1, "switchPairText"), QVariant("→英语"));
        state->setLanguage("en");
        QCOMPARE(roleValue(model, 1, "switchPairText"), QVariant("Klingon→English"));

        state->textTransHistory.prepend(QVariantMap{{"id", 6}, {"text", "new"}});
        emit state->textTransHistoryChange(0);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(roleValue(model, 0, "display"), QVariant("new"));
        QCOMPARE(roleValue(model, 3, "display"), QVariant());
        state->textTransHistory.clear();
        state->setLanguage("zh");
    }

    void documentTasks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("logo");
        QTest::newRow("docx") << "docx" << "doc";
        QTest::newRow("xlsx") << "xlsx" << "excel";
        QTest::newRow("png") << "png" << "image";
        QTest::newRow("PDF is not pdf") << "PDF" << "txt";
        QTest::newRow("xml") << "xml" << "txt";
    }

    void documentTasks()
    {
        QFETCH(QString, type);
        QFETCH(QString, logo);
        State* state = State::instance();
        state->fileTransLangDataRef() = {{"en", QVariantMap{{"name", "英语"}, {"enName", "English"}}}};
        FileTaskRecord task("f1", "a." + type);
        task.fileType = type;
        task.source_lang = "xx";
        task.target_lang = "en";
        task.progress = 40;
        state->fileTransHistory = {task};
        FileTransTableModel model;
        QCOMPARE(roleValue(model, 0, "logo"), QVariant(logo));
        QCOMPARE(roleValue(model, 0, "fileId"), QVariant("f1"));
        QCOMPARE(roleValue(model, 0, "source"), QVariant("→英语"));
        QCOMPARE(roleValue(model, 0, "progressNum"), QVariant(40));
        QCOMPARE(roleValue(model, 0, "charCount"), QVariant(0));
        state->fileTransHistory.first().char_count = -3; // as the server sent it: unknown
        emit state->fileTransHistoryChange(0);
        QCOMPARE(roleValue(model, 0, "charCount"), QVariant());

        state->fileTransHistory.prepend(FileTaskRecord("f0", "b.txt"));
        emit state->fileTransHistoryChange(0);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(roleValue(model, 0, "fileId"), QVariant("f0"));
        state->fileTransHistory.clear();
    }

    // A change is told as what it is, so that a view keeps its place and its selection: never a
    // layout change or a reset.
    void changesAreToldAsTheyAre_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after"); // id:progress
        QTest::addColumn<QStringList>("told");
        QTest::newRow("progress") << QStringList{"a:1", "b:1", "c:1"} << QStringList{"a:1", "b:2", "c:1"}
                                  << QStringList{"changed 1"};
        QTest::newRow("new on top") << QStringList{"a:1", "b:1"} << QStringList{"n:0", "a:1", "b:1"}
                                    << QStringList{"inserted 0-0"};
        QTest::newRow("one gone") << QStringList{"a:1", "b:1", "c:1"} << QStringList{"a:1", "c:1"}
                                  << QStringList{"removed 1-1"};
        QTest::newRow("gone and moved on") << QStringList{"a:1", "b:1", "c:1"} << QStringList{"a:2", "c:1"}
                                           << QStringList{"removed 1-1", "changed 0"};
        QTest::newRow("all new") << QStringList{"a:1", "b:1"} << QStringList{"x:1", "y:1", "z:1"}
                                 << QStringList{"removed 0-1", "inserted 0-2"};
        QTest::newRow("nothing") << QStringList{"a:1"} << QStringList{"a:1"} << QStringList();
    }
    void changesAreToldAsTheyAre()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, told);
        State* state = State::instance();
        const auto fill = [state](const QStringList& tasks) {
            state->fileTransHistory.clear();
            for (const QString& task : tasks) {
                FileTaskRecord record(task.section(':', 0, 0), "a.txt");
                record.progress = task.section(':', 1).toInt();
                state->fileTransHistory.append(record);
            }
            emit state->fileTransHistoryChange(0);
        };
        fill(before);
        FileTransTableModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList seen;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { seen << QStringLiteral("inserted %1-%2").arg(first).arg(last); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex&, int first, int last) { seen << QStringLiteral("removed %1-%2").arg(first).arg(last); });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex& from, const QModelIndex&) { seen << QStringLiteral("changed %1").arg(from.row()); });
        connect(&model, &QAbstractItemModel::layoutChanged, this, [&] { seen << QStringLiteral("redrawn whole"); });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { seen << QStringLiteral("redrawn whole"); });
        fill(after);
        QCOMPARE(seen, told);
        for (int row = 0; row < after.size(); ++row) {
            QCOMPARE(roleValue(model, row, "fileId").toString(), after.at(row).section(':', 0, 0));
            QCOMPARE(roleValue(model, row, "progressNum").toInt(), after.at(row).section(':', 1).toInt());
        }
        state->fileTransHistory.clear();
    }

    void billCostsReadAsMoney()
    {
        State* state = State::instance();
        state->userBillHistory = {QVariantMap{{"time", QDate(2024, 3, 5)}, {"cost", 1234567.0}},
                                  QVariantMap{{"time", QDate(2024, 3, 6)}, {"cost", 12.5}}};
        UserBillTableModel model;
        QCOMPARE(roleValue(model, 0, "costTime"), QVariant("2024-03-05"));
        QCOMPARE(roleValue(model, 0, "costValue"), QVariant("1234567.00元"));
        QCOMPARE(roleValue(model, 1, "costValue"), QVariant("12.50元"));
        state->userBillHistory.clear();
        emit state->userBillHistoryChange(0);
        QCOMPARE(model.rowCount(), 0);
    }

    void repositoryPages_data() { repoKinds(); }

    void repositoryPages()
    {
        QFETCH(RepoKind, kind);
        State* state = State::instance();
        QVariantList page;
        for (int i = 0; i < 4; ++i)
            page << QVariantMap{{"id", 10 + i}, {"source", QString("s%1").arg(i)}, {"target", QString("t%1").arg(i)}};
        (state->*kind.map)() = {{"r1", QVariantMap{{"sentences", QVariantMap{{"2", page}}}}}};
        (state->*kind.curId)() = "r1";
        (state->*kind.page)() = 2;
        std::unique_ptr<QAbstractItemModel> model(kind.detailModel());
        QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);

        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(roleValue(*model, 3, "sentIndex"), QVariant(103));
        QCOMPARE(roleValue(*model, 3, "sentId"), QVariant("13"));
        QCOMPARE(roleValue(*model, 3, "targetText"), QVariant("t3"));

        (state->*kind.curId)() = "gone";
        emit(state->*kind.detailAnnounced)(0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model->rowCount(), 0);
        (state->*kind.map)().clear();
        (state->*kind.curId)().clear();
    }

    // QML switches the page or the repository before the entries for it are read, and a reload
    // of the list replaces the records: the rows shown, and the entry an action takes, follow at
    // once, never leaving the rows of what was shown before (or rows that read as nothing).
    void repositoryPagesFollowTheSwitch_data() { repoKinds(); }

    void repositoryPagesFollowTheSwitch()
    {
        QFETCH(RepoKind, kind);
        State* state = State::instance();
        const auto write = [&](const char* name, const QVariant& value) {
            QVERIFY(state->setProperty(qPrintable(kind.prefix + name), value));
        };
        (state->*kind.map)() = {{"r1", QVariantMap{{"sentences", QVariantMap{{"0", entries("A", 3)}, {"1", entries("B", 2)}}}}},
                                {"r2", QVariantMap{{"sentences", QVariantMap()}}}};
        (state->*kind.curId)() = "r1";
        (state->*kind.page)() = 0;
        std::unique_ptr<QAbstractItemModel> owner(kind.detailModel());
        auto* model = static_cast<RepoDetailTableModel*>(owner.get());
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->entryAt(2).value("sentId"), QVariant("A2"));

        write("SentPage", 1);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->entryAt(1), QVariantMap({{"sentId", "B1"}, {"sourceText", "B-s"}, {"targetText", "B-t"}}));
        QCOMPARE(roleValue(*model, 1, "sentIndex"), QVariant(51));
        QVERIFY(model->entryAt(2).isEmpty());

        write("SentPage", 2);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(model->entryAt(0).isEmpty());

        write("SentPage", 0);
        write("CurId", "r2");
        QCOMPARE(model->rowCount(), 0);

        // The list read again: the records come back without entries.
        write("CurId", "r1");
        QCOMPARE(model->rowCount(), 3);
        QVariantMap reloaded = (state->*kind.map)();
        reloaded.insert("r1", QVariantMap{{"sentences", QVariantMap()}});
        write("Map", reloaded);
        QCOMPARE(model->rowCount(), 0);
        (state->*kind.map)().clear();
        (state->*kind.curId)().clear();
    }

    void repositoryLists_data() { repoKinds(); }

    void repositoryLists()
    {
        QFETCH(RepoKind, kind);
        State* state = State::instance();
        std::unique_ptr<QAbstractItemModel> model(kind.listModel());
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVariantMap& map = (state->*kind.map)();
        const auto announce = [&] { emit(state->*kind.mapAnnounced)(0); };

        map = {{"a", repo("ABC", "2024-01-03 10:00:00")},
               {"b", repo("abc notes", "2024-01-01 10:00:00")},
               {"c", repo("later", "2024-01-03 10:00:00")}};
        announce();
        QCOMPARE(names(*model), QStringList({"abc notes", "ABC", "later"}));
        // The first load selects the oldest repository and asks for its entries.
        QCOMPARE((state->*kind.curId)(), QString("b"));
        QCOMPARE(Dispatch::instance()->recentActions().last(), kind.trailEntry);
        QCOMPARE(roleValue(*model, 2, "index"), QVariant(2));
        QCOMPARE(roleValue(*model, 2, "repoId"), QVariant("c"));

        (state->*kind.searchText)() = "abc";
        emit(state->*kind.searchAnnounced)();
        QCOMPARE(names(*model), QStringList({"abc notes"}));

        // A reload while searching shows the new repository that matches.
        map.insert("d", repo("abc more", "2024-01-05 10:00:00"));
        announce();
        QCOMPARE(names(*model), QStringList({"abc notes", "abc more"}));

        (state->*kind.searchText)().clear();
        emit(state->*kind.searchAnnounced)();
        QCOMPARE(model->rowCount(), 4);

        // The last repository deleted disappears.
        map.clear();
        announce();
        QCOMPARE(model->rowCount(), 0);
        (state->*kind.curId)().clear();
    }
};

PARLAVINE_TEST_MAIN(TestTableModels)
#include "tst_TableModels.moc"
