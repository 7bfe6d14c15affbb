// The capture's pictures as the X server gives them: PARLAVINE_TEST_NEEDS_DISPLAY.
#include "quicktrans/ScreenshotTransCtrl.h"

#include "core/Dispatch.h"
#include "core/State.h"
#include "shell/ImageProvider.h"

#include "TestMain.h"
#include "quicktrans/CaptureWaitNoticeHolder.h"
#include "ui/UiTestEngine.h"

#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QScreen>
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

// The points of the picture, laid out from the desktop's origin, inside area that have the colour.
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
        const auto endCapture = qScopeGuard([this] {
            run("stopCapture");
            state->setShowScreenshotTransWindow(false);
            Dispatch::instance()->releaseController(Dispatch::Ctrl_ScreenshotTrans);
        });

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
};

PARLAVINE_TEST_MAIN(TestScreenshotTransCtrlOnX11)
#include "tst_ScreenshotTransCtrlOnX11.moc"
