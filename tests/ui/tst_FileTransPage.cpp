#include "StandinFixture.h"
#include "TestMain.h"
#include "UiTestEngine.h"

#include "core/Dispatch.h"
#include "core/Hud.h"
#include "shell/GlobalCtrl.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The document page's hand-over pop-up: documents handed over in a row are offered one after
// another, none dropped; a failed upload's row offers a retry.
class TestFileTransPage : public QObject
{
    Q_OBJECT
    StandinFixture m_standin;
    QTemporaryDir m_files;

    // Rows are laid out by a list view: they are found through the visual tree only.
    static QQuickItem* findNamed(QQuickItem* under, const QString& prefix)
    {
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName().startsWith(prefix))
                return child;
            if (QQuickItem* found = findNamed(child, prefix))
                return found;
        }
        return nullptr;
    }

    QString file(const QString& name)
    {
        QFile out(m_files.filePath(name));
        out.open(QIODevice::WriteOnly);
        out.write("text");
        return out.fileName();
    }

private slots:
    void initTestCase()
    {
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "30000"); // a loaded machine answers late
        QVERIFY(m_files.isValid());
        signInTestUser();
    }

    void init() { m_standin.reset(); }
    void cleanup() { m_standin.verify(); }

    // The page in a window, once its task list is in: nothing of its start is left in flight.
    QObject* openPage(UiTestEngine& ui)
    {
        QQmlComponent component(&ui.engine);
        component.setData("import QtQuick 2.14\nimport QtQuick.Window 2.14\n"
                          "Window { width: 1000; height: 700; visible: true\n"
                          "    Loader { anchors.fill: parent; source: \"qrc:/ui/pages/fileTrans/FileTransPage.qml\" } }",
                          QUrl());
        QObject* window = component.create();
        if (!window) {
            qWarning() << component.errorString();
            return nullptr;
        }
        const QString list = StandinRoute::imtKey("auto_translation_file", "list");
        if (!QTest::qWaitFor([&] { return m_standin->requestCount(list) == 1 && State::instance()->fileTransStatus() == 0; }))
            qWarning("the task list did not come");
        return window;
    }

    void handOversAreOfferedInTurn()
    {
        UiTestEngine ui;
        const std::unique_ptr<QObject> window(openPage(ui));
        QVERIFY(window);
        QObject* pop = window->findChild<QObject*>("fileQuickTransPop");
        QVERIFY(pop);

        GlobalCtrl* shell = GlobalCtrl::instance();
        const QStringList paths{file("one.docx"), file("two.txt"), file("three.md")};
        for (const QString& path : paths) {
            if (shell->handOverFile(path))
                shell->openPendingFile();
        }
        for (const QString& path : paths) {
            QTRY_COMPARE(pop->property("file").toMap().value("path").toString(), path);
            QTRY_VERIFY(pop->property("opened").toBool());
            QMetaObject::invokeMethod(pop, "close");
        }
        QTRY_VERIFY(!pop->property("visible").toBool());
        QTest::qWait(100);
        QVERIFY(State::instance()->quickTransfileData().value("path").toString().isEmpty());
        QVERIFY(!pop->property("visible").toBool());
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // However the refusal of a handed-over file is closed, the next hand-over is offered.
    void refusedHandOverLetsTheNextIn_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("sure");
        QTest::newRow("unknown type, OK") << false << true;
        QTest::newRow("unknown type, close or Escape") << false << false;
        QTest::newRow("folder, close or Escape") << true << false;
    }
    void refusedHandOverLetsTheNextIn()
    {
        QFETCH(bool, folder);
        QFETCH(bool, sure);
        UiTestEngine ui;
        const std::unique_ptr<QObject> window(openPage(ui));
        QVERIFY(window);
        QObject* pop = window->findChild<QObject*>("fileQuickTransPop");
        QVERIFY(pop);
        QString refused = file("evil.exe");
        if (folder) {
            refused = m_files.filePath("folder.docx");
            QVERIFY(QDir().mkpath(refused));
        }
        GlobalCtrl* shell = GlobalCtrl::instance();
        QVERIFY(shell->handOverFile(refused));
        shell->openPendingFile();
        const QVariantMap warning = State::instance()->windowHud().last().toMap();
        QCOMPARE(warning.value("title").toString(), QString(folder ? "不能翻译文件夹" : "文件翻译不支持该类型"));
        // What the dialog's × and Escape send is the cancel answer.
        if (sure)
            Hud::instance()->sureBtnTap(warning.value("tag").toInt());
        else
            Hud::instance()->cancelBtnTap(warning.value("tag").toInt());

        const QString plain = file("plain.txt");
        if (shell->handOverFile(plain))
            shell->openPendingFile();
        QTRY_VERIFY(pop->property("opened").toBool());
        QCOMPARE(pop->property("file").toMap().value("path").toString(), plain);
        QMetaObject::invokeMethod(pop, "close");
        QTRY_VERIFY(State::instance()->quickTransfileData().value("path").toString().isEmpty());
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }

    // A stage this client does not know yet is a running task: it says so and offers Cancel.
    void unknownStageIsRunning()
    {
        const QString list = StandinRoute::imtKey("auto_translation_file", "list");
        m_standin->script(list, StandinReply::success(QJsonObject{{"file_list", QJsonArray{QJsonObject{
            {"file_id", "new-stage"}, {"file_name", "a.docx"}, {"source_type", "docx"}, {"source_lang", "zh"},
            {"target_lang", "en"}, {"progress", 30}, {"trans_status", "quality_check"}, {"error_message", ""},
            {"create_time", "2026-12-10 10:00:00.5"}}}}}));
        // Checked once at load; a later round finds the same stage.
        const QString check = StandinRoute::imtKey("auto_translation_file", "check");
        for (int i = 0; i < 60; ++i)
            m_standin->script(check, StandinReply::success(QJsonObject{{"file_id", "new-stage"}, {"progress", 30},
                                                                       {"trans_status", "quality_check"}, {"error_message", ""}}));
        UiTestEngine ui;
        const std::unique_ptr<QObject> window(openPage(ui));
        QVERIFY(window);
        QQuickItem* content = qobject_cast<QQuickWindow*>(window.get())->contentItem();
        QQuickItem* cancel = nullptr;
        QTRY_VERIFY((cancel = findNamed(content, "fileTransCancel_new-stage")));
        QVERIFY(cancel->isVisible());
        QVERIFY(!findNamed(content, "fileTransDelete_new-stage")->isVisible());
        QCOMPARE(findNamed(content, "fileTransStatus_new-stage")->property("text").toString(), QString("处理中"));
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
        State::instance()->fileTransHistory.clear(); // the next page starts without it
        emit State::instance()->fileTransHistoryChange(0);
    }

    // A failed upload's row offers a retry, which sends the document again.
    void failedUploadRowRetries()
    {
        UiTestEngine ui;
        const std::unique_ptr<QObject> window(openPage(ui));
        QVERIFY(window);
        const QString submit = StandinRoute::imtKey("auto_translation_file", "submit");
        m_standin->script(submit, StandinReply::raw("<h1>503 Service Unavailable</h1>", "text/html", 503));
        Dispatch::instance()->run(Dispatch::Ctrl_FileTrans, "translation", {file("again.txt"), "zh", "en", ""});
        QQuickItem* retry = nullptr;
        QTRY_VERIFY((retry = findNamed(qobject_cast<QQuickWindow*>(window.get())->contentItem(), "fileTransRetry_")));
        QVERIFY(retry->isVisible());
        QMetaObject::invokeMethod(retry, "clicked");
        QTRY_COMPARE(m_standin->requestCount(submit), 2);
        QCOMPARE(m_standin->requests(submit).at(1).at("source.name").toString(), QString("again.txt"));
        QTRY_COMPARE(State::instance()->fileTransHistory.value(0).progressState, 100);
        QCOMPARE(State::instance()->fileTransHistory.size(), 1);
        for (const QVariant& hud : State::instance()->windowHud()) // the failure's toast
            Hud::instance()->sureBtnTap(hud.toMap().value("tag").toInt());
        QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
    }
};

PARLAVINE_TEST_MAIN(TestFileTransPage)
#include "tst_FileTransPage.moc"
