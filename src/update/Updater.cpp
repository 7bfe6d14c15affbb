#include "update/Updater.h"

#include "core/AppConfig.h"
#include "core/Hud.h"
#include "core/SimpleStorage.h"
#include "core/State.h"
#include "core/TimeUtil.h"
#include "core/Util.h"
#include "network/NetworkFailure.h"
#include "update/DebArchiveCheck.h"
#include "update/FileDownloader.h"
#include "update/GlobalService.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

const QString UpdateWindow = QStringLiteral("update");
const QString BlockKey = QStringLiteral("versionBlock");
const QString BlockTimeKey = QStringLiteral("versionBlockTime");
const QString WrittenKey = QStringLiteral("updatePkgWritten");
constexpr quint32 RecheckSeconds = 86400;
// The longest file name Linux file systems take.
constexpr int MaxNameBytes = 255;
// What a name too long keeps of its version.
constexpr int MaxShownVersion = 64;

// Earlier versions kept packages they had not checked: only a whole one is offered again.
bool isWholePackage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    DebArchiveCheck check;
    while (!file.atEnd())
        check.feed(file.read(1 << 20));
    return check.isWhole();
}

// The name goes itself, a file or a link, with what a download into it left; a folder someone
// made under that name is not the program's. False when something stays.
bool removeWritten(const QString& path)
{
    bool removed = true;
    for (const QString& one : {path, FileDownloader::partialFile(path)}) {
        const QFileInfo info(one);
        if (info.isSymLink() || info.isFile())
            removed = QFile::remove(one) && removed;
    }
    return removed;
}

// Names of the packages the program wrote in the package folder.
QStringList writtenPackages()
{
    const QVariant written = SimpleStorage::instance()->get(WrittenKey);
    if (written.isValid()) {
        // The settings file is the user's to edit: a stored name reaching out of the folder is none of ours.
        QStringList names = written.toStringList();
        names.erase(std::remove_if(names.begin(), names.end(), [](const QString& name) {
                        return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
                            || name.contains(QLatin1Char('/'));
                    }),
                    names.end());
        return names;
    }
    // Kept before the names were: the folder the program made itself held only its packages.
    const QString folder = Updater::packageFolder();
    if (QFileInfo(folder).isSymLink())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.deb")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Unsigned 32-bit like the stored times: a stored time in the future counts as long ago.
quint32 secondsSince(quint32 then)
{
    return TimeUtil::currentTimestamp() - then;
}

} // namespace

Updater::Updater(QObject* parent)
    : QObject(parent)
    , m_downloader(new FileDownloader)
{
    connect(m_downloader, &FileDownloader::downloadProgress, this, &Updater::downloadProgress);
    connect(m_downloader, &FileDownloader::downloadFinished, this, &Updater::downloadFinished);
    connect(m_downloader, &FileDownloader::downloadError, this, &Updater::downloadError);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { checkVersion(false, true); });
}

Updater::~Updater()
{
    m_downloader->disconnect(this);
    delete m_downloader;
}

QString Updater::packageFolder()
{
    return AppConfig::dataDir() + QStringLiteral("/UpdatePkg");
}

QString Updater::packageFileName(const QString& url, const QString& version)
{
    // Split before decoding, so an encoded "/" cannot hide a folder in the name.
    const QString path = QUrl(url, QUrl::TolerantMode).path(QUrl::FullyEncoded);
    QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLatin1());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return QString();
    // A NUL would cut the name the file gets on disk short of the ".deb" checked here.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    // The install script and its helper take only a ".deb"; what a package is, the archive
    // check says, not the address.
    if (!name.endsWith(QLatin1String(".deb"), Qt::CaseInsensitive))
        name += QStringLiteral(".deb");
    // Addresses such as ".../latest.deb" or ".../99.1/download" name every version alike: only the
    // offered version tells a kept package of this offer from one of another. The version is written
    // without "_" or "~", so the first "_" ends it and no two offers share a name.
    const QString shownVersion = QString::fromLatin1(QUrl::toPercentEncoding(version, "+", "_~"));
    const QString readable = shownVersion + QLatin1Char('_') + name;
    if (QFile::encodeName(readable).size() <= MaxNameBytes)
        return readable;
    // Too long for a file name: the start of the version, then a digest of both parts, and no "_",
    // so it can meet no readable name either.
    QByteArray both = version.toUtf8();
    both = QByteArray::number(both.size()) + ':' + both + name.toUtf8();
    QString start = shownVersion.left(MaxShownVersion);
    // Not in the middle of an escape.
    const int escape = start.lastIndexOf(QLatin1Char('%'));
    if (escape >= 0 && escape > start.size() - 3)
        start.truncate(escape);
    return start + QLatin1Char('~')
           + QString::fromLatin1(QCryptographicHash::hash(both, QCryptographicHash::Sha256).toHex().left(32))
           + QStringLiteral(".deb");
}

