#include "app/AppWiring.h"

#include "account/AccountRoutes.h"
#include "account/UserInfoCtrl.h"
#include "account/UserLoginCtrl.h"
#include "core/Dispatch.h"
#include "core/Log.h"
#include "core/State.h"
#include "filetrans/FileTransCtrl.h"
#include "filetrans/FileTransRoutes.h"
#include "network/RequestService.h"
#include "quicktrans/CopyTransCtrl.h"
#include "quicktrans/HotkeyCtrl.h"
#include "quicktrans/QuickTransRoutes.h"
#include "quicktrans/ScreenshotTransCtrl.h"
#include "shell/GlobalCtrl.h"
#include "shell/GlobalRoutes.h"
#include "shell/ImageProvider.h"
#include "shell/TableModels.h"
#include "term/TermCtrl.h"
#include "term/TermRoutes.h"
#include "term/TermSentCtrl.h"
#include "texttrans/TextTransCtrl.h"
#include "texttrans/TextTransRoutes.h"
#include "update/VexilService.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTranslator>

namespace AppWiring {

namespace {

void registerRoutes(Dispatch& dispatch)
{
    dispatch.setGlobalRoutes([]() -> QObject* { return GlobalCtrl::instance(); },
                             Dispatch::actionsOf(globalActions<GlobalCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_UserLogin, Dispatch::kindOf(userLoginActions<UserLoginCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_TextTrans, Dispatch::kindOf(textTransActions<TextTransCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_FileTrans, Dispatch::kindOf(fileTransActions<FileTransCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_UserInfo, Dispatch::kindOf(userInfoActions<UserInfoCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_TermSent, Dispatch::kindOf(repoActions<TermSentCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_Term, Dispatch::kindOf(repoActions<TermCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_CopyTrans, Dispatch::kindOf(copyTransActions<CopyTransCtrl>()));
    dispatch.setControllerKind(Dispatch::Ctrl_ScreenshotTrans,
                               Dispatch::kindOf(screenshotTransActions<ScreenshotTransCtrl>()));
}

// Telemetry may be gone already when a late reply fails at exit.
void reportError(const QString& what, const QString& detail)
{
    if (VexilService* vexil = VexilService::instance())
        vexil->reportError(what, detail);
}

void reportPageView(const QString& page)
{
    if (VexilService* vexil = VexilService::instance())
        vexil->reportPv(page);
}

void copyText(const QString& text, const QString& window)
{
    if (GlobalCtrl* global = GlobalCtrl::instance())
        global->copyText(text, window);
}

// Offers the address for copying when no browser opens.
void openUrl(const QString& url)
{
    if (GlobalCtrl* global = GlobalCtrl::instance())
        global->openWebUrl(url, true);
}

// Step 14 of start-up.
QString loadIconFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/iconfont.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        log(QStringLiteral("load fontfail!!: %1"), QString::number(id));
        return QStringLiteral("parlavineicon");
    }
    log(QStringLiteral("load font: %1"), families.first());
    return families.first();
}

} // namespace

void wire()
{
    registerRoutes(*Dispatch::instance());
    RequestService::setHooks({reportError, openUrl, &UserLoginCtrl::endExpiredSession});
    TextTransCtrl::setHooks({copyText, reportPageView});
}

QString setUpEngine(QQmlEngine& engine, const QString& mainFont)
{
    static const bool modelsRegistered = (registerTableModels(), true);
    Q_UNUSED(modelsRegistered)
    const QString iconFont = loadIconFont();
    QQmlContext* context = engine.rootContext();
    context->setContextProperty(QStringLiteral("$iconfont"), iconFont);
    context->setContextProperty(QStringLiteral("$state"), State::instance());
    context->setContextProperty(QStringLiteral("$dispatch"), Dispatch::instance());
    context->setContextProperty(QStringLiteral("$mainfont"),
                                mainFont.isEmpty() ? QGuiApplication::font().family() : mainFont);
    engine.addImageProvider(QLatin1String(ImageProvider::ProviderId), new ImageProvider);
    return iconFont;
}

bool applyLanguage(QTranslator& translator, const QString& language)
{
    const bool loaded = translator.load(language + QStringLiteral(".qm"), QStringLiteral(":/translations"));
    if (loaded)
        QCoreApplication::installTranslator(&translator);
    State* state = State::instance();
    state->setLanguage(language);
    state->translateDefaultLanguageTables();
    return loaded;
}

QMenu* createTrayMenu(QObject* actionParent)
{
    GlobalCtrl* global = GlobalCtrl::instance();
    auto* menu = new QMenu;
    auto addEntry = [&](const char* text, bool enabled, void (GlobalCtrl::*slot)()) {
        auto* action = new QAction(QCoreApplication::translate("AppWiring", text), actionParent);
        action->setEnabled(enabled);
        menu->addAction(action);
        if (slot)
            QObject::connect(action, &QAction::triggered, global, slot);
        return action;
    };
    addEntry(QT_TRANSLATE_NOOP("AppWiring", "打开主窗口"), true, &GlobalCtrl::systemTrayShow);
    addEntry(QT_TRANSLATE_NOOP("AppWiring", "打开迷你窗口"), true, &GlobalCtrl::systemTrayMiniShow);
    menu->addSeparator();
    QAction* select = addEntry(QT_TRANSLATE_NOOP("AppWiring", "划词翻译"), false, &GlobalCtrl::systemTrayCopyTrans);
    select->setCheckable(true);
    QAction* cc = addEntry(QT_TRANSLATE_NOOP("AppWiring", "快速复制翻译"), false, &GlobalCtrl::systemTrayCCCopyTrans);
    cc->setCheckable(true);
    menu->addSeparator();
    QAction* screenshot =
        addEntry(QT_TRANSLATE_NOOP("AppWiring", "截图翻译"), false, &GlobalCtrl::systemTrayScreenshotTrans);
    menu->addSeparator();
    addEntry(QT_TRANSLATE_NOOP("AppWiring", "设置"), true, &GlobalCtrl::systemTrayOpenSetting);
    menu->addSeparator();
    QObject::connect(addEntry(QT_TRANSLATE_NOOP("AppWiring", "退出"), true, nullptr), &QAction::triggered, qApp,
                     &QCoreApplication::quit);
    global->hotkeys()->setTrayActions(select, cc, screenshot);
    return menu;
}

QMap<QString, QString> fileActionNames()
{
    const char* source = QT_TRANSLATE_NOOP("AppWiring", "使用Parlavine翻译该文件");
    // The source language's catalogue translates nothing: its entries show the source text.
    const QList<QPair<QString, QString>> catalogues{
        {QString(), "en"}, {"en", "en"}, {"zh", "zh"}, {"zh_TW", "zh-Hant"}, {"zh_HK", "zh-Hant"}};
    QMap<QString, QString> names;
    for (const auto& [locale, language] : catalogues) {
        QTranslator translator;
        QString name;
        if (translator.load(language + QStringLiteral(".qm"), QStringLiteral(":/translations")))
            name = translator.translate("AppWiring", source);
        names.insert(locale, name.isEmpty() ? QString::fromUtf8(source) : name);
    }
    return names;
}

} // namespace AppWiring
