#include "StandinFixture.h"
#include "TestMain.h"
#include "UiTestEngine.h"
#include "VisualTree.h"

#include "core/State.h"
#include "core/WindowGeometry.h"

#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <algorithm>
#include <functional>

// The main window's pages at the size start-up gives the main window on small and large screens
// at desktop scales 1 to 2, in logical pixels as Qt hands them over: every shown text and control
// lies inside the window (a page may scroll down, never sideways), the caption buttons hold their
// icons, and the sidebar's buttons and the pages' main controls never lie on each other.
class TestMainWindowFit : public QObject
{
    Q_OBJECT
    StandinFixture m_standin;

    struct Screen
    {
        QSize window;
        MainWindowGeometry geometry;
    };

    // What start-up measures on a screen of `pixels` at `scale`: the logical work area, the main
    // window's size in it and the scale factors and font sizes it publishes.
    static Screen startOn(QSize pixels, double scale)
    {
        const int availWidth = int(pixels.width() / scale);
        const int availHeight = int(pixels.height() / scale);
        Screen s;
        s.geometry = WindowGeometry::mainWindowSize(availWidth, availHeight, scale);
        s.window = WindowGeometry::placedWindow(QSize(s.geometry.width, s.geometry.height),
                                                QSize(s.geometry.minWidth, s.geometry.minHeight),
                                                QRect(0, 0, availWidth, availHeight),
                                                QRect(0, 0, availWidth, availHeight))
                       .size();
        State* state = State::instance();
        state->startScreenScale = scale;
        state->setWindowFontSize(0);
        state->setWindowWidthScale(s.geometry.widthScale);
        state->setWindowHeightScale(s.geometry.heightScale);
        state->setMainWindowSize(QVariantMap{{"width", s.geometry.width},
                                             {"height", s.geometry.height},
                                             {"minWidth", s.geometry.minWidth},
                                             {"minHeight", s.geometry.minHeight},
                                             {"scale", scale}});
        return s;
    }

    // No item under this one waits to be laid out.
    static bool polished(QQuickItem* item)
    {
        const QList<QQuickItem*> children = item->childItems();
        return !QQuickTest::qIsPolishScheduled(item) && std::all_of(children.begin(), children.end(), polished);
    }

    static QRectF box(const QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    static bool shown(const QQuickItem* item)
    {
        for (const QQuickItem* at = item; at; at = at->parentItem()) {
            if (!at->isVisible() || at->opacity() <= 0.01)
                return false;
        }
        return item->width() > 0 && item->height() > 0;
    }

    // Shown texts and scroll areas that reach past the window, or past the sides of the area they
    // scroll in; below or above it they can be scrolled to.
    static QStringList outside(QQuickWindow* window)
    {
        QStringList found;
        const std::function<void(QQuickItem*, QRectF)> visit = [&](QQuickItem* item, QRectF room) {
            if (!item->isVisible() || item->opacity() <= 0.01)
                return;
            QRectF at = box(item);
            const bool text = item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
            if (text) {
                // what is drawn, where the text is wider or taller than its item
                at.setWidth(std::max(at.width(), item->property("contentWidth").toReal()));
                at.setHeight(std::max(at.height(), item->property("contentHeight").toReal()));
            }
            if ((text || item->inherits("QQuickFlickable")) && item->width() > 0 && item->height() > 0
                && (at.left() < room.left() - 1 || at.right() > room.right() + 1 || at.top() < room.top() - 1
                    || at.bottom() > room.bottom() + 1)) {
                found << QStringLiteral("%1 \"%2\" \"%3\" at (%4, %5, %6 x %7) past (%8, %9, %10 x %11)")
                             .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName(),
                                  item->property("text").toString().left(40))
                             .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                             .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
            }
            if (item->inherits("QQuickFlickable")) {
                // its content may run on downwards, within its own sides
                const QRectF view = box(item).intersected(room);
                const qreal contentHeight = item->property("contentHeight").toReal();
                room = QRectF(view.left(), view.top() - item->property("contentY").toReal(), view.width(),
                              std::max(contentHeight, view.height()) + 1);
            }
            for (QQuickItem* child : item->childItems())
                visit(child, room);
        };
        visit(window->contentItem(), QRectF(QPointF(0, 0), window->size()));
        return found;
    }