QString Updater::installFailureText(const QString& reason)
{
    // The reasons the install script gives.
    static const struct
    {
        const char* reason;
        const char* words;
    } reasons[] = {
        {"timeout", QT_TRANSLATE_NOOP("Updater", "程序没有及时退出，更新未安装。")},
        {"not-deb", QT_TRANSLATE_NOOP("Updater", "安装包不是 Debian 软件包。")},
        {"no-pkexec", QT_TRANSLATE_NOOP("Updater", "系统中没有 pkexec，无法取得安装所需的权限。")},
        {"cancelled", QT_TRANSLATE_NOOP("Updater", "授权已取消，更新未安装。")},
        {"not-authorized", QT_TRANSLATE_NOOP("Updater", "没有获得安装权限（授权被拒绝，或没有认证代理）。")},
        {"no-helper", QT_TRANSLATE_NOOP("Updater", "程序的安装助手缺失，更新未安装。")},
        {"path-refused", QT_TRANSLATE_NOOP("Updater", "安装包所在路径中有当前用户无法打开的文件夹或链接，更新未安装。")},
        {"copy-failed", QT_TRANSLATE_NOOP("Updater", "无法读取安装包。")},
        {"write-failed", QT_TRANSLATE_NOOP("Updater", "无法把安装包复制到临时文件夹（磁盘可能已满），更新未安装。")},
        {"wrong-package", QT_TRANSLATE_NOOP("Updater", "安装包不是本程序在这台电脑上的软件包，未安装。")},
        {"not-newer", QT_TRANSLATE_NOOP("Updater", "安装包的版本不比已安装的版本新，未安装。")},
        {"interrupted", QT_TRANSLATE_NOOP("Updater", "安装被中断，更新可能没有装完。")},
        {"install-failed", QT_TRANSLATE_NOOP("Updater", "软件包管理器没有安装此安装包。")},
    };
    QString why = tr("更新未能安装。");
    for (const auto& known : reasons) {
        if (reason == QLatin1String(known.reason))
            why = tr(known.words);
    }
    return why + QLatin1Char('\n') + tr("详情见日志：%1").arg(AppConfig::dataDir() + QStringLiteral("/update-install.log"));
}

void Updater::reportInstallFailure()
{
    const QString reason = AppConfig::takeUpdateFailure();
    if (reason.isEmpty())
        return;
    // The version check of the same start may open the offer over the main window: until the
    // user has read the reason there, the offer says it too.
    m_installFailure = installFailureText(reason);
    QPointer<Updater> self(this);
    Hud::warningWithCallback(tr("安装异常"), m_installFailure,
                             [self] {
                                 if (self)
                                     self->m_installFailure.clear();
                             });
}

void Updater::publish(const QVariantMap& changes)
{
    State* state = State::instance();
    QVariantMap info = state->updateInfo();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        info.insert(it.key(), it.value());
    state->setUpdateInfo(info);
}

bool Updater::holdsPackage() const
{
    return m_downloader->isRunning() || m_installQuestion != 0;
}

void Updater::dropHeldPackage()
{
    if (m_installQuestion != 0)
        Hud::withdraw(std::exchange(m_installQuestion, 0));
    m_downloader->cancel();
}

void Updater::checkVersion(bool show, bool force)
{
    m_retryTimer.stop();
    if (!holdsPackage())
        publish({{QStringLiteral("state"), 0}});
    const quint64 check = ++m_latestCheck;
    // A user's check overtaken by a later one still wants its window.
    m_userAwaitsCheck = m_userAwaitsCheck || show;
    QPointer<Updater> self(this);
    GlobalService::checkVersion([self, check, force](bool ok, const QVariantMap& data) {
        // An earlier check answering late would undo what the latest one shows.
        if (!self || check != self->m_latestCheck)
            return;
        const bool show = std::exchange(self->m_userAwaitsCheck, false);
        self->onCheckVersion(show, force, ok, data);
    });
}

