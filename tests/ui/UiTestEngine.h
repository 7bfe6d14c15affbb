#pragma once

#include "core/AppResources.h"
#include "app/AppWiring.h"
#include "core/Hud.h"
#include "core/State.h"
#include "core/User.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <utility>

// The QML context start-up gives the documents, for the UI tests: the program's engine set-up
// on an engine, and every warning of the process collected.
//
// The engine goes only once the parts it is still building are complete. Qt keeps a control's
// content begun before the control completes (a menu's, as its items arrive) in one table for the
// whole process, under the control's address, until the control completes. An engine gone in
// between leaves it there, and a control of a later engine at that address completes it with the
// dead engine: a crash in a later test. A part cut off anyway (its window deleted, or its loader
// turned off, while it was built) fails the test that owns the engine.
class UiTestEngine
{
    // Declared before the engine, so that it goes after it and hears what the engine says as it goes.
    struct Listening
    {
        Listening() { s_previous = qInstallMessageHandler(collect); }
        ~Listening()
        {
            qInstallMessageHandler(s_previous);
            if (!s_cutOff.isEmpty())
                QTest::qFail(qPrintable(QStringLiteral("The engine went with parts still being built: %1")
                                            .arg(std::exchange(s_cutOff, QString()))),
                             __FILE__, __LINE__);
        }
    } m_listening;

public:
    UiTestEngine()
    {
        initResources();
        // the offscreen platform has no OpenGL: windows render with the software scene graph
        static const bool software = QGuiApplication::platformName() == QLatin1String("offscreen");
        if (software && QQuickWindow::sceneGraphBackend().isEmpty())
            QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        iconFamily = AppWiring::setUpEngine(engine);
        s_warnings = &warnings;
    }

    ~UiTestEngine()
    {
        s_warnings = nullptr;
        finishBuilding();
    }

    // Completes the parts the engine is still building, without the event loop (nothing else the
    // test left behind runs meanwhile). Call it before deleting a window of the engine yourself.
    void finishBuilding()
    {
        QQmlIncubationController* building = engine.incubationController();
        QElapsedTimer waited;
        waited.start();
        while (building && building->incubatingObjectCount() > 0 && waited.elapsed() < FinishBuildingMs)
            building->incubateFor(50);
    }

    QQmlApplicationEngine engine;
    QString iconFamily;
    QStringList warnings;

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // the offscreen platform cannot raise windows; that says nothing about the documents
        const bool platformLimit = message.startsWith(QLatin1String("This plugin does not support"));
        if (type != QtDebugMsg && type != QtInfoMsg && s_warnings && !platformLimit)
            s_warnings->append(message);
        if (message.contains(QLatin1String("in the process of being created at engine destruction")))
            s_cutOff = message;
        s_previous(type, context, message);
    }

    static constexpr int FinishBuildingMs = 60000;
    static inline QStringList* s_warnings = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    static inline QString s_cutOff;
};

// Settings and the database stay inside the test's own folders.
inline void isolateUserFolders(const QTemporaryDir& dir)
{
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
}

// A signed-in user, for pages that load their server lists only when someone is logged in.
inline void signInTestUser()
{
    User* user = User::instance();
    user->userName = QStringLiteral("tester");
    user->userId = QStringLiteral("u-1");
    user->clientKey = QStringLiteral("desktop-test");
    user->session = QStringLiteral("session-1");
    user->profileLoaded = true;
}

// Signed in as the stand-in's "ann" with the session it keeps live after every reset, as if she had
// just logged in and the login controller were gone again.
inline void signInAnn()
{
    User* user = User::instance();
    user->userName = QStringLiteral("ann");
    user->userId = QStringLiteral("10001");
    user->clientKey = QStringLiteral("desktop-test");
    user->session = QStringLiteral("standin-remembered");
    user->userLoginType = 0;
    user->profileLoaded = true;
}

// Shows the documents in `language` ("en", "zh", "zh-Hant"), set as the program sets it, and colour
// theme `theme` (0 light, 1 dark); the translator must outlive the windows drawn with it.
inline bool useLanguageAndTheme(QTranslator& translator, const QString& language, int theme)
{
    if (!AppWiring::applyLanguage(translator, language))
        return false;
    State::instance()->setThemeColor(theme);
    // The program sets its language before anything speaks; a message an earlier test raised
    // would show in the pictures, worded in the language of its time.
    const QVariantList dialogs = State::instance()->windowHud();
    for (const QVariant& dialog : dialogs)
        Hud::instance()->cancelBtnTap(dialog.toMap().value("tag").toInt());
    return true;
}
