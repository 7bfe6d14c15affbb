#include "quicktrans/ScreenshotTransCtrl.h"

#include "core/Debounce.h"
#include "core/Hud.h"
#include "core/Log.h"
#include "core/QuickStorage.h"
#include "core/State.h"
#include "core/Util.h"
#include "core/WeakOwner.h"
#include "core/WholeFile.h"
#include "filetrans/FileTransService.h"
#include "platform/DesktopScreens.h"
#include "platform/FileDialogs.h"
#include "shell/GlobalCtrl.h"
#include "shell/ImageProvider.h"
#include "shell/WindowState.h"
#include "texttrans/TextTransService.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

const QString kScreenshot = QStringLiteral("screenshot");
const QString kClip = QStringLiteral("screenshot_clip");
const QString kDetailWindow = QStringLiteral("screenshotDetail");
const int kHideMainMs = 20;
const int kLanguageDebounceMs = 100;
const int kDialogLookMs = 100;
// A capture asked for over a modal dialog waits this long for it to close: one that began long
// after the press would take the user by surprise.
const int kDialogWaitMs = 5000;
const int kCalledOffNoticeMs = 3000;

// Counts recognition and translation requests of every controller: a reply applies only while
// its request is the newest, so a late one never overwrites a newer capture's result. It lives
// outside the controller because a translation reply still lands after the controller is gone.
quint64 latestRequest = 0;

QVariantMap& transData()
{
    return State::instance()->screenshotTransDataRef();
}

QString dataText(const char* key)
{
    return transData().value(QLatin1String(key)).toString();
}

void setTransState(int state)
{
    State::instance()->setScreenshotTransData(state);
}

// The window says which step failed: reading the picture, its language, or the translation.
void failWith(const QString& why)
{
    transData().insert(QStringLiteral("failure"), why);
    setTransState(-1);
}

QString sameLanguages()
{
    return ScreenshotTransCtrl::tr("原文与译文语种相同");
}

QString languageNotSupported()
{
    return ScreenshotTransCtrl::tr("不支持翻译识别出的语种");
}

// Both sides in one language: nothing to translate, and nothing in flight may still answer.
void refuseSameLanguages()
{
    ++latestRequest;
    failWith(sameLanguages());
}

QString encodePng(const QPixmap& pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.toImage().save(&buffer, "PNG", 60);
    return QString::fromLatin1(bytes.toBase64());
}

void savePicture(const QPixmap& picture, const QString& target)
{
    // Encoded first, then put in place whole: a full disk leaves an older picture of that name as
    // it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(target).suffix().toLower().toLatin1();
    if (!picture.save(&buffer, format.constData()) || !WholeFile::replace(target, bytes)) {
        Hud::warning(ScreenshotTransCtrl::tr("保存图片失败"), target, kDetailWindow);
        return;
    }
    QuickStorage::instance()->setValue(QStringLiteral("downloadImg_dir"), splitPath(target));
}

// A modal dialog takes every key and click of the program: the capture window would get none,
// and the Esc meant for it would cancel the dialog, and the user's choice with it.
bool modalDialogOpen()
{
    return QGuiApplication::modalWindow() || FileDialogs::anyOpen();
}

// Whether a window of ours left so lately that the desktop may not have drawn again what lay under
// it: the menu whose entry asked for the capture is hidden only just before.
bool windowLeavingScreen()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWindow* window) { return !window->isVisible() && window->isExposed(); });
}

// Whether the program still wants a window on show that the capture took out of the picture: it
// may have let it go meanwhile (a trigger that faded or was dismissed by the capture's own press,
// a mini window closed by a click, a dialog whose flag was cleared).
bool stillWanted(int id, const QWindow* window)
{
    const State* state = State::instance();
    switch (id) {
    case WindowState::Update:
        return state->showUpdateWindow();
    case WindowState::Setting:
        return state->showSettingWindow();
    case WindowState::About:
        return state->showAboutWindow();
    case WindowState::CopyTransTrigger:
        return state->showCopyTransTrigger();
    case WindowState::CopyTransDetail:
        return state->showCopyTransDetail();
    case WindowState::Term:
        return state->showTermWindow();
    case WindowState::TermSent:
        return state->showTermSentWindow();
    case WindowState::Login:
        return state->showLoginWindow();
    case WindowState::ScreenshotDetail:
        return state->showScreenshotDetailWindow();
    default:
        return window->handle() != nullptr; // a closed window lets its native window go
    }
}