void Updater::onCheckVersion(bool show, bool force, bool ok, const QVariantMap& data)
{
    const bool latest = ok && data.value(QStringLiteral("isLastest")).toBool();
    if (holdsPackage() && !latest) {
        // The package being fetched or awaiting its install answer stays the one shown; a user's
        // check brings its window back, with the question the user may have closed it on.
        if (show)
            openWindow();
        return;
    }
    // No newer version: the offer is withdrawn, and what was fetched for it goes.
    if (latest)
        dropHeldPackage();
    if (!ok && force && !data.contains(QStringLiteral("version")))
        m_retryTimer.start(AppConfig::updateRetryMs());
    bool showWindow = show;
    if (latest) {
        publish({{QStringLiteral("state"), 1}});
        removePkgDir();
    } else if (ok) {
        writeOffer(force, data);
        const QString version = data.value(QStringLiteral("version")).toString();
        if (data.value(QStringLiteral("url")).toString().isEmpty()) {
            showWindow = false;
            publishCheckFailure(data);
        } else if (version == SimpleStorage::instance()->get(BlockKey).toString()) {
            const quint32 blockedAt = SimpleStorage::instance()->get(BlockTimeKey).toUInt();
            showWindow = showWindow || secondsSince(blockedAt) > RecheckSeconds;
        } else {
            showWindow = true;
        }
    } else {
        publishCheckFailure(data);
    }
    if (showWindow)
        openWindow();
}

void Updater::publishCheckFailure(const QVariantMap& data)
{
    QString desc;
    QString hint;
    const int httpStatus = data.value(QStringLiteral("httpStatus")).toInt();
    const QString message = data.value(QStringLiteral("message")).toString();
    // An answer that is not the service's (a portal's page, a cut body) reached us all the same.
    const bool transport = NetworkFailure::fromTransport(data)
                           && data.value(QStringLiteral("errorCode")).toInt() != NetworkFailure::UnreadableAnswer;
    if (data.contains(QStringLiteral("version")) && !data.value(QStringLiteral("url")).toString().isEmpty()) {
        desc = tr("版本信息校验失败");
        hint = tr("服务器给出的版本信息无法验证，请稍后重试");
    } else if (transport && (httpStatus < 200 || httpStatus > 299) && httpStatus > 0) {
        desc = tr("检查更新失败：服务器出错");
        hint = tr("服务器返回 HTTP %1，请稍后重试").arg(httpStatus);
    } else if (transport) {
        desc = tr("检查更新失败：无法连接服务器");
        hint = tr("请检查当前网络是否正常");
    } else if (data.contains(QStringLiteral("status")) || !message.isEmpty()) {
        desc = tr("检查更新失败：服务器出错");
        hint = message.isEmpty() ? tr("服务器暂时无法处理请求，请稍后重试") : message;
    } else {
        desc = tr("检查更新失败：服务器的回复无法识别");
        hint = tr("请稍后重试");
    }
    publish({{QStringLiteral("state"), -1}, {QStringLiteral("desc"), desc}, {QStringLiteral("hint"), hint}});
}

void Updater::openWindow()
{
    if (!m_installFailure.isEmpty()) {
        Hud::warning(tr("安装异常"), m_installFailure, UpdateWindow);
        m_installFailure.clear();
    }
    State::instance()->setShowUpdateWindow(false);
    State::instance()->setShowUpdateWindow(true);
}

void Updater::writeOffer(bool force, const QVariantMap& data)
{
    publish({{QStringLiteral("state"), 2},
             {QStringLiteral("progress"), 0},
             {QStringLiteral("version"), data.value(QStringLiteral("version")).toString()},
             {QStringLiteral("desc"), data.value(QStringLiteral("desc")).toString()},
             {QStringLiteral("url"), data.value(QStringLiteral("url")).toString()},
             {QStringLiteral("force"), force},
             {QStringLiteral("pkg"), QString()}});
}

void Updater::findConfig()
{
    QPointer<Updater> self(this);
    GlobalService::findConfig(QStringLiteral("desktop"), [self](bool, const QVariantMap& data) {
        if (self)
            self->onFindConfig(data);
    });
}

void Updater::onFindConfig(const QVariantMap& data)
{
    const QVariantMap config = mapFromStr(data.value(QStringLiteral("text")).toString());
    if (!config.value(QStringLiteral("blackwhite")).toBool())
        return;
    State::instance()->setAppThemeStyle(QStringLiteral("blackwhite"));
}

void Updater::onWindowReActive()
{
    if (m_lastCheckTime == 0) {
        m_lastCheckTime = TimeUtil::currentTimestamp();
        return;
    }
    if (secondsSince(m_lastCheckTime) <= RecheckSeconds)
        return;
    checkVersion(false, true);
    findConfig();
    m_lastCheckTime = TimeUtil::currentTimestamp();
}

void Updater::blockVersion(const QString& version)
{
    SimpleStorage::instance()->set(BlockKey, version);
    SimpleStorage::instance()->set(BlockTimeKey, TimeUtil::currentTimestamp());
}

void Updater::cancelDownload()
{
    if (!m_downloader->isRunning())
        return;
    m_downloader->cancel();
    resetDownloadState();
}

