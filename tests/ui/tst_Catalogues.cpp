#include "app/AppWiring.h"
#include "core/AppResources.h"
#include "core/State.h"

#include "TestMain.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <memory>

// The message catalogues the resources carry, complete for what the sources show.
class TestCatalogues : public QObject
{
    Q_OBJECT
private slots:
    void translates_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en page title") << "en" << "MainPage" << "文本翻译" << "Text translation";
        QTest::newRow("en hud default") << "en" << "QObject" << "好的" << "OK";
        QTest::newRow("zh-Hant, Taiwan phrase") << "zh-Hant" << "SettingMain" << "设置" << "設定";
        QTest::newRow("zh shows the source") << "zh" << "SettingMain" << "设置" << "";
    }

    void translates()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        initResources();
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(language)));
        QCOMPARE(translator.translate(context.toUtf8(), source.toUtf8()), expected);
    }

    // WindowState finds a window by its title: the window's own qsTr() and WindowState's tr()
    // must read the same in every language.
    void windowTitlesMatch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("title");
        for (const char* language : {"en", "zh-Hant", "zh"}) {
            QTest::addRow("%s capture", language) << language << "ScreenshotTransWindow" << "截屏";
            QTest::addRow("%s screenshot detail", language) << language << "ScreenshotDetailWindow" << "截图翻译";
        }
    }

    void windowTitlesMatch()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, title);
        initResources();
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(language)));
        QCOMPARE(translator.translate(context.toUtf8(), title.toUtf8()),
                 translator.translate("WindowState", title.toUtf8()));
    }

    // Every message of a catalogue has its text; the failure names each missing one.
    void cataloguesAreFinished_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("zh-Hant") << "zh-Hant";
    }

    void cataloguesAreFinished()
    {
        QFETCH(QString, language);
        QStringList unfinished;
        for (const Message& message : messages(catalogue(language))) {
            if (!message.finished)
                unfinished << message.context + ": " + message.source;
        }
        QVERIFY2(unfinished.isEmpty(), qPrintable("Messages without a translation in " + language + ".ts:\n"
                                                  + unfinished.join('\n')));
    }

    // What the sources pass through translation today is in the catalogues (a message added since
    // scripts/update-translations last ran is in none).
    void cataloguesHoldEveryMessage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString lupdate = QStandardPaths::findExecutable("lupdate");
        QVERIFY2(!lupdate.isEmpty(), "lupdate is missing (scripts/deps.txt)");
        QProcess extract;
        extract.setWorkingDirectory(PARLAVINE_SOURCE_DIR);
        extract.start(lupdate, {"-silent", "-no-obsolete", "-locations", "none", "-extensions", "cpp,h,qml",
                                "-source-language", "zh_CN", "-target-language", "en", "src", "-ts",
                                dir.filePath("current.ts")});
        QVERIFY(extract.waitForFinished(60000));
        QCOMPARE(extract.exitCode(), 0);
        const QList<Message> current = messages(dir.filePath("current.ts"));
        QVERIFY(!current.isEmpty());
        for (const QString language : {"en", "zh-Hant"}) {
            QSet<QString> known;
            for (const Message& message : messages(catalogue(language)))
                known << message.context + ": " + message.source;
            QStringList missing;
            for (const Message& message : current) {
                if (!known.contains(message.context + ": " + message.source))
                    missing << message.context + ": " + message.source;
            }
            QVERIFY2(missing.isEmpty(), qPrintable("Messages missing from " + language
                                                   + ".ts (run scripts/update-translations):\n" + missing.join('\n')));
        }
    }

    // Chinese text in the sources goes through the catalogues: a literal of ours shown as written
    // reads Simplified Chinese in every interface language.
    void chineseOnlyThroughTranslation()
    {
        // Font families looked up among the installed ones, and each interface language named in
        // itself in the language choice.
        static const QStringList shownAsWritten{"微软雅黑", "华文细黑", "黑体", "简体中文", "繁體中文"};
        QStringList found;
        QDirIterator files(PARLAVINE_SOURCE_DIR "/src", {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const Literal& literal : untranslatedChinese(QString::fromUtf8(file.readAll()))) {
                if (!shownAsWritten.contains(literal.text))
                    found << QStringLiteral("%1:%2: \"%3\"")
                                 .arg(QDir(PARLAVINE_SOURCE_DIR).relativeFilePath(path))
                                 .arg(literal.line)
                                 .arg(literal.text);
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable("Chinese shown without tr()/qsTr():\n" + found.join('\n')));
    }

    // The scanner above: what counts as passing through translation.
    void untranslatedChineseIsFound_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("found");
        const QStringList none;
        QTest::newRow("tr") << "a = tr(\"中文\");" << none;
        QTest::newRow("class tr, split") << "a = State::tr(\n    \"中文\");" << none;
        QTest::newRow("qsTr, single quotes") << "text: qsTr('中文')" << none;
        QTest::newRow("noop with context") << "QT_TRANSLATE_NOOP(\"Ctx\", \"中文\")" << none;
        QTest::newRow("comments") << "// \"中文\"\n/* \"英语\" */ x = 1;" << none;
        QTest::newRow("quote in a char") << "c = '\"'; d = \"ok\";" << none;
        QTest::newRow("literal") << "a = QStringLiteral(\"中文\");" << QStringList{"1:中文"};
        QTest::newRow("qml plain") << "Text {\n  text: \"翻译环境\"\n}" << QStringList{"2:翻译环境"};
        QTest::newRow("arg of a tr") << "tr(\"%1\").arg(\"中文\")" << QStringList{"1:中文"};
        QTest::newRow("escaped quote") << "a = \"x\\\"中\";" << QStringList{"1:x\\\"中"};
    }

    void untranslatedChineseIsFound()
    {
        QFETCH(QString, code);
        QStringList found;
        for (const Literal& literal : untranslatedChinese(code))
            found << QStringLiteral("%1:%2").arg(literal.line).arg(literal.text);
        QTEST(found, "found");
    }

    // The tray menu, the built-in language names and the desktop's file action in each language.
    void shellTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("tray");
        QTest::addColumn<QString>("english");
        QTest::newRow("en") << "en"
                            << QStringList{"Open main window", "Open mini window", "Selection translation",
                                           "Quick copy translation", "Screenshot translation", "Settings", "Quit"}
                            << "English";
        QTest::newRow("zh-Hant") << "zh-Hant"
                                 << QStringList{"開啟主視窗", "開啟迷你視窗", "劃詞翻譯", "快速複製翻譯", "截圖翻譯",
                                                "設定", "退出"}
                                 << "英語";
        QTest::newRow("zh") << "zh"
                            << QStringList{"打开主窗口", "打开迷你窗口", "划词翻译", "快速复制翻译", "截图翻译",
                                           "设置", "退出"}
                            << "英语";
    }

    void shellTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(AppWiring::applyLanguage(translator, language));
        QObject actionOwner;
        const std::unique_ptr<QMenu> menu(AppWiring::createTrayMenu(&actionOwner));
        QStringList tray;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                tray << action->text();
        }
        const QVariantMap english = State::instance()->textTransLangData().value("en").toMap();
        QCoreApplication::removeTranslator(&translator);
        QTEST(tray, "tray");
        QTEST(english.value("name").toString(), "english");
        QCOMPARE(english.value("enName").toString(), QString("English"));

        // Written once for the desktop to choose from, whatever the interface language is now.
        const QMap<QString, QString> fileAction = AppWiring::fileActionNames();
        QCOMPARE(fileAction.value(""), QString("Use Parlavine translate"));
        QCOMPARE(fileAction.value("en"), QString("Use Parlavine translate"));
        QCOMPARE(fileAction.value("zh"), QString("使用Parlavine翻译该文件"));
        QCOMPARE(fileAction.value("zh_TW"), QString("使用Parlavine翻譯該檔案"));
        QCOMPARE(fileAction.value("zh_HK"), QString("使用Parlavine翻譯該檔案"));
    }