// A whole number from a reply, or -1: the service's numbers may lie beyond any integer type.
qint64 offsetOf(const QJsonValue& value)
{
    const double number = value.toDouble(-1);
    if (!(number >= 0 && number <= double(1LL << 53)) || number != std::floor(number))
        return -1;
    return qint64(number);
}

} // namespace

ScreenshotTransCtrl::ScreenshotTransCtrl(QObject* parent)
    : QObject(parent), textService(new TextTransService), fileService(new FileTransService),
      sourceLangDebounce(new Debounce(kLanguageDebounceMs)), targetLangDebounce(new Debounce(kLanguageDebounceMs))
{
    dialogWait.setInterval(kDialogLookMs);
    connect(&dialogWait, &QTimer::timeout, this, &ScreenshotTransCtrl::startCaptureAfterDialog);
    dialogDeadline.setSingleShot(true);
    dialogDeadline.setTimerType(Qt::PreciseTimer); // the notice gives the number of seconds
    dialogDeadline.setInterval(kDialogWaitMs);
    connect(&dialogDeadline, &QTimer::timeout, this, &ScreenshotTransCtrl::callOffAfterWait);
    noticeLinger.setSingleShot(true);
    noticeLinger.setInterval(kCalledOffNoticeMs);
    connect(&noticeLinger, &QTimer::timeout, this, &ScreenshotTransCtrl::endDialogWait);
}

ScreenshotTransCtrl::~ScreenshotTransCtrl()
{
    if ((dialogWait.isActive() || noticeLinger.isActive()) && State::instance())
        endDialogWait();
    showOtherWindows();
    delete sourceLangDebounce;
    delete targetLangDebounce;
    if (ImageProvider* images = ImageProvider::instance()) {
        images->removePixmap(kScreenshot);
        images->removePixmap(kClip);
    }
}

void ScreenshotTransCtrl::init() {}

// ---- Capture -----------------------------------------------------------------------------

void ScreenshotTransCtrl::startCapture()
{
    // Asked for again while it waits, as the notice offers: the user calls it off.
    if (dialogWait.isActive()) {
        log(QStringLiteral("startCapture: called off while waiting for a modal dialog"));
        endDialogWait();
        return;
    }
    // A grab still waiting counts as open: hiding the main window again would save "hidden" as
    // the visibility to restore.
    if (State::instance()->showScreenshotTransWindow() || grabPending) {
        log(QStringLiteral("startCapture: has showScreenshotTransWindow"));
        return;
    }
    if (modalDialogOpen()) {
        waitForDialog();
        return;
    }
    beginCapture();
}

void ScreenshotTransCtrl::beginCapture()
{
    // A notice of this capture's wait, or the last capture's word that it was called off, goes
    // for good first: left up, it would be in the picture, and then above the capture window.
    const bool noticeShown = dialogWait.isActive() || noticeLinger.isActive();
    if (noticeShown)
        endDialogWait();
    bool mainShown = false;
    if (QWindow* main = WindowState::instance()->findWindowById(WindowState::Main)) {
        mainShown = main->isVisible();
        savedVisibility = main->visibility();
        main->setVisibility(QWindow::Hidden);
    } else {
        savedVisibility = QWindow::Windowed;
    }
    const bool othersShown = hideOtherWindows();
    // An open detail window still uses this controller when the new capture is dismissed.
    State* state = State::instance();
    transData().insert(QStringLiteral("dontrelease"), state->showScreenshotDetailWindow());
    if (!mainShown && !othersShown && !noticeShown && !windowLeavingScreen()) {
        grabScreen();
        return;
    }
    // A hidden window needs a moment to leave the screen before the picture is taken.
    grabPending = true;
    QTimer::singleShot(kHideMainMs, this, [this] {
        grabPending = false;
        grabScreen();
    });
}