    // Named controls that lie on one another, among those shown.
    static QStringList overlaps(QQuickWindow* window, const QStringList& names)
    {
        QStringList found;
        QList<QQuickItem*> items;
        for (const QString& name : names) {
            QQuickItem* item = VisualTree::item(window, name);
            items << (item && shown(item) ? item : nullptr);
        }
        for (int i = 0; i < items.size(); ++i) {
            for (int j = i + 1; j < items.size(); ++j) {
                if (items[i] && items[j] && box(items[i]).adjusted(0.5, 0.5, -0.5, -0.5)
                                                .intersects(box(items[j]).adjusted(0.5, 0.5, -0.5, -0.5)))
                    found << names[i] + " / " + names[j];
            }
        }
        return found;
    }

    // Glyph buttons too small for their glyph show half of it.
    static QStringList cut(QQuickWindow* window, const QStringList& names)
    {
        QStringList found;
        for (const QString& name : names) {
            QQuickItem* item = VisualTree::item(window, name);
            if (!item || !shown(item))
                found << name + " not shown";
            else if (item->property("contentHeight").toReal() > item->height() + 1
                     || item->property("contentWidth").toReal() > item->width() + 1)
                found << QStringLiteral("%1 %2 x %3").arg(name).arg(item->width()).arg(item->height());
        }
        return found;
    }

    // groups: controls none of which may lie on another of its group
    static void checkPage(QQuickWindow* window, const QList<QStringList>& groups)
    {
        QQuickItem* page = nullptr;
        QTRY_VERIFY((page = window->findChild<QQuickItem*>("curPagePanel"))
                    && page->property("item").value<QQuickItem*>());
        QTRY_VERIFY(polished(window->contentItem()));
        const QStringList past = outside(window);
        QVERIFY2(past.isEmpty(), qPrintable(past.join('\n')));
        const QStringList sidebar = {"avatar",         "textTransBtn", "fileTransBtn",  "termBtn", "termSentBtn",
                                     "copyTransSwitch", "screenshotItem", "miniTransItem", "moreBtn"};
        for (const QStringList& group : QList<QStringList>{sidebar} + groups) {
            const QStringList onTop = overlaps(window, group);
            QVERIFY2(onTop.isEmpty(), qPrintable(onTop.join('\n')));
        }
        const QStringList halves = cut(window, {"miniBtn", "maxButton", "closeBtn"});
        QVERIFY2(halves.isEmpty(), qPrintable(halves.join('\n')));
    }

    // The main window's current page once it is built, and one of its items.
    static QQuickItem* builtPage(QQuickWindow* window, const QString& itemName)
    {
        QObject* panel = window->findChild<QObject*>("curPagePanel");
        QQuickItem* page = nullptr;
        if (!QTest::qWaitFor([&] {
                page = panel->property("item").value<QQuickItem*>();
                return page && VisualTree::item(page, itemName);
            }, 30000))
            return nullptr;
        return page;
    }

private slots:
    void init() { m_standin.reset(); }
    void cleanup() { m_standin.verify(); }

