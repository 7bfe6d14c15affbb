#include "LabelChecks.h"
#include "StandinFixture.h"
#include "StandinRoutes.h"
#include "TestMain.h"
#include "UiClick.h"
#include "UiTestEngine.h"

#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

// The memory window driven like a user would, on a real X server (PARLAVINE_TEST_NEEDS_DISPLAY):
// choosing a repository, paging, adding, editing, deleting and copying entries. Both windows are
// also drawn to PARLAVINE_SCREENSHOT_DIR (or a temporary folder) for a person to look at.
namespace {

QJsonObject repo(const QString& name, int entries, const QString& created)
{
    QJsonArray pairs;
    for (int i = 0; i < entries; ++i)
        pairs.append(QJsonArray{QStringLiteral("source %1").arg(i), QStringLiteral("target  %1").arg(i)});
    return {{"user_id", "u-1"}, {"name", name}, {"src_lang", "english"}, {"tgt_lang", "chinese"},
            {"reversible", true}, {"create_time", created}, {"entries", pairs}};
}

QQuickItem* visualChild(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = visualChild(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class TestTermPages : public QObject
{
    Q_OBJECT
    StandinFixture m_standin;
    QTemporaryDir m_home;
    QString m_outDir;
    State* m_state = nullptr;

    QQuickItem* item(QQuickWindow* window, const QString& name) const
    {
        return visualChild(window->contentItem(), name);
    }

    void click(QQuickWindow* window, QQuickItem* target)
    {
        QVERIFY(UiClick::click(window, target));
    }

    // A text of an entry row; rows are made anew whenever the page is re-read.
    QString entryText(QQuickWindow* window, const QString& id, const QString& which) const
    {
        QQuickItem* text = visualChild(item(window, "entryRow_" + id), which);
        return text ? text->property("text").toString() : QString();
    }

    // The page shown, once it is on screen; null when it could not be made or shown.
    QQuickWindow* open(UiTestEngine& ui, const QString& document)
    {
        QQmlComponent component(&ui.engine, QUrl(document));
        auto* window = qobject_cast<QQuickWindow*>(component.create());
        if (!window) {
            qWarning() << component.errors();
            return nullptr;
        }
        window->show();
        if (QTest::qWaitForWindowExposed(window))
            return window;
        delete window;
        return nullptr;
    }

    // The memory window, once its first page is read, scrolled to its end and entry 5049 (row 48)
    // selected there; row stays null, and no window is left, when that failed.
    void openNearTheEnd(UiTestEngine& ui, QQuickWindow*& window, QQuickItem*& row)
    {
        window = open(ui, "qrc:/ui/pages/termSentence/TermSentPage.qml");
        QVERIFY(window);
        openedNearTheEnd(window, row);
        if (!row) {
            delete window;
            window = nullptr;
        }
    }

    void openedNearTheEnd(QQuickWindow* window, QQuickItem*& row)
    {
        QQuickItem* entries = item(window, "entryList");
        QTRY_COMPARE_WITH_TIMEOUT(entries->property("count").toInt(), 50, 30000);
        QTRY_COMPARE(m_state->retcode(), 900);
        QMetaObject::invokeMethod(entries, "positionViewAtEnd");
        QQuickItem* shown = nullptr;
        QTRY_VERIFY((shown = item(window, "entryRow_5049")) && shown->isVisible());
        click(window, shown);
        QTRY_COMPARE(m_state->termSentRepoSentIndex(), 48);
        row = shown;
    }

    // The row is laid out wholly inside the list's viewport.
    bool rowInView(QQuickWindow* window, QQuickItem* list, const QString& name) const
    {
        QQuickItem* row = item(window, name);
        if (!row || !row->isVisible())
            return false;
        const qreal top = row->mapToItem(list, QPointF(0, 0)).y();
        return top >= -0.5 && top + row->height() <= list->height() + 0.5;
    }

    // The entry pop-up's text areas, filled, then "确定".
    void fillEntryPop(QQuickWindow* window, const QString& name, const QString& source, const QString& target)
    {
        QObject* popup = nullptr;
        QTRY_VERIFY((popup = window->findChild<QObject*>(name)));
        popup->property("sourceArea").value<QObject*>()->setProperty("text", source);
        popup->property("targetArea").value<QObject*>()->setProperty("text", target);
        QMetaObject::invokeMethod(popup, "submit");
    }

private slots:
    void initTestCase()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "30000"); // a loaded machine answers late
        QVERIFY(m_home.isValid());
        isolateUserFolders(m_home);
        const QString wanted = qEnvironmentVariable("PARLAVINE_SCREENSHOT_DIR");
        m_outDir = wanted.isEmpty() ? m_home.filePath("shots") : wanted;
        QVERIFY(QDir().mkpath(m_outDir));
        signInTestUser();
        m_state = State::instance();
        m_state->setTextTransLangData({{"auto", QVariantMap{{"name", "自动选择"}, {"prio", 3}}},
                                       {"en", QVariantMap{{"name", "英语"}, {"enName", "English"}, {"prio", 1}}},
                                       {"zh", QVariantMap{{"name", "中文"}, {"enName", "Chinese"}, {"prio", 2}}}});
    }

    void init()
    {
        m_standin.reset();
        const QJsonArray seeded{repo("Contracts", 60, "2024-01-01 10:00:00.0"), repo("Patents", 2, "2024-02-01 10:00:00.0")};
        for (const StandinRoute& route : StandinRoutes::repositories({{"tm", seeded}, {"term", seeded}}))
            m_standin->addRoute(route);
    }

    void cleanup() { m_standin.verify(); }

    void memoryWindow()
    {
        UiTestEngine ui;
        QQuickWindow* window = open(ui, "qrc:/ui/pages/termSentence/TermSentPage.qml");
        QVERIFY(window);
        QQuickItem* entries = item(window, "entryList");
        // The first load goes through the repository list and then the entries: a busy machine
        // may take longer than the default wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_state->termSentRepoCurId(), QString("1001"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(entries->property("count").toInt(), 50, 30000);

        // Another repository, then back; its second page.
        QQuickItem* second = nullptr;
        QTRY_VERIFY((second = item(window, "repoRow_1002")));
        click(window, second);
        QTRY_COMPARE(entries->property("count").toInt(), 2);
        click(window, item(window, "repoRow_1001"));
        QTRY_COMPARE(entries->property("count").toInt(), 50);
        QMetaObject::invokeMethod(item(window, "pager"), "updatePage", Q_ARG(QVariant, 1));
        QTRY_COMPARE(entries->property("count").toInt(), 10);
        QCOMPARE(m_state->termSentRepoSentPage(), 1);
        QCOMPARE(m_state->termSentRepoCurId(), QString("1001"));

        // Copy the source of the first row of the page.
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = item(window, "entryRow_5051")));
        click(window, row);
        QTRY_COMPARE(m_state->termSentRepoSentIndex(), 0);
        click(window, item(window, "copySourceBtn"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString("source 50"));

        // Visible spaces.
        click(window, item(window, "showSpacesBtn"));
        QTRY_COMPARE(entryText(window, "5051", "entryTarget"), QString("译文：target··50"));

        // Edit the selected entry in place.
        click(window, item(window, "editEntryBtn"));
        fillEntryPop(window, "termSentAddSentPop", "edited source", "edited target");
        QTRY_COMPARE(m_standin->requestCount("/api/memory/updateTmSent"), 1);
        QCOMPARE(m_standin->requests("/api/memory/updateTmSent").first().at("value.id").toString(), QString("5051"));
        QTRY_COMPARE(entryText(window, "5051", "entrySource"), QString("原文：edited·source"));

        // A save that fails keeps the pop-up open with what was typed and says so inside it;
        // saving again once the service answers adds the entry and the shown page is loaded again.
        // A change is sent once: the answered failure is not tried again.
        m_standin->script("/api/memory/addTmSent", StandinReply::failure("busy", QString(), 500));
        click(window, item(window, "addEntryBtn"));
        fillEntryPop(window, "termSentAddSentPop", "added", "neu");
        QObject* pop = window->findChild<QObject*>("termSentAddSentPop");
        QTRY_COMPARE(pop->property("failure").toString(), QString("服务器异常，请稍后重试"));
        QVERIFY(pop->property("opened").toBool());
        QCOMPARE(pop->property("sourceArea").value<QObject*>()->property("text").toString(), QString("added"));
        QMetaObject::invokeMethod(pop, "submit");
        QTRY_COMPARE(entries->property("count").toInt(), 11);
        QTRY_VERIFY(!window->findChild<QObject*>("termSentAddSentPop"));

        // Delete the selected entry after confirming.
        click(window, item(window, "deleteEntryBtn"));
        QObject* question = nullptr;
        QTRY_VERIFY((question = window->findChild<QObject*>("questionWindow")));
        QMetaObject::invokeMethod(question, "callSure");
        QTRY_COMPARE(m_standin->requestCount("/api/memory/deleteTmSent"), 1);
        QTRY_COMPARE(entries->property("count").toInt(), 10);

        QVERIFY(window->grabWindow().save(QDir(m_outDir).filePath("termSent-zh-light.png")));
        delete window;
        QVERIFY(m_state->termSentRepoMap().isEmpty());
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // Deleting a row keeps the list where the user scrolled it, and the selection goes with the
    // row: nothing out of view can be copied.
    void deleteKeepsThePlace()
    {
        UiTestEngine ui;
        QQuickWindow* window = nullptr;
        QQuickItem* row = nullptr;
        openNearTheEnd(ui, window, row);
        if (!row)
            return;
        QQuickItem* entries = item(window, "entryList");
        const qreal scrolled = entries->property("contentY").toReal();
        const qreal rowHeight = row->height(); // the row goes with the delete
        QVERIFY(scrolled > 0);
        click(window, item(window, "deleteEntryBtn"));
        QObject* question = nullptr;
        QTRY_VERIFY((question = window->findChild<QObject*>("questionWindow")));
        QMetaObject::invokeMethod(question, "callSure");
        QTRY_COMPARE(entries->property("count").toInt(), 49);
        QCOMPARE(m_state->termSentRepoSentIndex(), -1);
        QVERIFY(!item(window, "copySourceBtn")->property("enable").toBool());
        QVERIFY(entries->property("contentY").toReal() > scrolled - rowHeight - 1);
        delete window;
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // A re-read keeps the selection on its entry and brings it into view; a window opened again
    // starts without a selection, with nothing to copy, edit, delete or step from.
    void selectionAcrossReadsAndReopening()
    {
        UiTestEngine ui;
        QQuickWindow* window = nullptr;
        QQuickItem* row = nullptr;
        openNearTheEnd(ui, window, row);
        if (!row)
            return;
        QQuickItem* entries = item(window, "entryList");

        // Scrolled away, then an entry added: the shown page is read again.
        QMetaObject::invokeMethod(entries, "positionViewAtBeginning");
        click(window, item(window, "addEntryBtn"));
        fillEntryPop(window, "termSentAddSentPop", "added", "neu");
        QTRY_COMPARE(m_standin->requestCount("/api/memory/findTmSentByRepoIdByPage"), 2);
        QTRY_COMPARE(m_state->retcode(), 900);
        QTRY_VERIFY(!window->findChild<QObject*>("termSentAddSentPop"));
        QCOMPARE(m_state->termSentRepoSentIndex(), 48);
        QTRY_VERIFY(rowInView(window, entries, "entryRow_5049"));
        delete window;

        window = open(ui, "qrc:/ui/pages/termSentence/TermSentPage.qml");
        QVERIFY(window);
        QCOMPARE(m_state->termSentRepoSentIndex(), -1);
        entries = item(window, "entryList");
        QTRY_COMPARE_WITH_TIMEOUT(entries->property("count").toInt(), 50, 30000);
        QTRY_COMPARE(m_state->retcode(), 900);
        QCOMPARE(m_state->termSentRepoSentIndex(), -1);
        for (const char* action : {"deleteEntryBtn", "editEntryBtn", "copySourceBtn", "previousEntryBtn", "nextEntryBtn"})
            QVERIFY2(!item(window, action)->property("enable").toBool(), action);
        delete window;
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // A repository list that could not be read says so where the list would be, never "暂无例句库".
    void listFailureShown()
    {
        m_standin->script("/api/memory/findTmRepoByUserIdByPage", StandinReply::failure("Busy", "服务繁忙", 400));
        UiTestEngine ui;
        QQuickWindow* window = open(ui, "qrc:/ui/pages/termSentence/TermSentPage.qml");
        QVERIFY(window);
        QQuickItem* failure = item(window, "repoListFailure");
        QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 30000);
        QCOMPARE(failure->property("text").toString(), QString("例句库列表读取失败：服务繁忙"));
        QVERIFY(!item(window, "repoEmpty")->isVisible());
        delete window;
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // A page whose read fails: the rows shown, the row selected and the entry deleted are one
    // list, and the question names that entry. A repository whose entries never came says the
    // read failed instead of looking empty, and offers nothing to act on.
    void failedReadActsOnRowsShown()
    {
        UiTestEngine ui;
        QQuickWindow* window = open(ui, "qrc:/ui/pages/termSentence/TermSentPage.qml");
        QVERIFY(window);
        QQuickItem* entries = item(window, "entryList");
        QQuickItem* pager = item(window, "pager");
        QQuickItem* failure = item(window, "entryFailure");
        QTRY_COMPARE_WITH_TIMEOUT(entries->property("count").toInt(), 50, 30000);
        const QString reads = "/api/memory/findTmSentByRepoIdByPage";
        const auto showPage = [&](int page, int rows) {
            QMetaObject::invokeMethod(pager, "updatePage", Q_ARG(QVariant, page));
            QTRY_COMPARE(entries->property("count").toInt(), rows);
        };
        showPage(1, 10);
        showPage(0, 50);
        QTRY_COMPARE(m_state->retcode(), 900);

        m_standin->script(reads, StandinReply::failure("Busy", "服务繁忙", 400));
        showPage(1, 10);
        QTRY_VERIFY(failure->isVisible());
        QCOMPARE(failure->property("text").toString(), QString("例句读取失败：服务繁忙"));
        QVERIFY(!item(window, "entryRow_5004"));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = item(window, "entryRow_5054")));
        click(window, row);
        QTRY_COMPARE(m_state->termSentRepoSentIndex(), 3);
        click(window, item(window, "deleteEntryBtn"));
        QObject* question = nullptr;
        QTRY_VERIFY((question = window->findChild<QObject*>("questionWindow")));
        QVERIFY(question->property("message").toString().startsWith("原文：source 53\n译文：target  53\n"));
        QMetaObject::invokeMethod(question, "callSure");
        QTRY_COMPARE(m_standin->requestCount("/api/memory/deleteTmSent"), 1);
        QCOMPARE(m_standin->requests("/api/memory/deleteTmSent").first().at("value.id").toString(), QString("5054"));
        QTRY_COMPARE(entries->property("count").toInt(), 9);

        m_standin->script(reads, StandinReply::failure("Busy", "服务繁忙", 400));
        click(window, item(window, "repoRow_1002"));
        QTRY_COMPARE(m_state->termSentRepoCurId(), QString("1002"));
        QTRY_COMPARE(m_state->retcode(), 900);
        QCOMPARE(entries->property("count").toInt(), 0);
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(!item(window, "entryEmpty")->isVisible());
        QVERIFY(!item(window, "repoCount")->isVisible());
        for (const char* action : {"deleteEntryBtn", "editEntryBtn", "copySourceBtn"})
            QVERIFY2(!item(window, action)->property("enable").toBool(), action);
        QVERIFY(window->grabWindow().save(QDir(m_outDir).filePath("termSent-entries-failed.png")));

        delete window;
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    void screenshots_data()
    {
        LabelChecks::languageThemeRows();
    }

    // Both windows in each language and theme, with an entry pop-up of the memory side and the
    // new-repository pop-up of the term side open; no label cut, no faint text.
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(int, theme);
        QTranslator translator;
        QVERIFY(useLanguageAndTheme(translator, language, theme));
        m_state->setLanguage(language);
        const QString suffix = QStringLiteral("-%1-%2").arg(language, theme ? "dark" : "light");
        // the entries and repository names are the user's
        const auto foreign = [](const QString& text) {
            return text.contains(QStringLiteral("source ")) || text.contains(QStringLiteral("target "))
                || text == QStringLiteral("Contracts") || text == QStringLiteral("Patents");
        };
        QStringList findings;
        UiTestEngine ui;
        for (const QString& name : {QStringLiteral("termSentence/TermSentPage"), QStringLiteral("term/TermPage")}) {
            QQuickWindow* window = open(ui, "qrc:/ui/pages/" + name + ".qml");
            QVERIFY(window);
            QTRY_COMPARE(item(window, "entryList")->property("count").toInt(), 50);
            const QString picture = name.section('/', 1) + suffix;
            findings << LabelChecks::findings(window, ui.iconFamily, foreign).replaceInStrings(QRegularExpression("^"), picture + ": ");
            QVERIFY(window->grabWindow().save(QDir(m_outDir).filePath(picture + ".png")));
            if (language == "en")
                QCOMPARE(window->title(), QString(name.startsWith("term/") ? "Term base" : "Sentence base"));
            // the entry actions keep to one row
            QCOMPARE(item(window, "editEntryBtn")->y(), item(window, "addEntryBtn")->y());
            click(window, item(window, "addEntryBtn"));
            QObject* popup = nullptr;
            QTRY_VERIFY((popup = window->findChild<QObject*>(name.startsWith("term/") ? "termAddPairPop" : "termSentAddSentPop")));
            QTRY_VERIFY(popup->property("opened").toBool());
            const QString popPicture = name.section('/', 1) + "-pop" + suffix;
            findings << LabelChecks::findings(window, ui.iconFamily, foreign).replaceInStrings(QRegularExpression("^"), popPicture + ": ");
            QVERIFY(window->grabWindow().save(QDir(m_outDir).filePath(popPicture + ".png")));
            delete window;
        }
        QCoreApplication::removeTranslator(&translator);
        m_state->setLanguage("zh");
        m_state->setThemeColor(0);
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));
    }
};

PARLAVINE_TEST_MAIN(TestTermPages)
#include "tst_TermPages.moc"