// The user is told at once, above the dialog, that the capture waits and how to call it off; it
// begins only when the dialog closes within the wait.
void ScreenshotTransCtrl::waitForDialog()
{
    log(QStringLiteral("startCapture: waits for a modal dialog"));
    noticeLinger.stop();
    dialogWait.start();
    dialogDeadline.start();
    DesktopScreens* screens = DesktopScreens::system();
    const QRect area = screens ? screens->screenAt(screens->cursorPos()).workArea : QRect();
    State::instance()->setScreenshotWaitNotice(
        {{QStringLiteral("text"), tr("关闭对话框后开始截图")},
         {QStringLiteral("hint"), tr("%1 秒内未关闭对话框则取消截图；再按截图快捷键也可取消。").arg(kDialogWaitMs / 1000)},
         {QStringLiteral("waiting"), true},
         {QStringLiteral("area"), area}});
}

void ScreenshotTransCtrl::startCaptureAfterDialog()
{
    if (!modalDialogOpen())
        beginCapture();
}

void ScreenshotTransCtrl::callOffAfterWait()
{
    log(QStringLiteral("startCapture: the modal dialog stayed open, the capture is called off"));
    dialogWait.stop();
    QVariantMap notice = State::instance()->screenshotWaitNotice();
    notice.insert(QStringLiteral("text"), tr("对话框未关闭，截图已取消"));
    notice.insert(QStringLiteral("hint"), QString());
    notice.insert(QStringLiteral("waiting"), false);
    State::instance()->setScreenshotWaitNotice(notice);
    noticeLinger.start();
}

void ScreenshotTransCtrl::endDialogWait()
{
    dialogWait.stop();
    dialogDeadline.stop();
    noticeLinger.stop();
    State::instance()->setScreenshotWaitNotice({});
}

void ScreenshotTransCtrl::grabScreen()
{
    ImageProvider* images = ImageProvider::instance();
    DesktopScreens* screens = DesktopScreens::system();
    const QPoint cursor = screens ? screens->cursorPos() : QPoint();
    const DesktopScreens::Screen screen = screens ? screens->screenAt(cursor) : DesktopScreens::Screen();
    if (!images || screen.isNull()) {
        stopCapture();
        return;
    }
    const QPixmap whole = screens->grabScreenAt(cursor);
    if (whole.isNull()) {
        refuseCapture();
        return;
    }
    // The picture covers this screen alone, in its own device pixels; the capture window covers
    // its work area.
    captureRatio = screen.devicePixelRatio;
    const QRect workArea(screen.workArea.topLeft() - screen.geometry.topLeft(), screen.workArea.size());
    images->setPixmap(kScreenshot, whole.copy(cropRect(workArea, captureRatio, whole.size())));
    // The capture window covers this area, wherever the pointer is by the time it opens.
    transData().insert(QStringLiteral("area"), screen.workArea);
    State::instance()->setShowScreenshotTransWindow(true);
}

void ScreenshotTransCtrl::refuseCapture()
{
    stopCapture();
    log(QStringLiteral("startCapture: the desktop gives no picture of the screen"));
    // Said in the main window, so it has to be on show.
    QWindow* main = WindowState::instance()->findWindowById(WindowState::Main);
    if (main && !main->isVisible())
        GlobalCtrl::instance()->raiseWindow(QStringLiteral("main"));
    Hud::warningInWindow(tr("当前桌面不支持截图"), QString(), {}, QStringLiteral("main"));
}

void ScreenshotTransCtrl::stopCapture()
{
    // Dismissed before it began (the notice's own button): nothing of ours left the screen yet.
    if (dialogWait.isActive()) {
        endDialogWait();
        return;
    }
    if (QWindow* main = WindowState::instance()->findWindowById(WindowState::Main))
        main->setVisibility(static_cast<QWindow::Visibility>(savedVisibility));
    showOtherWindows();
}

