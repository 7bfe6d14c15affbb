#include "core/AppConfig.h"
#include "core/Hud.h"
#include "core/SimpleStorage.h"
#include "core/State.h"
#include "core/TimeUtil.h"
#include "network/RequestService.h"
#include "update/Updater.h"

#include "Fixtures.h"
#include "StandinFixture.h"
#include "StandinRoutes.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString CheckVersion = QStringLiteral("/api/resourcemanageserver/checkVersion");
const QString FindConfig = QStringLiteral("/api/resourcemanageserver/findConfig");
const QString ConfigDocument = QStringLiteral("/files/config/desktop.json");
const QString PackagePath = QStringLiteral("/files/pkg/parlavine_2.0_amd64.deb");
const QByteArray PackageBytes = Fixtures::debPackage(40000);

State* state()
{
    return State::instance();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QVariant info(const char* key)
{
    return state()->updateInfo().value(QLatin1String(key));
}

// Every file and folder below folder, by its path from there, sorted.
QStringList listing(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

// What a user keeps in a folder of their own: packages not of the program's names among them.
const QStringList UsersFiles = {"mine.deb", "notes.txt", "parlavine_1.0_amd64.deb", "photos", "photos/p1.jpg"};

QStringList usersFilesAnd(const QString& package)
{
    QStringList files = UsersFiles;
    if (!package.isEmpty())
        files << package;
    files.sort();
    return files;
}

void writeUsersFiles(const QString& folder)
{
    QDir().mkpath(folder + "/photos");
    for (const QString& name : UsersFiles) {
        QFile file(folder + '/' + name);
        if (name != "photos" && file.open(QIODevice::WriteOnly))
            file.write(name.endsWith(".deb") ? Fixtures::debPackage(100) : name.toUtf8());
    }
}

// The newest dialog or toast published for the update window.
QVariantMap lastHud()
{
    const QVariantList list = state()->windowHud();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (it->toMap().value("window").toString() == QLatin1String("update"))
            return it->toMap();
    }
    return {};
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT
    StandinFixture m_standin;
    QTemporaryDir m_dir;
    Updater* m_updater = nullptr;
    QStringList m_reported; // failures the transport reported

    QString packageUrl() { return m_standin->apiUrl() + PackagePath; }
    // Where the offer shown now keeps its package fetched from url.
    static QString storedPackage(const QString& url)
    {
        return Updater::packageFolder() + '/' + Updater::packageFileName(url, info("version").toString());
    }
    // A whole package kept from an earlier download of url; its path.
    static QString placeStoredPackage(const QString& url)
    {
        QDir().mkpath(Updater::packageFolder());
        const QString path = storedPackage(url);
        QFile present(path);
        if (!present.open(QIODevice::WriteOnly) || present.write(Fixtures::debPackage(100)) <= 0)
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }
    QString scriptLog() const { return m_dir.filePath("script.log"); }

    void offer(const QString& version, const QString& url)
    {
        m_standin->addRoute(StandinRoutes::versionOffer({version, url, "notes"}));
    }

    void checkAndWait(bool show, bool force)
    {
        const int before = m_standin->requestCount(CheckVersion);
        m_updater->checkVersion(show, force);
        QCOMPARE(info("state").toInt(), 0);
        QTRY_VERIFY(m_standin->requestCount(CheckVersion) > before); // a failing call is tried again
        QTRY_VERIFY(info("state").toInt() != 0);
    }

    void writeFixtureScript()
    {
        QFile script(m_dir.filePath("install.sh"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n%s\\n%s\\n%s\\n' \"$#\" \"$1\" \"$2\" \"$PARLAVINE_UPDATE_PID\" > \""
                     + scriptLog().toUtf8() + "\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PARLAVINE_UPDATE_INSTALL_SCRIPT", script.fileName().toUtf8());
    }

    // Confirms the open install question; true when the program then ended with exit code 0.
    bool confirmEndsTheProgram()
    {
        QList<int> codes;
        m_updater->setExitHandler([&codes](int code) { codes << code; });
        Hud::instance()->sureBtnTap(lastHud().value("tag").toInt());
        return codes == QList<int>{0};
    }

    void startDownload()
    {
        m_standin->addRoute(StandinRoutes::download(PackagePath, StandinReply::raw(PackageBytes, "application/octet-stream")));
        offer("2.0", packageUrl());
        checkAndWait(true, false);
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
    }

    static void heldPackage_data()
    {
        QTest::addColumn<bool>("downloading");
        QTest::newRow("download running") << true;
        QTest::newRow("question open") << false;
    }

    // Starts fetching the package; back once bytes arrive (downloading) or its install question is open.
    void holdPackage(bool downloading, int pieceDelayMs)
    {
        const StandinReply whole = StandinReply::raw(PackageBytes, "application/octet-stream");
        m_standin->addRoute(StandinRoutes::download(PackagePath, downloading ? whole.inPieces(1000, pieceDelayMs) : whole));
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
        if (downloading)
            QTRY_VERIFY(info("progress").toFloat() > 0);
        else
            QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
    }

private slots:
    void initTestCase() { writeFixtureScript(); }

    void init()
    {
        m_standin.reset();
        for (const StandinRoute& route : StandinRoutes::update())
            m_standin->addRoute(route);
        TimeUtil::setOffsetMSecs(0);
        SimpleStorage::instance()->set("versionBlock", QString());
        // Each test starts as a fresh installation: no package written yet.
        SimpleStorage::instance()->remove("updatePkgWritten");
        if (!QFile::remove(Updater::packageFolder()))
            QDir(Updater::packageFolder()).removeRecursively();
        QFile::remove(scriptLog());
        state()->setWindowHud({});
        state()->setShowUpdateWindow(false);
        m_updater = new Updater;
    }

    void cleanup()
    {
        delete m_updater;
        m_updater = nullptr;
        RequestService::setHooks({});
        m_reported.clear();
        TimeUtil::setOffsetMSecs(0);
        m_standin.verify();
    }

    // A version put off opens the window again only after a day.
    void blockedVersion_data()
    {
        QTest::addColumn<qint64>("laterSeconds");
        QTest::addColumn<bool>("opens");
        QTest::newRow("an hour later") << qint64(3600) << false;
        QTest::newRow("a day and more later") << qint64(90000) << true;
    }
    void blockedVersion()
    {
        QFETCH(qint64, laterSeconds);
        QFETCH(bool, opens);
        offer("2.0", packageUrl());
        m_updater->blockVersion("2.0");
        TimeUtil::setOffsetMSecs(laterSeconds * 1000);
        QSignalSpy window(state(), &State::showUpdateWindowChange);
        checkAndWait(false, true);
        QCOMPARE(info("state").toInt(), 2);
        QCOMPARE(info("version").toString(), QString("2.0"));
        QCOMPARE(info("force").toBool(), true);
        QCOMPARE(info("pkg").toString(), QString());
        QCOMPARE(window.size(), opens ? 2 : 0);
        QCOMPARE(state()->showUpdateWindow(), opens);
    }

    void checkResults_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("expectedState");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("opens");
        const QString unreadable = "检查更新失败：服务器的回复无法识别";
        QTest::newRow("user asks, latest") << "latest" << true << 1 << "" << "" << true;
        QTest::newRow("automatic, latest") << "latest" << false << 1 << "" << "" << false;
        QTest::newRow("offer without url") << "no url" << true << -1 << unreadable << "请稍后重试" << false;
        QTest::newRow("rejected check code") << "wrong code" << true << -1 << "版本信息校验失败"
                                             << "服务器给出的版本信息无法验证，请稍后重试" << true;
        QTest::newRow("HTTP error") << "http 500" << true << -1 << "检查更新失败：服务器出错"
                                    << "服务器返回 HTTP 500，请稍后重试" << true;
        QTest::newRow("service refuses") << "refused" << true << -1 << "检查更新失败：服务器出错" << "<b>稍后</b>"
                                         << true;
        QTest::newRow("malformed reply") << "malformed" << true << -1 << unreadable << "请稍后重试" << true;
        QTest::newRow("connection lost") << "disconnect" << true << -1 << "检查更新失败：无法连接服务器"
                                         << "请检查当前网络是否正常" << true;
        QTest::newRow("new version, automatic") << "offer" << false << 2 << "notes" << "" << true;
    }
    void checkResults()
    {
        QFETCH(QString, reply);
        QFETCH(bool, show);
        QFETCH(int, expectedState);
        QFETCH(QString, desc);
        QFETCH(QString, hint);
        QFETCH(bool, opens);
        QVERIFY(QDir().mkpath(Updater::packageFolder()));
        if (reply == "no url")
            offer("2.0", QString());
        else if (reply == "wrong code")
            m_standin->addRoute(StandinRoutes::versionOffer({"2.0", packageUrl(), "notes", StandinRoutes::VersionOffer::Wrong}));
        else if (reply == "offer")
            offer("2.0", packageUrl());
        for (int i = 0; i < 3; ++i) { // every try the transport makes
            if (reply == "http 500")
                m_standin->script(CheckVersion, StandinReply::httpStatus(500));
            else if (reply == "refused")
                m_standin->script(CheckVersion, StandinReply::failure("E1", "<b>稍后</b>"));
            else if (reply == "malformed")
                m_standin->script(CheckVersion, StandinReply::malformedJson());
            else if (reply == "disconnect")
                m_standin->script(CheckVersion, StandinReply::disconnect());
        }
        checkAndWait(show, !show);
        QCOMPARE(info("state").toInt(), expectedState);
        if (!desc.isEmpty())
            QCOMPARE(info("desc").toString(), desc);
        if (expectedState == -1)
            QCOMPARE(info("hint").toString(), hint);
        QCOMPARE(state()->showUpdateWindow(), opens);
        QCOMPARE(QDir(Updater::packageFolder()).exists(), reply != "latest");
    }

    // Whom the address comes from is judged before its name.
    void refusedDownloads_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("result");
        const QString service = m_standin->apiUrl();
        QTest::newRow("empty") << "" << -100;
        QTest::newRow("ends in a slash") << service + "/files/" << -300;
        QTest::newRow("dot dot") << service + "/files/.." << -300;
        QTest::newRow("encoded slash") << service + "/files/a%2Fb.deb" << -300;
        QTest::newRow("backslash") << service + "/files/a%5Cb.deb" << -300;
        QTest::newRow("NUL in the name") << service + "/files/p%00.deb" << -300;
        QTest::newRow("line break in the name") << service + "/files/p%0A.deb" << -300;
        QTest::newRow("plain http elsewhere") << "http://downloads.example/p.deb" << -400;
        QTest::newRow("plain http on another port") << "http://127.0.0.1:1/files/p.deb" << -400;
        QTest::newRow("bad name on another port") << "http://127.0.0.1:1/files/p%0A.deb" << -400;
        QTest::newRow("neither http nor https") << "ftp://127.0.0.1/p.deb" << -400;
    }
    void refusedDownloads()
    {
        QFETCH(QString, url);
        QFETCH(int, result);
        QCOMPARE(m_updater->downloadPkg(url), result);
        QCOMPARE(m_standin->requests().size(), 0);
    }

    void packageFolderThatCannotBeMade()
    {
        QVERIFY(QDir().mkpath(AppConfig::dataDir()));
        QFile blocker(Updater::packageFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QCOMPARE(m_updater->downloadPkg(packageUrl()), -200);
        QCOMPARE(m_updater->downloadPkg(m_standin->apiUrl() + "/files/other.deb"), -200);
        QFile::remove(Updater::packageFolder());
    }

    // Only the path and the offered version name the file, and what the helper installs ends in
    // ".deb" whatever the address ends with.
    void packageFileNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("name");
        QTest::newRow("query and fragment") << "https://h/d/p_2.0.deb?sig=a/b#frag" << "2.0" << "2.0_p_2.0.deb";
        QTest::newRow("bare name") << "p.deb" << "2.0" << "2.0_p.deb";
        QTest::newRow("upper-case suffix") << "https://h/P.DEB" << "2.0" << "2.0_P.DEB";
        QTest::newRow("no suffix") << "https://h/download?id=3" << "99.1" << "99.1_download.deb";
        QTest::newRow("another suffix") << "https://h/p_2.0.tar.gz" << "2.0" << "2.0_p_2.0.tar.gz.deb";
        QTest::newRow("suffix only in the query") << "https://h/get?f=p.deb" << "2.0" << "2.0_get.deb";
        QTest::newRow("no name") << "https://h/d/" << "2.0" << "";
        // A version is the server's text: no folder, no control character in a name made of it.
        QTest::newRow("version with an epoch") << "https://h/p.deb" << "1:2.0+b1" << "1%3A2.0+b1_p.deb";
        QTest::newRow("version with a slash") << "https://h/p.deb" << "../2.0" << "..%2F2.0_p.deb";
        QTest::newRow("version with a NUL") << "https://h/p.deb" << QString::fromUtf8("2.0\0x", 5) << "2.0%00x_p.deb";
        QTest::newRow("version with an underscore") << "https://h/x_download" << "99.1" << "99.1_x_download.deb";
        QTest::newRow("underscore in the version") << "https://h/download" << "99.1_x" << "99.1%5Fx_download.deb";
    }
    void packageFileNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, version);
        QFETCH(QString, name);
        QCOMPARE(Updater::packageFileName(url, version), name);
    }

    // However long the version or the name, the file gets a name of its own within the limit,
    // which no other offer gives, short or long.
    void longPackageFileNames()
    {
        const QString cjk = QString(25, QChar(0x7248));
        const QStringList versions = {cjk, cjk + "x", QString(250, 'v'), QString(250, 'v') + "_p.deb", "2.0"};
        const QStringList urls = {"https://h/p.deb", "https://h/" + QString(250, 'p') + ".deb"};
        QSet<QString> names;
        for (const QString& version : versions) {
            for (const QString& url : urls) {
                const QString name = Updater::packageFileName(url, version);
                QVERIFY2(!name.isEmpty() && name.endsWith(".deb"), qPrintable(version));
                QVERIFY2(QFile::encodeName(name).size() <= 255, qPrintable(name));
                QVERIFY2(!name.contains('/'), qPrintable(name));
                names.insert(name);
            }
        }
        QCOMPARE(names.size(), versions.size() * urls.size());
        QVERIFY(Updater::packageFileName(urls.at(0), cjk).startsWith("%E7%89%88%E7%89%88"));
    }

    // Addresses that name every version alike: a package kept from one offer is never installed
    // for another, and does not stay behind.
    void packageOfAnotherOfferIsFetchedAnew_data()
    {
        QTest::addColumn<QString>("firstPath");
        QTest::addColumn<QString>("secondPath");
        QTest::newRow("same address") << "/files/latest.deb" << "/files/latest.deb";
        QTest::newRow("same last segment") << "/files/pkg/99.1/download" << "/files/pkg/99.2/download";
    }
    void packageOfAnotherOfferIsFetchedAnew()
    {
        QFETCH(QString, firstPath);
        QFETCH(QString, secondPath);
        const QString first = m_standin->apiUrl() + firstPath + "?os=linux";
        const QString second = m_standin->apiUrl() + secondPath + "?os=linux";
        const QByteArray newer = Fixtures::debPackage(50000);
        m_standin->script(firstPath, StandinReply::raw(PackageBytes, "application/octet-stream"));
        m_standin->script(secondPath, StandinReply::raw(newer, "application/octet-stream"));
        for (const QString& path : {firstPath, secondPath})
            m_standin->addRoute(StandinRoutes::download(path, StandinReply::httpStatus(404)));

        offer("99.1", first);
        checkAndWait(true, false);
        QCOMPARE(m_updater->downloadPkg(first), 0);
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        const QString kept = info("pkg").toString();
        Hud::instance()->cancelBtnTap(lastHud().value("tag").toInt());

        offer("99.2", second);
        checkAndWait(true, false);
        state()->setWindowHud({});
        QCOMPARE(m_updater->downloadPkg(second), 0);
        QCOMPARE(info("progress").toFloat(), 0.0f);
        QVERIFY(!QFile::exists(kept));
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        QCOMPARE(m_standin->requestCount(secondPath), firstPath == secondPath ? 2 : 1);
        QVERIFY(confirmEndsTheProgram());
        QTRY_VERIFY(QFileInfo(scriptLog()).size() > 0);
        QFile log(scriptLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QFile installed(QString::fromUtf8(log.readAll()).split('\n').value(1));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QCOMPARE(installed.readAll(), newer);
    }

    // Download, the finished question, and the install script handed exactly [package, program].
    void downloadedPackageIsInstalled()
    {
        startDownload();
        QCOMPARE(info("state").toInt(), 3);
        QTRY_COMPARE(info("progress").toFloat(), 1.0f);
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        const QString pkg = storedPackage(packageUrl());
        QCOMPARE(info("pkg").toString(), pkg);
        QFile file(pkg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), PackageBytes);

        QVERIFY(confirmEndsTheProgram());
        QTRY_VERIFY(QFileInfo(scriptLog()).size() > 0);
        QFile log(scriptLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n');
        QCOMPARE(lines.mid(0, 4), QStringList({"2", pkg, QCoreApplication::applicationFilePath(),
                                               QString::number(QCoreApplication::applicationPid())}));
    }

    void presentPackageIsOfferedForInstallation()
    {
        QVERIFY(QDir().mkpath(Updater::packageFolder()));
        QFile present(storedPackage(packageUrl()));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write(Fixtures::debPackage(100));
        present.close();
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
        QCOMPARE(info("progress").toFloat(), 1.0f);
        const QVariantMap question = lastHud();
        QCOMPARE(question.value("title").toString(), QString("检测到已下载安装包，是否直接安装？"));
        QCOMPARE(question.value("sureBtnText").toString(), QString("安装"));
        QCOMPARE(question.value("cancelBtnText").toString(), QString("重新下载"));
        QCOMPARE(m_standin->requests().size(), 0);

        // "重新下载" fetches it again over the present one.
        m_standin->addRoute(StandinRoutes::download(PackagePath, StandinReply::raw(PackageBytes, "application/octet-stream")));
        Hud::instance()->cancelBtnTap(question.value("tag").toInt());
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        QCOMPARE(present.size(), qint64(PackageBytes.size()));
    }

    // Closing the question unanswered puts the installation off: nothing is fetched, the package
    // stays, and the offer's button asks again.
    void closingTheQuestionPutsItOff()
    {
        const QString pkg = placeStoredPackage(packageUrl());
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
            const QVariantMap question = lastHud();
            QCOMPARE(question.value("title").toString(), QString("检测到已下载安装包，是否直接安装？"));
            QVERIFY(question.value("outlivesWindow").toBool());
            Hud::instance()->closeTap(question.value("tag").toInt());
            QVERIFY(lastHud().isEmpty());
            QCOMPARE(info("state").toInt(), 2);
            QVERIFY(QFile::exists(pkg));
        }
        QCOMPARE(m_standin->requests().size(), 0);
    }

    // An answer that no newer version exists ends the offer, also while its package downloads or
    // awaits the install answer: the question goes, and so does the package.
    void latestVersionEndsTheHeldOffer_data() { heldPackage_data(); }
    void latestVersionEndsTheHeldOffer()
    {
        QFETCH(bool, downloading);
        offer("2.0", packageUrl());
        checkAndWait(true, false);
        holdPackage(downloading, 200);
        if (QTest::currentTestFailed())
            return;
        const QString pkg = info("pkg").toString();
        m_standin->script(CheckVersion, StandinReply::success(QJsonValue::Null));
        m_updater->checkVersion(true, false);
        QTRY_COMPARE(info("state").toInt(), 1);
        QVERIFY(lastHud().isEmpty());
        QVERIFY(!QFile::exists(pkg));
        QVERIFY(!QDir(Updater::packageFolder()).exists());
        QVERIFY(state()->showUpdateWindow());
    }

    // Clearing the caches keeps the package being fetched or offered for installation; one gone
    // all the same is said in words, without starting the installation.
    void clearedCachesKeepTheHeldPackage_data() { heldPackage_data(); }
    void clearedCachesKeepTheHeldPackage()
    {
        QFETCH(bool, downloading);
        holdPackage(downloading, 40);
        if (QTest::currentTestFailed())
            return;
        m_updater->removePkgDir();
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        m_updater->removePkgDir();
        const QString pkg = info("pkg").toString();
        QCOMPARE(contentOf(pkg), PackageBytes);

        QFile::remove(pkg);
        QList<int> codes;
        m_updater->setExitHandler([&codes](int code) { codes << code; });
        Hud::instance()->sureBtnTap(lastHud().value("tag").toInt());
        QVERIFY(codes.isEmpty());
        QCOMPARE(lastHud().value("title").toString(), QString("安装包已不存在，请重新下载"));
        QCOMPARE(info("state").toInt(), 2);
        QVERIFY(!QFile::exists(scriptLog()));
    }

    // The package folder linked to a folder of the user's: the program removes there only the
    // packages it wrote; the link and the user's files and folders stay.
    void usersFilesInALinkedFolderStay_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("another offer downloaded") << "download";
        QTest::newRow("caches cleared") << "clear";
        QTest::newRow("no newer version") << "latest";
    }
    void usersFilesInALinkedFolderStay()
    {
        QFETCH(QString, then);
        QTemporaryDir theirs;
        writeUsersFiles(theirs.path());
        QVERIFY(QDir().mkpath(AppConfig::dataDir()));
        QVERIFY(QFile::link(theirs.path(), Updater::packageFolder()));
        startDownload();
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        const QString old = QFileInfo(info("pkg").toString()).fileName();
        QCOMPARE(listing(theirs.path()), usersFilesAnd(old));
        Hud::instance()->cancelBtnTap(lastHud().value("tag").toInt());

        QString kept;
        if (then == "download") {
            offer("2.1", packageUrl());
            checkAndWait(true, false);
            QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
            QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
            kept = QFileInfo(info("pkg").toString()).fileName();
        } else if (then == "clear") {
            m_updater->removePkgDir();
        } else {
            m_standin->script(CheckVersion, StandinReply::success(QJsonValue::Null));
            checkAndWait(true, false);
            QCOMPARE(info("state").toInt(), 1);
        }
        QCOMPARE(listing(theirs.path()), usersFilesAnd(kept));
        QVERIFY(QFileInfo(Updater::packageFolder()).isSymLink());
        QCOMPARE(contentOf(theirs.filePath("notes.txt")), QByteArray("notes.txt"));
    }

    // A package an earlier version kept, before the names written were recorded, still goes; in
    // the folder the program made, nothing else does.
    void packageKeptBeforeNamesWereRecordedGoes()
    {
        const QString kept = placeStoredPackage(packageUrl());
        QFile notes(Updater::packageFolder() + "/notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        m_updater->removePkgDir();
        QVERIFY(!QFile::exists(kept));
        QCOMPARE(listing(Updater::packageFolder()), QStringList{"notes.txt"});
    }

    // Names read back from the settings file stay inside the package folder.
    void storedNameOutsideTheFolderIsNotRemoved()
    {
        QVERIFY(QDir().mkpath(Updater::packageFolder()));
        QFile outside(AppConfig::dataDir() + "/thesis.odt");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        SimpleStorage::instance()->setVariant("updatePkgWritten", QVariantList{"../thesis.odt", "..", ""});
        m_updater->removePkgDir();
        QVERIFY(outside.exists());
        QVERIFY(!QFileInfo::exists(Updater::packageFolder()));
    }

    // A package an earlier version kept without checking it is fetched again, not offered.
    void presentPackageThatIsNotWholeIsFetchedAgain()
    {
        QVERIFY(QDir().mkpath(Updater::packageFolder()));
        QFile present(storedPackage(packageUrl()));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write(PackageBytes.left(3000));
        present.close();
        m_standin->addRoute(StandinRoutes::download(PackagePath, StandinReply::raw(PackageBytes, "application/octet-stream")));
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
        QCOMPARE(info("progress").toFloat(), 0.0f);
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        QCOMPARE(m_standin->requestCount(PackagePath), 1);
        QCOMPARE(present.size(), qint64(PackageBytes.size()));
    }

    void failedDownloadSaysSo()
    {
        m_standin->addRoute(StandinRoutes::download(PackagePath, StandinReply::httpStatus(404)));
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
        QTRY_COMPARE(info("progress").toInt(), -100);
        QCOMPARE(info("state").toInt(), 3);
        QCOMPARE(lastHud().value("title").toString(), QString("更新下载失败"));
        QCOMPARE(lastHud().value("message").toString(), QString("服务器返回 HTTP 404，下载失败。"));
        QVERIFY(!QFile::exists(info("pkg").toString()));
    }

    // A whole package at an address without ".deb" is installed like any other.
    void packageAtAnAddressWithoutTheSuffixIsInstalled()
    {
        m_standin->addRoute(StandinRoutes::download("/files/latest", StandinReply::raw(PackageBytes, "application/octet-stream")));
        QCOMPARE(m_updater->downloadPkg(m_standin->apiUrl() + "/files/latest?channel=stable"), 0);
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        const QString pkg = storedPackage(m_standin->apiUrl() + "/files/latest");
        QCOMPARE(info("pkg").toString(), pkg);
        QVERIFY(confirmEndsTheProgram());
        QTRY_VERIFY(QFileInfo(scriptLog()).size() > 0);
        QFile log(scriptLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).split('\n').value(1), pkg);
    }

    // An install script that cannot start says so in words and keeps no package to offer again.
    void installScriptThatCannotStart()
    {
        const QByteArray fixture = qgetenv("PARLAVINE_UPDATE_INSTALL_SCRIPT");
        const QString missing = m_dir.filePath("no-such-script");
        qputenv("PARLAVINE_UPDATE_INSTALL_SCRIPT", missing.toUtf8());
        const QString pkg = placeStoredPackage(packageUrl());
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
        Hud::instance()->sureBtnTap(lastHud().value("tag").toInt());
        qputenv("PARLAVINE_UPDATE_INSTALL_SCRIPT", fixture);
        QCOMPARE(lastHud().value("title").toString(), QString("安装异常"));
        QCOMPARE(lastHud().value("message").toString(), QString("无法启动更新安装脚本：%1").arg(missing));
        QCOMPARE(info("state").toInt(), 2);
        QCOMPARE(info("progress").toInt(), 0);
        QVERIFY(!QFile::exists(pkg));
        QVERIFY(!QFile::exists(scriptLog()));
    }

    // A check that lands while the package downloads keeps the package and its question.
    void checkDuringADownloadKeepsThePackage()
    {
        m_standin->addRoute(StandinRoutes::download(
            PackagePath, StandinReply::raw(PackageBytes, "application/octet-stream").inPieces(4000, 40)));
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
        const QString pkg = info("pkg").toString();
        offer("2.1", packageUrl());
        m_updater->checkVersion(false, true);
        QTRY_COMPARE(m_standin->requestCount(CheckVersion), 1);
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        QCOMPARE(info("state").toInt(), 3);
        QCOMPARE(info("pkg").toString(), pkg);
        QVERIFY(confirmEndsTheProgram());
        QTRY_VERIFY(QFile::exists(scriptLog()));
    }

    // Closing the window on the question leaves it unanswered: a user's check brings it back.
    void usersCheckReopensAnUnansweredQuestion()
    {
        startDownload();
        QTRY_COMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        state()->setShowUpdateWindow(false);
        m_updater->checkVersion(true, false);
        QTRY_COMPARE(m_standin->requestCount(CheckVersion), 2);
        QTRY_VERIFY(state()->showUpdateWindow());
        QCOMPARE(info("state").toInt(), 3);
        QCOMPARE(lastHud().value("title").toString(), QString("更新下载完成"));
        QVERIFY(confirmEndsTheProgram());
        QTRY_VERIFY(QFile::exists(scriptLog()));
    }

    // An automatic check that found no service is tried again; a user's failed check is not.
    void unreachableServiceIsCheckedAgain()
    {
        qputenv("PARLAVINE_UPDATE_RETRY_MS", "200");
        m_standin->script(CheckVersion, StandinReply::httpStatus(500));
        m_standin->script(CheckVersion, StandinReply::httpStatus(500));
        m_standin->script(CheckVersion, StandinReply::httpStatus(500));
        checkAndWait(false, true);
        QCOMPARE(info("state").toInt(), -1);
        // Three tries per check (the transport's own), then the retry's first one.
        QTRY_VERIFY(m_standin->requestCount(CheckVersion) > 3);
        QTRY_COMPARE(info("state").toInt(), 1);
        qunsetenv("PARLAVINE_UPDATE_RETRY_MS");
    }

    // The start's own check answered late with a failure: the offer of the user's check since stays,
    // and no retry starts.
    void onlyTheLatestCheckIsApplied()
    {
        RequestService::setHooks({[this](const QString& what, const QString&) { m_reported << what; }, {}, {}});
        m_standin->script(CheckVersion,
                          StandinReply::json({{"status", 503}, {"message", "Service unavailable"}}, 503).heldBack());
        m_updater->checkVersion(false, true);
        QTRY_COMPARE(m_standin->pendingScripts(CheckVersion), 0);
        offer("2.0", packageUrl());
        checkAndWait(true, false);
        QCOMPARE(info("state").toInt(), 2);
        m_standin->release();
        // The transport reports the failure just before it hands the answer on.
        QTRY_COMPARE(m_reported.size(), 1);
        QCOMPARE(info("state").toInt(), 2);
        QCOMPARE(info("version").toString(), QString("2.0"));
        QVERIFY(state()->showUpdateWindow());
        QCOMPARE(m_standin->requestCount(CheckVersion), 2);
    }

    void failedInstallationIsReportedInTheMainWindow_data()
    {
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QString>("words");
        QTest::newRow("apt-get refused") << QByteArray("install-failed") << "软件包管理器没有安装此安装包。";
        QTest::newRow("cancelled") << QByteArray("cancelled") << "授权已取消，更新未安装。";
        QTest::newRow("interrupted") << QByteArray("interrupted") << "安装被中断，更新可能没有装完。";
        QTest::newRow("unknown reason") << QByteArray("something new") << "更新未能安装。";
    }
    void failedInstallationIsReportedInTheMainWindow()
    {
        QFETCH(QByteArray, reason);
        QFETCH(QString, words);
        qputenv("PARLAVINE_UPDATE_FAILED", reason);
        m_updater->reportInstallFailure();
        QVERIFY(!qEnvironmentVariableIsSet("PARLAVINE_UPDATE_FAILED"));
        const QVariantMap hud = state()->windowHud().value(0).toMap();
        QCOMPARE(hud.value("window").toString(), QString("main"));
        QCOMPARE(hud.value("title").toString(), QString("安装异常"));
        const QString message = hud.value("message").toString();
        QVERIFY2(message.startsWith(words), qPrintable(message));
        QVERIFY2(message.contains(AppConfig::dataDir() + "/update-install.log"), qPrintable(message));

        // Read once: a later start says nothing.
        state()->setWindowHud({});
        m_updater->reportInstallFailure();
        QCOMPARE(state()->windowHud().size(), 0);
    }

    // The offer that the start's own check opens would cover the main window's message: until it
    // was read there, the offer says it too, once.
    void failedInstallationIsShownBeforeANewOffer_data()
    {
        QTest::addColumn<bool>("readInMain");
        QTest::newRow("not read yet") << false;
        QTest::newRow("read in the main window") << true;
    }
    void failedInstallationIsShownBeforeANewOffer()
    {
        QFETCH(bool, readInMain);
        qputenv("PARLAVINE_UPDATE_FAILED", "wrong-package");
        m_updater->reportInstallFailure();
        if (readInMain)
            Hud::instance()->sureBtnTap(state()->windowHud().value(0).toMap().value("tag").toInt());
        offer("2.0", packageUrl());
        checkAndWait(false, true);
        QVERIFY(state()->showUpdateWindow());
        const QVariantMap hud = lastHud();
        QCOMPARE(hud.isEmpty(), readInMain);
        if (!readInMain) {
            QCOMPARE(hud.value("title").toString(), QString("安装异常"));
            QVERIFY(hud.value("message").toString().startsWith("安装包不是本程序在这台电脑上的软件包，未安装。"));
            state()->setWindowHud({});
            checkAndWait(true, false);
            QVERIFY(lastHud().isEmpty());
        }
    }

    // Cancelling is the user's choice: back to the offer, no failure, nothing kept.
    void cancelledDownloadReturnsToTheOffer()
    {
        m_standin->addRoute(StandinRoutes::download(
            PackagePath, StandinReply::raw(PackageBytes, "application/octet-stream").inPieces(1000, 100)));
        QCOMPARE(m_updater->downloadPkg(packageUrl()), 0);
        QTRY_VERIFY(info("progress").toFloat() > 0);
        m_updater->cancelDownload();
        QCOMPARE(info("state").toInt(), 2);
        QCOMPARE(info("progress").toInt(), 0);
        QVERIFY(lastHud().isEmpty());
        QVERIFY(!QFile::exists(info("pkg").toString()));
    }

    void remoteConfiguration_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("style");
        QTest::newRow("text/plain") << QByteArray("text/plain") << "blackwhite";
        QTest::newRow("json is not read") << QByteArray("application/json") << "light";
    }
    void remoteConfiguration()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QString, style);
        state()->setAppThemeStyle("light");
        m_standin->addRoute(StandinRoutes::download(ConfigDocument, StandinReply::raw("{\"blackwhite\": true}", contentType)));
        m_updater->findConfig();
        QTRY_COMPARE(m_standin->requestCount(ConfigDocument), 1);
        QTest::qWait(50);
        QCOMPARE(state()->appThemeStyle(), style);
        state()->setAppThemeStyle("light");
    }

    void windowReactivationRechecksDaily()
    {
        m_updater->onWindowReActive();
        m_updater->onWindowReActive();
        // The configuration document, two requests away, comes after any check those asked for.
        m_updater->findConfig();
        QTRY_COMPARE(m_standin->requestCount(ConfigDocument), 1);
        QCOMPARE(m_standin->requestCount(CheckVersion), 0);
        TimeUtil::setOffsetMSecs(86401LL * 1000);
        m_updater->onWindowReActive();
        QTRY_COMPARE(m_standin->requestCount(ConfigDocument), 2);
        QTRY_COMPARE(m_standin->requestCount(CheckVersion), 1);
        QTRY_COMPARE(info("state").toInt(), 1);
        QCOMPARE(state()->showUpdateWindow(), false);
        m_updater->onWindowReActive();
        m_updater->findConfig();
        QTRY_COMPARE(m_standin->requestCount(ConfigDocument), 3);
        QCOMPARE(m_standin->requestCount(CheckVersion), 1);
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestUpdater)
#include "tst_Updater.moc"