int Updater::downloadPkg(const QString& url)
{
    if (url.isEmpty())
        return -100;
    const QUrl source(url, QUrl::TolerantMode);
    if (!FileDownloader::isTrustedSource(source))
        return -400;
    const QString name = packageFileName(url, State::instance()->updateInfo().value(QStringLiteral("version")).toString());
    if (name.isEmpty())
        return -300;
    const QString folder = packageFolder();
    if (!QDir().mkpath(folder))
        return -200;
    removePackagesBut(name);
    const QString path = folder + QLatin1Char('/') + name;
    const bool present = QFileInfo(path).isFile() && isWholePackage(path);
    publish({{QStringLiteral("state"), 3},
             {QStringLiteral("progress"), present ? 1.0f : 0.0f},
             {QStringLiteral("pkg"), path}});
    if (present) {
        Hud::Question question;
        question.title = tr("检测到已下载安装包，是否直接安装？");
        question.sureBtnText = tr("安装");
        question.cancelBtnText = tr("重新下载");
        askToInstall(question, [this, source, path] { m_downloader->download(source, path); });
    } else {
        m_downloader->download(source, path);
    }
    return 0;
}

void Updater::askToInstall(Hud::Question question, const std::function<void()>& onCancel)
{
    QPointer<Updater> self(this);
    question.onSure = [self] {
        if (!self)
            return;
        self->m_installQuestion = 0;
        self->runInstallScript();
    };
    question.onCancel = [self, onCancel] {
        if (!self)
            return;
        self->m_installQuestion = 0;
        onCancel();
    };
    // Closed unanswered: not now. The package stays, and the offer's button asks again.
    question.onClose = [self] {
        if (!self)
            return;
        self->m_installQuestion = 0;
        self->resetDownloadState();
    };
    // Closing the window is no answer either: the question waits for the window's return.
    question.outlivesWindow = true;
    m_installQuestion = Hud::askQuestion(question, UpdateWindow);
}

void Updater::removePackagesBut(const QString& name)
{
    const QString folder = packageFolder() + QLatin1Char('/');
    QVariantList kept;
    for (const QString& written : writtenPackages()) {
        if (written != name && !removeWritten(folder + written))
            kept << written;
    }
    if (!name.isEmpty())
        kept << name;
    SimpleStorage::instance()->setVariant(WrittenKey, kept);
}

void Updater::removePkgDir()
{
    // The package being fetched or awaiting its install answer is in use.
    if (holdsPackage())
        return;
    removePackagesBut(QString());
    // Only a folder the program made, once empty: a link is no folder to remove.
    QDir().rmdir(packageFolder());
}

void Updater::downloadProgress(qlonglong bytesRead, qlonglong totalBytes)
{
    // An unknown or empty total shows an indeterminate bar, never a fraction.
    const QVariant progress = totalBytes > 0 ? QVariant(float(bytesRead) / float(totalBytes)) : QVariant(-1);
    publish({{QStringLiteral("progress"), progress}});
}

void Updater::downloadFinished()
{
    publish({{QStringLiteral("progress"), 1.0f}});
    Hud::Question question;
    question.title = tr("更新下载完成");
    question.message = tr("需重启应用, 重启时会自动安装更新");
    askToInstall(question, [this] { resetDownloadState(); });
}

void Updater::downloadError(QString errorString)
{
    publish({{QStringLiteral("progress"), -100}});
    Hud::warningInWindow(tr("更新下载失败"), errorString, {}, UpdateWindow);
}

void Updater::resetDownloadState()
{
    publish({{QStringLiteral("state"), 2}, {QStringLiteral("progress"), 0}});
}

void Updater::setExitHandler(std::function<void(int)> handler)
{
    m_exitHandler = std::move(handler);
}

void Updater::runInstallScript()
{
    const QString script = AppConfig::updateInstallScript();
    const QString package = State::instance()->updateInfo().value(QStringLiteral("pkg")).toString();
    // Gone meanwhile (the caches cleared, say): nothing to ask the administrator's password for.
    if (!QFileInfo(package).isFile()) {
        Hud::warningInWindow(tr("安装包已不存在，请重新下载"), package, {}, UpdateWindow);
        resetDownloadState();
        return;
    }
    QProcess installer;
    installer.setProgram(script);
    installer.setArguments({package, QCoreApplication::applicationFilePath()});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PARLAVINE_UPDATE_PID"), QString::number(QCoreApplication::applicationPid()));
    installer.setProcessEnvironment(environment);
    if (installer.startDetached()) {
        if (m_exitHandler)
            m_exitHandler(0);
        else
            QCoreApplication::exit(0);
        return;
    }
    // Offered again, the package would meet the same end: the next try fetches it anew.
    QFile::remove(package);
    Hud::warningInWindow(tr("安装异常"), tr("无法启动更新安装脚本：%1").arg(script), {}, UpdateWindow);
    resetDownloadState();
}