// Out of the picture only: the rest of the program is not told, so a detail window, the mini
// window or Settings go on with what they were doing and come back as they were.
bool ScreenshotTransCtrl::hideOtherWindows()
{
    WindowState* windows = WindowState::instance();
    for (int id = 0; id < WindowState::WindowCount; ++id) {
        QWindow* window = id == WindowState::Main || id == WindowState::ScreenshotTrans ? nullptr
                                                                                        : windows->findWindowById(id);
        if (!window || !window->isVisible())
            continue;
        const QSignalBlocker quiet(window);
        window->setVisible(false);
        hiddenWindows.append({id, window});
    }
    return !hiddenWindows.isEmpty();
}

void ScreenshotTransCtrl::showOtherWindows()
{
    const QList<HiddenWindow> hidden = hiddenWindows;
    hiddenWindows.clear();
    for (const HiddenWindow& entry : hidden) {
        QWindow* window = entry.window;
        if (!window || window->isVisible())
            continue; // gone, or shown again by its owner meanwhile
        if (stillWanted(entry.id, window)) {
            const QSignalBlocker quiet(window);
            window->setVisible(true);
        } else {
            // Its owner let it go while it was out of the picture and heard nothing, as nothing
            // changed then: it hears now that it is hidden, so what hangs on that follows.
            emit window->visibleChanged(false);
            emit window->visibilityChanged(QWindow::Hidden);
        }
    }
}

QRect ScreenshotTransCtrl::cropRect(const QRect& selection, qreal ratio, const QSize& pictureSize)
{
    const auto scaled = [ratio](int value) { return static_cast<int>(std::trunc(value * ratio)); };
    const QRect device(scaled(selection.x()), scaled(selection.y()), scaled(selection.width()),
                       scaled(selection.height()));
    return device.intersected(QRect(QPoint(0, 0), pictureSize));
}

void ScreenshotTransCtrl::captureAndTrans(int x, int y, int w, int h)
{
    stopCapture();
    ImageProvider* images = ImageProvider::instance();
    const QPixmap* whole = images ? images->pixmap(kScreenshot) : nullptr;
    if (!whole)
        return;
    const QRect crop = cropRect(QRect(x, y, w, h), captureRatio, whole->size());
    if (crop.isEmpty())
        return;
    images->setPixmap(kClip, whole->copy(crop));
    images->removePixmap(kScreenshot);

    State* state = State::instance();
    QVariantMap& data = transData();
    data.insert(QStringLiteral("source"), QString());
    data.insert(QStringLiteral("target"), QString());
    data.insert(QStringLiteral("autoLang"), true);
    data.insert(QStringLiteral("sourceLang"), QStringLiteral("auto"));
    data.insert(QStringLiteral("sentences"), QVariant());
    data.insert(QStringLiteral("dontrelease"), true);
    data.insert(QStringLiteral("failure"), QString());
    data.insert(QStringLiteral("state"), -1);
    emit state->screenshotTransDataChange();
    if (!state->showScreenshotDetailWindow())
        state->setShowScreenshotDetailWindow(true);
    GlobalCtrl::instance()->raiseWindow(kDetailWindow);
    requestTrans();
}

// ---- Recognition and translation ---------------------------------------------------------