private:
    struct Message
    {
        QString context;
        QString source;
        bool finished;
    };

    struct Literal
    {
        int line;
        QString text;
    };

    static QString catalogue(const QString& language)
    {
        return QStringLiteral(PARLAVINE_SOURCE_DIR "/src/translations/%1.ts").arg(language);
    }

    static QList<Message> messages(const QString& path)
    {
        QFile ts(path);
        if (!ts.open(QIODevice::ReadOnly))
            return {};
        QXmlStreamReader xml(&ts);
        QList<Message> found;
        QString context;
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool open = xml.attributes().value("type") == QLatin1String("unfinished");
                found.append({context, source, !open && !xml.readElementText().isEmpty()});
            }
        }
        return xml.hasError() ? QList<Message>() : found;
    }

    // The string literals holding Han characters that no translation call takes, comments left
    // out. A literal counts as translated when it is the text argument of tr(), qsTr(),
    // QT_TR_NOOP(), or of translate(), qsTranslate() and QT_TRANSLATE_NOOP() after their context.
    static QList<Literal> untranslatedChinese(const QString& code)
    {
        static const QRegularExpression translating(
            R"((\b(tr|qsTr|QT_TR_NOOP)\s*\(|\b(translate|qsTranslate|QT_TRANSLATE_NOOP)\s*\(\s*\x01\s*,)\s*$)");
        QList<Literal> found;
        QString before; // the code so far without comments, each literal as \x01
        int line = 1;
        for (int i = 0; i < code.size(); ++i) {
            const QChar c = code.at(i);
            if (c == '\n')
                ++line;
            if (code.midRef(i, 2) == QLatin1String("//")) {
                while (i + 1 < code.size() && code.at(i + 1) != '\n')
                    ++i;
            } else if (code.midRef(i, 2) == QLatin1String("/*")) {
                const int end = code.indexOf(QLatin1String("*/"), i + 2);
                line += code.midRef(i, (end < 0 ? code.size() : end) - i).count('\n');
                i = end < 0 ? code.size() : end + 1;
            } else if (c == '"' || c == '\'') {
                int end = i + 1;
                while (end < code.size() && code.at(end) != c && code.at(end) != '\n')
                    end += code.at(end) == '\\' ? 2 : 1;
                const QString text = code.mid(i + 1, end - i - 1);
                const bool chinese = std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
                    return ch.script() == QChar::Script_Han;
                });
                if (chinese && !translating.match(before.right(200)).hasMatch())
                    found.append({line, text});
                before += QChar(1);
                i = end < code.size() && code.at(end) == '\n' ? end - 1 : end; // unclosed: the line ends it
            } else {
                before += c;
            }
        }
        return found;
    }
};

PARLAVINE_TEST_MAIN(TestCatalogues)
#include "tst_Catalogues.moc"
