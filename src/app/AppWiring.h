#pragma once

#include <QMap>
#include <QString>

class QMenu;
class QObject;
class QQmlEngine;
class QTranslator;

// Puts the pieces together the one way the program, the tests and the benchmark share.
namespace AppWiring {

// Registers every feature's action table with Dispatch (the shell's id 0 included) and the
// hooks through which shared code reaches the shell and telemetry. Runs after the State,
// Dispatch and GlobalCtrl singletons exist and before any QML engine.
void wire();

// What the QML documents find on `engine`: the table model types, "$state", "$dispatch",
// "$iconfont", "$mainfont" (the application font's family when empty) and the image provider.
// Returns the icon font's family.
QString setUpEngine(QQmlEngine& engine, const QString& mainFont = QString());

// The interface language ("zh", "zh-Hant", "en"): installs its catalogue into `translator`, which
// must outlive what is drawn with it, and tells State. False when the catalogue does not load.
bool applyLanguage(QTranslator& translator, const QString& language);

// The tray menu (no parent: the caller keeps it); its actions are children of `actionParent`.
// The quick-translation entries are handed to the hotkey controller, which keeps them in step.
QMenu* createTrayMenu(QObject* actionParent);

// The "translate this file" entry's name in every interface language, by desktop-entry locale
// ("" for the default, English), whatever the system's language is when they are written.
QMap<QString, QString> fileActionNames();

} // namespace AppWiring