void ScreenshotTransCtrl::requestTrans()
{
    ImageProvider* images = ImageProvider::instance();
    const QPixmap* clip = images ? images->pixmap(kClip) : nullptr;
    if (!clip)
        return;
    const quint64 request = ++latestRequest;
    setTransState(1);
    if (dataText("source").isEmpty()) {
        const WeakSelf weak = sharedFromThis();
        fileService->textRecognize(encodePng(*clip), [weak, request](bool ok, const QVariantMap& result) {
            const QSharedPointer<ScreenshotTransCtrl> self = weak.toStrongRef();
            if (!self) {
                log(QStringLiteral("captureAndTrans-release!!!!!!"));
                return;
            }
            self->onRecognizeFinished(request, ok, result);
        });
        return;
    }
    const QJsonArray sentences = transData().value(QStringLiteral("sentences")).toJsonArray();
    QJsonArray textList;
    for (const QJsonValue& sentence : sentences)
        textList.append(sentence.toObject().value(QStringLiteral("str")).toString());
    const QString sourceLang = dataText("sourceLang");
    const QString targetLang = dataText("targetLang");
    if (sourceLang == targetLang) {
        failWith(sameLanguages());
        return;
    }
    const QString source = dataText("source");
    textService->autoTranslation(
        textList, sourceLang, targetLang, QString(),
        [request, source, sentences](bool ok, const QVariantMap& result) {
            onTranslateFinished(request, source, sentences, ok, result);
        },
        false, 3);
}

void ScreenshotTransCtrl::onRecognizeFinished(quint64 request, bool ok, const QVariantMap& result)
{
    if (request != latestRequest)
        return;
    if (!ok) {
        failWith(tr("文字识别失败，点击重试"));
        return;
    }
    const QString text = result.value(QStringLiteral("text")).toString();
    if (text.isEmpty()) {
        failWith(tr("未识别到文字"));
        return;
    }
    State* state = State::instance();
    QVariantMap& data = transData();
    QString source = dataText("sourceLang");
    QString target = dataText("targetLang");
    if (data.value(QStringLiteral("autoLang")).toBool() || source == QLatin1String("auto")) {
        source = result.value(QStringLiteral("language")).toString();
        if (source == target || target.isEmpty()) {
            const QVariantList preferred =
                state->textTransLangData().value(source).toMap().value(QStringLiteral("targetPrf")).toList();
            if (preferred.isEmpty()) {
                failWith(languageNotSupported());
                return;
            }
            target = preferred.constFirst().toString();
        }
    }
    if (source.isEmpty()) {
        failWith(languageNotSupported());
        return;
    }
    data.insert(QStringLiteral("sourceLang"), source);
    data.insert(QStringLiteral("targetLang"), target);
    if (source == target) {
        failWith(sameLanguages());
        return;
    }
    QJsonArray sentences = QJsonValue::fromVariant(result.value(QStringLiteral("sentence_list"))).toArray();
    // Without a sentence list the whole text is the one sentence to translate.
    if (sentences.isEmpty())
        sentences.append(QJsonObject{{"str", text}, {"start", 0}, {"len", text.size()}});
    data.insert(QStringLiteral("source"), text);
    data.insert(QStringLiteral("sentences"), QVariant::fromValue(sentences));
    data.insert(QStringLiteral("dontrelease"), state->showScreenshotDetailWindow());
    emit state->screenshotTransDataChange();
    requestTrans();
}

void ScreenshotTransCtrl::onTranslateFinished(quint64 request, const QString& source, const QJsonArray& sentences,
                                              bool ok, const QVariantMap& result)
{
    State* state = State::instance();
    if (request != latestRequest || !state)
        return;
    // Its window was closed meanwhile, by the user or a sign-out: there is nothing to fill.
    if (!state->showScreenshotDetailWindow()) {
        log(QStringLiteral("screenshotTrans answer for a closed window dropped"));
        return;
    }
    const QJsonArray translations =
        QJsonValue::fromVariant(result.value(QStringLiteral("auto_translation"))).toArray();
    // No sentence back is no translation: an earlier language's text must not stay as if done.
    if (!ok || translations.isEmpty()) {
        transData().insert(QStringLiteral("target"), QString());
        failWith(tr("翻译失败，点击重试"));
        return;
    }
    const QString target = assemble(source, sentences, translations);
    transData().insert(QStringLiteral("target"), target);
    log(QStringLiteral("screenshotTrans result: %1"), target);
    setTransState(0);
}