    void pagesFitTheWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("language");
        for (const QSize screen : {QSize(1024, 600), QSize(1366, 768), QSize(1920, 1080)}) {
            for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
                for (const char* language : {"en", "zh"}) {
                    QTest::addRow("%dx%d at %g, %s", screen.width(), screen.height(), scale, language)
                        << screen << scale << QString::fromLatin1(language);
                }
            }
        }
    }

    void pagesFitTheWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(useLanguageAndTheme(translator, language, 0));
        signInAnn();
        State* state = State::instance();
        state->setTextTransStreamed(false);
        state->clearTextTransResult();
        state->setMainCurPage(QStringLiteral("textTransPage"));
        const Screen start = startOn(screen, scale);

        {
            UiTestEngine ui;
            ui.engine.load(QUrl(QStringLiteral("qrc:/ui/mainWin.qml")));
            QVERIFY(!ui.engine.rootObjects().isEmpty());
            auto* window = ui.engine.rootObjects().first()->findChild<QQuickWindow*>(QStringLiteral("mainWindow"));
            QVERIFY(window);
            window->resize(start.window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTRY_COMPARE(window->contentItem()->size(), QSizeF(start.window));

            // The text page with a translated text of several lines.
            QQuickItem* page = builtPage(window, "inputView");
            QVERIFY(page);
            QTRY_VERIFY(!state->textTransLangData().isEmpty());
            QVERIFY(QMetaObject::invokeMethod(VisualTree::item(page, "inputView"), "setText",
                                              Q_ARG(QVariant, QString("The first sentence of the text. A second "
                                                                      "one follows it.\nThen a third line."))));
            QVERIFY(QMetaObject::invokeMethod(page, "translate", Q_ARG(QVariant, false)));
            QTRY_VERIFY_WITH_TIMEOUT(!state->textTransResult().isEmpty(), 30000);
            QTRY_COMPARE(state->textTransStatus(), 0);
            const QStringList editors = {"inputView", "resultView"};
            checkPage(window, {editors + QStringList{"sourceLanSelect", "mergeBreakCheck"},
                               editors + QStringList{"targetLanSelect", "domainArea", "transBtn"},
                               {"copyAllBtn", "streamSwitch", "feedbackRow", "flickScrollBtn"}});
            if (QTest::currentTestFailed())
                return;

            // the target language's list, below its selector and inside the window
            QObject* languages = VisualTree::item(page, "targetLanSelect")->findChild<QObject*>("pinyinPopup");
            QVERIFY(languages && QMetaObject::invokeMethod(languages, "open"));
            QTRY_VERIFY(languages->property("opened").toBool());
            const QStringList listPast = outside(window);
            QVERIFY2(listPast.isEmpty(), qPrintable(listPast.join('\n')));
            QVERIFY(QMetaObject::invokeMethod(languages, "close"));
            QTRY_VERIFY(!languages->property("visible").toBool());

            // and its sentence editor open under them
            QVERIFY(QMetaObject::invokeMethod(page, "openSentence", Q_ARG(QVariant, 0)));
            QTRY_VERIFY(VisualTree::item(window, "sureBtn"));
            checkPage(window, {editors + QStringList{"sourceArea", "smartEditor"},
                               {"saveEditBtn", "prevSentenceBtn", "nextSentenceBtn", "sureBtn"}});
            if (QTest::currentTestFailed())
                return;

            state->setMainCurPage(QStringLiteral("fileTransPage"));
            QVERIFY(builtPage(window, "fileTransDropZone"));
            checkPage(window, {{"fileTransSourceSelect", "fileTransTargetSelect", "fileTransDomainSelect",
                                "fileTransDropZone", "fileTransHistory"}});
            if (QTest::currentTestFailed())
                return;

            state->setMainCurPage(QStringLiteral("userPage"));
            QQuickItem* userPage = builtPage(window, "infoEmail");
            QVERIFY(userPage);
            QTRY_VERIFY_WITH_TIMEOUT(!state->workgroupInfo().isEmpty(), 30000);
            const QStringList navigation = {"pageAvatar", "logoutBtn", "naviInfo", "naviBill", "naviChangePsw"};
            checkPage(window, {navigation, {"copyNameBtn", "infoEmail"}});
            if (QTest::currentTestFailed())
                return;
            userPage->setProperty("curPage", "bill");
            QTRY_VERIFY(VisualTree::item(window, "startDate"));
            checkPage(window, {navigation, {"startDate", "endDate"}});
            if (QTest::currentTestFailed())
                return;
            userPage->setProperty("curPage", "changePsw");
            QTRY_VERIFY(VisualTree::item(window, "changePswBtn"));
            checkPage(window, {navigation, {"oldPsw", "newPsw", "confirmPsw", "changePswBtn"}});
            if (QTest::currentTestFailed())
                return;
            state->setMainCurPage(QStringLiteral("textTransPage"));
            QVERIFY(builtPage(window, "inputView"));
            QQmlIncubationController* building = ui.engine.incubationController();
            QTRY_VERIFY(!building || building->incubatingObjectCount() == 0);
            QVERIFY2(ui.warnings.isEmpty(), qPrintable(ui.warnings.join('\n')));
        }
        QCoreApplication::removeTranslator(&translator);
    }
};

PARLAVINE_TEST_MAIN(TestMainWindowFit)
#include "tst_MainWindowFit.moc"
