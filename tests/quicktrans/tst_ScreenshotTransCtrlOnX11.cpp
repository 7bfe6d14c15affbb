// The capture's pictures as the X server gives them: PARLAVINE_TEST_NEEDS_DISPLAY.
#include "quicktrans/ScreenshotTransCtrl.h"

#include "core/Dispatch.h"
#include "core/State.h"
#include "shell/ImageProvider.h"

#include "TestMain.h"
#include "quicktrans/CaptureWaitNoticeHolder.h"
#include "ui/UiTestEngine.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

const QColor kCalledOffColour(QStringLiteral("#e6a23c"));

void run(const QString& action)
{
    Dispatch::instance()->run(Dispatch::Ctrl_ScreenshotTrans, action, {});
}

QColor screenPixel(const QPoint& at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

// How many points of area (desktop coordinates) have the colour in a picture whose top left lies
// at origin.
int pixelsOfColour(const QImage& picture, const QPoint& origin, const QRect& area, const QColor& colour)
{
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at = QPoint(x, y) - origin;
            if (picture.rect().contains(at) && picture.pixelColor(at) == colour)
                ++found;
        }
    }
    return found;
}

} // namespace

class TestScreenshotTransCtrlOnX11 : public QObject
{
    Q_OBJECT
    std::unique_ptr<UiTestEngine> ui;
    State* state = nullptr;

    void endCaptureAndController()
    {
        run("stopCapture");
        state->setShowScreenshotTransWindow(false);
        Dispatch::instance()->releaseController(Dispatch::Ctrl_ScreenshotTrans);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
        state = State::instance();
        ui = std::make_unique<UiTestEngine>();
    }

    void cleanupTestCase() { ui.reset(); }

    // The capture called off over a dialog that stayed open says so for a while; the user closes
    // the dialog and asks again at once. The notice is gone before the screen is read: neither in
    // the picture nor above the capture window.
    void calledOffNoticeIsNotInTheNextPicture()
    {
        const std::unique_ptr<QObject> holder(CaptureWaitNoticeHolder::create(ui->engine));
        const QObject* loader = CaptureWaitNoticeHolder::loader(holder.get());
        QVERIFY(loader);
        QWindow dialog;
        dialog.setModality(Qt::ApplicationModal);
        dialog.setGeometry(20, 900, 200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(Dispatch::instance()->initController(Dispatch::Ctrl_ScreenshotTrans));
        const auto endCapture = qScopeGuard([this] { endCaptureAndController(); });

        run("startCapture");
        QTRY_COMPARE_WITH_TIMEOUT(state->screenshotWaitNotice().value("text").toString(),
                                  QStringLiteral("对话框未关闭，截图已取消"), 15000);
        const QPointer<QQuickWindow> notice = CaptureWaitNoticeHolder::notice(loader);
        QVERIFY(notice);
        const QRect noticeArea = notice->geometry();
        // Drawn on the screen, off its text.
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(noticeArea.topLeft() + QPoint(4, 4)), kCalledOffColour, 15000);
        dialog.hide();
        run("startCapture");
        QTRY_VERIFY_WITH_TIMEOUT(state->showScreenshotTransWindow(), 10000);

        const QPixmap* picture = ImageProvider::instance()->pixmap(QStringLiteral("screenshot"));
        QVERIFY(picture);
        const QRect workArea = state->screenshotTransData().value("area").toRect();
        QCOMPARE(pixelsOfColour(picture->toImage(), workArea.topLeft(), noticeArea, kCalledOffColour), 0);
        QVERIFY(state->screenshotWaitNotice().isEmpty());
        QVERIFY(!notice || !notice->isVisible());
        QVERIFY2(ui->warnings.isEmpty(), qPrintable(ui->warnings.join('\n')));
    }

    // The tray menu's entry asks for the capture while the menu only just leaves the screen. Under
    // it lies a window that shows the menu's picture until its program draws it again, as the
    // desktop's windows and a compositor do: the picture shows that window, not the menu.
    void menuOfTheEntryIsNotInThePicture()
    {
        QWidget below;
        below.setWindowFlags(Qt::FramelessWindowHint);
        below.setAutoFillBackground(true);
        QPalette white = below.palette();
        white.setColor(QPalette::Window, Qt::white);
        below.setPalette(white);
        below.setGeometry(600, 300, 600, 400);
        below.show();
        QVERIFY(QTest::qWaitForWindowExposed(&below));
        QMenu menu;
        QAction* entry = menu.addAction(QStringLiteral("截图翻译"));
        connect(entry, &QAction::triggered, this, [] {
            Dispatch::instance()->initController(Dispatch::Ctrl_ScreenshotTrans);
            run("startCapture");
        });
        const auto endCapture = qScopeGuard([this] { endCaptureAndController(); });
        menu.popup(QPoint(700, 350));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QRect menuArea = menu.geometry();
        const int menuPixels = menuArea.width() * menuArea.height();
        QTRY_VERIFY_WITH_TIMEOUT(
            pixelsOfColour(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), {}, menuArea, Qt::white)
                < menuPixels,
            15000);

        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
        QTRY_VERIFY_WITH_TIMEOUT(state->showScreenshotTransWindow(), 10000);
        const QPixmap* picture = ImageProvider::instance()->pixmap(QStringLiteral("screenshot"));
        QVERIFY(picture);
        const QRect workArea = state->screenshotTransData().value("area").toRect();
        QCOMPARE(pixelsOfColour(picture->toImage(), workArea.topLeft(), menuArea, Qt::white), menuPixels);
    }
};

PARLAVINE_TEST_MAIN(TestScreenshotTransCtrlOnX11)
#include "tst_ScreenshotTransCtrlOnX11.moc"