QString ScreenshotTransCtrl::assemble(const QString& source, const QJsonArray& sentences,
                                      const QJsonArray& translations)
{
    if (translations.size() == 1)
        return translations.at(0).toString();
    QString text = source;
    qint64 shift = 0;
    for (int i = 0; i < sentences.size() && i < translations.size(); ++i) {
        const QJsonObject sentence = sentences.at(i).toObject();
        const qint64 start = offsetOf(sentence.value(QStringLiteral("start")));
        const qint64 length = offsetOf(sentence.value(QStringLiteral("len")));
        const qint64 position = start + shift;
        // A sentence outside the text (a reply that does not match it) is left out.
        if (start < 0 || length < 0 || position < 0 || position + length > text.size())
            continue;
        const QString translated = translations.at(i).toString();
        text.replace(int(position), int(length), translated);
        shift += translated.size() - length;
    }
    return text;
}

// ---- Languages ---------------------------------------------------------------------------

void ScreenshotTransCtrl::setSourceLanguage(const QString& code)
{
    sourceLangDebounce->run(WeakOwner::ifAlive(sharedFromThis().toWeakRef(), [code](ScreenshotTransCtrl& self) {
        self.setSourceLanguageNow(code);
    }));
}

void ScreenshotTransCtrl::setSourceLanguageNow(const QString& code)
{
    QVariantMap& data = transData();
    const bool automatic = code == QLatin1String("auto");
    // While detecting, "sourceLang" is the detected language: choosing it by name ends detection.
    if (code == dataText("sourceLang") && automatic == data.value(QStringLiteral("autoLang")).toBool())
        return;
    data.insert(QStringLiteral("sourceLang"), code);
    data.insert(QStringLiteral("autoLang"), automatic);
    if (automatic) {
        // Only the recognition tells the language: the service translates from a known one.
        data.insert(QStringLiteral("source"), QString());
        data.insert(QStringLiteral("sentences"), QVariant());
    } else if (code == dataText("targetLang")) {
        refuseSameLanguages();
        return;
    }
    requestTrans();
}

void ScreenshotTransCtrl::setTargetLanguageDebounced(const QString& code)
{
    targetLangDebounce->run(WeakOwner::ifAlive(sharedFromThis().toWeakRef(), [code](ScreenshotTransCtrl& self) {
        self.setTargetLanguage(code);
    }));
}

void ScreenshotTransCtrl::setTargetLanguage(const QString& code)
{
    if (code == dataText("targetLang"))
        return;
    transData().insert(QStringLiteral("targetLang"), code);
    log(QStringLiteral("ScreenshotTransCtrl::setTargetLanguage: %1"), code);
    if (code == dataText("sourceLang")) {
        refuseSameLanguages();
        return;
    }
    requestTrans();
}

void ScreenshotTransCtrl::handleUIForEditor(QQuickTextDocument*) {}

// ---- Saving ------------------------------------------------------------------------------

void ScreenshotTransCtrl::downloadImg()
{
    ImageProvider* images = ImageProvider::instance();
    const QPixmap* clip = images ? images->pixmap(kClip) : nullptr;
    if (!clip)
        return;
    // The dialog runs its own event loop, in which the controller and its images may go.
    const QPixmap picture = *clip;
    QString folder = QuickStorage::instance()->getValue(QStringLiteral("downloadImg_dir"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString suggested = folder + QDir::separator()
                              + QStringLiteral("Screenshot_%1.png")
                                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    const QString chosen = FileDialogs::current().saveFile(tr("保存图片"), suggested, QStringLiteral("Images (*.png)"));
    if (chosen.isEmpty())
        return;
    if (!QFileInfo(chosen).suffix().isEmpty()) {
        savePicture(picture, chosen);
        return;
    }
    const QString target = chosen + QStringLiteral(".png");
    // The dialog asked about the name it returned, not about the one with the suffix added.
    if (QFileInfo::exists(target)) {
        Hud::askStatic(
            tr("文件已存在，是否替换？"), target, [picture, target] { savePicture(picture, target); }, [] {},
            kDetailWindow);
        return;
    }
    savePicture(picture, target);
}
