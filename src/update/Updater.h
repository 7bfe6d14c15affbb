#pragma once

#include "core/Hud.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class FileDownloader;

// Turns version checks into the update state the update window shows, downloads the package
// and hands it to the install script; owned by the shell controller.
class Updater : public QObject
{
    Q_OBJECT
public:
    explicit Updater(QObject* parent = nullptr);
    ~Updater() override;

    // show opens the update window for the result; force marks an automatic check.
    void checkVersion(bool show, bool force);
    void findConfig();
    void blockVersion(const QString& version);
    void cancelDownload();
    // Fetches the package of the offer shown (its "version"); packages kept from other offers are
    // removed first. 0 when the download starts or the package is already there; else, in the order checked:
    // -100 empty url, -400 an address that is not a trusted source
    // (FileDownloader::isTrustedSource), -300 no usable file name in the url, -200 no package folder.
    int downloadPkg(const QString& url);
    // Removes the packages this program wrote and then the folder if it made it and it is empty;
    // keeps the package being fetched or awaiting its install answer.
    void removePkgDir();
    void onWindowReActive();
    void runInstallScript();
    // After the install script started the program again because the installation failed: says
    // so in the main window, with the reason and where the script's log is.
    void reportInstallFailure();
    // How the program ends after handing over to the install script; QCoreApplication::exit by default.
    void setExitHandler(std::function<void(int)> handler);

    static QString packageFolder();
    // Where the offered version's package is kept: the version, then the last path segment of the
    // url, with ".deb" added when it ends otherwise (a digest of both when that is too long for a
    // file name); "" when that segment is no plain file name.
    static QString packageFileName(const QString& url, const QString& version);

public slots:
    void downloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void downloadFinished();
    void downloadError(QString errorString);

private:
    void onCheckVersion(bool show, bool force, bool ok, const QVariantMap& data);
    void onFindConfig(const QVariantMap& data);
    void writeOffer(bool force, const QVariantMap& data);
    // Ends the download or the install question of the package held.
    void dropHeldPackage();
    void resetDownloadState();
    // Removes the packages this program wrote in the package folder but name, then counts name among
    // them. The folder may be a link to one of the user's own: nothing else there is ever removed.
    // Packages kept from other offers are never this one's.
    static void removePackagesBut(const QString& name);
    // Asks whether to install the package held: confirming installs, the cancel button runs
    // onCancel, closing the question unanswered puts the installation off.
    void askToInstall(Hud::Question question, const std::function<void()>& onCancel);
    // A download runs or its install question is open: a check must not take its package away.
    bool holdsPackage() const;
    void publish(const QVariantMap& changes);
    // A failed check: "desc" says what failed (network, server, reply), "hint" what to do.
    void publishCheckFailure(const QVariantMap& data);
    // Opens the update window, also when it is open already.
    void openWindow();
    // The words for a reason the install script gives, followed by the log's path.
    static QString installFailureText(const QString& reason);

    quint32 m_lastCheckTime = 0;
    // Only the answer to the latest check is applied.
    quint64 m_latestCheck = 0;
    bool m_userAwaitsCheck = false;
    FileDownloader* m_downloader;
    // The tag of the install question open, 0 when none.
    int m_installQuestion = 0;
    // Why the last installation failed, until the user has seen it.
    QString m_installFailure;
    // An automatic check that could not reach the service is tried again later.
    QTimer m_retryTimer;
    std::function<void(int)> m_exitHandler;
};
