#include "core/AppConfig.h"

#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The real install script and its privileged helper, laid out as installed and started the way the
// program starts them, with pkexec, apt-get and dpkg-query replaced by stand-ins first in PATH; the
// packages are real ones built with dpkg-deb. The pkexec stand-in changes folder before running its
// command with root's groups and names the calling user (the one in pkexec-uid) in PKEXEC_UID, as
// the real one does; the apt-get stand-in refuses anything but an existing Debian package, or
// signals the helper that runs it; the dpkg-query stand-in reports the installed version and state
// the test chose, if any; the mktemp stand-in swaps the package or leaves no room
// for the copy when asked; the rm stand-in signals the helper during its cleanup when asked.
namespace {

const QByteArray PkexecStandin = R"sh(#!/bin/sh
cd / || exit 127
if [ -f "$STANDIN_DIR/pkexec-uid" ]; then
    PKEXEC_UID=$(cat "$STANDIN_DIR/pkexec-uid")
    export PKEXEC_UID
fi
case "$(cat "$STANDIN_DIR/pkexec-answer" 2>/dev/null)" in
    cancel) exit 126 ;;
    refuse) exit 127 ;;
esac
# Root's groups, as pkexec sets them for its command.
exec perl -e '$) = "0 0" if $> == 0; exec { $ARGV[0] } @ARGV or exit 127' -- "$@"
)sh";

const QByteArray AptGetStandin = R"sh(#!/bin/sh
for last; do :; done
printf '%s\n' "$@" > "$STANDIN_DIR/apt-get-args"
stat -c '%a' "$(dirname "$last")" > "$STANDIN_DIR/apt-get-folder-mode"
[ "$(head -c 8 "$last" 2>/dev/null)" = '!<arch>' ] || { echo "E: Unsupported file $last given on commandline" >&2; exit 100; }
answer=$(cat "$STANDIN_DIR/apt-get-answer" 2>/dev/null)
case "$answer" in
    refuse) exit 100 ;;
    signal\ *) kill -s "${answer#signal }" "$PPID" ;;
esac
exit 0
)sh";

const QByteArray DpkgQueryStandin = R"sh(#!/bin/sh
version=$(cat "$STANDIN_DIR/installed-version" 2>/dev/null) || { echo "no packages found matching parlavine" >&2; exit 1; }
printf '%s %s' "$(cat "$STANDIN_DIR/installed-status" 2>/dev/null || echo installed)" "$version"
)sh";

// Swaps what the package path names for something else once the helper runs, when the test
// asks ("<from>\n<to>\n" in swap): a user's process racing the privileged copy. Asked by "full",
// leaves no room for the copy in the folder it makes, whose name goes to made-dir.
const QByteArray MktempStandin = R"sh(#!/bin/sh
if [ -f "$STANDIN_DIR/swap" ]; then
    { read -r from; read -r to; } < "$STANDIN_DIR/swap"
    mv -f "$from" "$to"
fi
made=$("$STANDIN_DIR/../tools/mktemp" "$@") || exit 1
[ -f "$STANDIN_DIR/full" ] && : > "$made/update.deb"
printf '%s\n' "$made" | tee "$STANDIN_DIR/made-dir"
)sh";

// When asked (rm-signal), signals the helper and itself as the removal of its copy folder starts:
// a second signal while the first one's cleanup runs.
const QByteArray RmStandin = R"sh(#!/bin/sh
case "$*" in
    */tmp/parlavine-update.*) [ -f "$STANDIN_DIR/rm-signal" ] && kill -s TERM "$PPID" "$$" ;;
esac
exec "$STANDIN_DIR/../tools/rm" "$@"
)sh";

// Stands for the program: notes that it started and what the script told it.
const QByteArray ProgramStandin = R"sh(#!/bin/sh
printf 'started %s\n' "${PARLAVINE_UPDATE_FAILED:-}" > "$STANDIN_DIR/program-started"
)sh";

} // namespace

class TestInstallUpdateScript : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString standinDir() const { return m_dir.filePath("bin"); }
    QString packagePath() const { return m_dir.filePath("UpdatePkg/parlavine_2.0_amd64.deb"); }
    QString builtPackage(const QString& name) const { return m_dir.filePath("debs/" + name + ".deb"); }

    // A real package with nothing but its control data, in debs/<file>.deb.
    void buildPackage(const QString& file, const QString& name, const QString& version, const QString& arch)
    {
        const QString root = m_dir.filePath("pkgroot/" + file);
        QVERIFY(QDir().mkpath(root + "/DEBIAN"));
        writeFile(root + "/DEBIAN/control", QStringLiteral("Package: %1\nVersion: %2\nArchitecture: %3\n"
                                                           "Maintainer: Test <test@example.org>\n"
                                                           "Description: update test package\n")
                                                .arg(name, version, arch)
                                                .toUtf8());
        QProcess build;
        build.start("dpkg-deb", {"--root-owner-group", "--build", root, builtPackage(file)});
        QVERIFY(build.waitForFinished(60000));
        QVERIFY2(build.exitCode() == 0, build.readAllStandardError().constData());
    }

    void usePackage(const QString& file)
    {
        QFile::remove(packagePath());
        QVERIFY(QFile::copy(builtPackage(file), packagePath()));
    }

    void writeExecutable(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    void writeFile(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray readFile(const QString& name) const
    {
        QFile file(QDir(standinDir()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray installLog()
    {
        QFile log(AppConfig::dataDir() + "/update-install.log");
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // Runs the script from a folder other than the package's, as the program may.
    int runScript(bool withPkexec, const QString& package = {})
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("STANDIN_DIR", standinDir());
        // Only the tools the scripts use: a pkexec installed on this machine must never run.
        const QString tools = m_dir.filePath("tools");
        env.insert("PATH", (withPkexec ? standinDir() : m_dir.filePath("nopkexec")) + ':' + tools);
        env.remove("PARLAVINE_UPDATE_PID");
        env.remove("PKEXEC_UID");
        script.setProcessEnvironment(env);
        script.setWorkingDirectory(m_dir.path());
        script.start(m_dir.filePath("lib/parlavine-install-update"), {package.isEmpty() ? packagePath() : package, standinDir() + "/program"});
        if (!script.waitForFinished(60000))
            return -1;
        return script.exitCode();
    }

    // Runs the script on the package: installed without a refusal given, otherwise refused as a
    // package that could not be read, with the refusal's line in the log.
    // refusal: the helper's log line; reason: what the program is told, the package's own refusal
    // unless the way to it is what stopped the helper.
    void installsOrRefuses(const QString& package, const QByteArray& refusal, const QByteArray& reason = "copy-failed")
    {
        const int logged = installLog().size();
        const int exitCode = runScript(true, package);
        if (refusal.isEmpty()) {
            QCOMPARE(exitCode, 0);
            QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), QByteArray("started \n"), 20000);
            QVERIFY(!readFile("apt-get-args").isEmpty());
        } else {
            QCOMPARE(exitCode, 1);
            QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), "started " + reason + '\n', 20000);
            QVERIFY(readFile("apt-get-args").isEmpty());
            const QByteArray log = installLog().mid(logged);
            QVERIFY2(log.contains(refusal + '\n'), log.constData());
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(standinDir()));
        QVERIFY(QDir().mkpath(m_dir.filePath("nopkexec")));
        writeExecutable(standinDir() + "/pkexec", PkexecStandin);
        writeExecutable(standinDir() + "/apt-get", AptGetStandin);
        writeExecutable(standinDir() + "/dpkg-query", DpkgQueryStandin);
        writeExecutable(standinDir() + "/program", ProgramStandin);
        writeExecutable(standinDir() + "/mktemp", MktempStandin);
        writeExecutable(standinDir() + "/rm", RmStandin);
        // The same apt-get without pkexec beside it.
        QVERIFY(QFile::link(standinDir() + "/apt-get", m_dir.filePath("nopkexec/apt-get")));
        QVERIFY(QDir().mkpath(m_dir.filePath("lib")));
        const QString sources = QString::fromUtf8(PARLAVINE_SOURCE_DIR) + "/src/update/";
        for (const char* name : {"parlavine-install-update", "parlavine-update-helper"}) {
            QFile source(sources + name + ".sh");
            QVERIFY(source.open(QIODevice::ReadOnly));
            writeExecutable(m_dir.filePath("lib/") + name, source.readAll());
        }
        QVERIFY(QDir().mkpath(m_dir.filePath("tools")));
        for (const char* tool : {"sh", "mkdir", "date", "rm", "sleep", "nohup", "cp", "mktemp", "stat", "dirname",
                                 "head", "cat", "pwd", "dpkg", "dpkg-deb", "tar", "perl", "timeout", "mv", "tee"}) {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            QVERIFY2(!found.isEmpty(), tool);
            QVERIFY(QFile::link(found, m_dir.filePath("tools/") + tool));
        }

        QProcess dpkg;
        dpkg.start("dpkg", {"--print-architecture"});
        QVERIFY(dpkg.waitForFinished(10000));
        const QString arch = QString::fromLatin1(dpkg.readAllStandardOutput().trimmed());
        QVERIFY(!arch.isEmpty());
        QVERIFY(QDir().mkpath(m_dir.filePath("debs")));
        buildPackage("newer", "parlavine", "2.0", arch);
        buildPackage("for every architecture", "parlavine", "2.0", "all");
        buildPackage("another name", "something-else", "2.0", arch);
        buildPackage("another architecture", "parlavine", "2.0", arch == "arm64" ? "amd64" : "arm64");
        buildPackage("older", "parlavine", "0.14.0", arch);
    }

    void init()
    {
        for (const char* name : {"pkexec-answer", "apt-get-answer", "apt-get-args", "program-started", "installed-status",
                                 "swap", "full", "rm-signal", "made-dir"})
            QFile::remove(QDir(standinDir()).filePath(name));
        writeFile(standinDir() + "/pkexec-uid", QByteArray::number(::getuid()));
        writeFile(standinDir() + "/installed-version", "1.0");
        QVERIFY(QDir().mkpath(m_dir.filePath("UpdatePkg")));
        usePackage("newer");
    }

    void installsFromAnyFolderAndRestarts()
    {
        QCOMPARE(runScript(true), 0);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), QByteArray("started \n"), 20000);
        const QList<QByteArray> args = readFile("apt-get-args").split('\n');
        QCOMPARE(args.mid(0, 3), (QList<QByteArray>{"install", "-y", "--no-remove"}));
        // A copy of the package in a folder of the privileged step, by an absolute path.
        const QString installed = QString::fromUtf8(args.value(3));
        QVERIFY2(installed.startsWith('/') && !installed.startsWith(m_dir.path()), qPrintable(installed));
        QCOMPARE(readFile("apt-get-folder-mode"), QByteArray("700\n"));
        QVERIFY(!QFile::exists(installed));
        QVERIFY(installLog().contains("installed; starting"));
    }

    // Only this program's own package for this machine, newer than the installed one, reaches
    // apt-get; any other starts the program again with the reason and is dropped.
    void installsOnlyANewerPackageOfItsOwn_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QByteArray>("installedVersion");
        QTest::addColumn<QByteArray>("installedStatus");
        QTest::addColumn<QByteArray>("reason");
        const QByteArray installed("installed");
        QTest::newRow("newer") << "newer" << QByteArray("1.0") << installed << QByteArray();
        QTest::newRow("none installed") << "newer" << QByteArray() << installed << QByteArray();
        QTest::newRow("for every architecture") << "for every architecture" << QByteArray("1.0") << installed << QByteArray();
        QTest::newRow("another name") << "another name" << QByteArray("1.0") << installed << QByteArray("wrong-package");
        QTest::newRow("another architecture") << "another architecture" << QByteArray("1.0") << installed
                                              << QByteArray("wrong-package");
        QTest::newRow("the installed version") << "newer" << QByteArray("2.0") << installed << QByteArray("not-newer");
        QTest::newRow("older") << "older" << QByteArray("1.0") << installed << QByteArray("not-newer");
        // A version left half-done by a broken installation is on the system all the same.
        QTest::newRow("older, half-installed") << "older" << QByteArray("1.0") << QByteArray("half-installed")
                                               << QByteArray("not-newer");
        QTest::newRow("the version unpacked") << "newer" << QByteArray("2.0") << QByteArray("unpacked")
                                              << QByteArray("not-newer");
        QTest::newRow("older, only configuration left") << "older" << QByteArray("1.0") << QByteArray("config-files")
                                                        << QByteArray();
    }
    void installsOnlyANewerPackageOfItsOwn()
    {
        QFETCH(QString, package);
        QFETCH(QByteArray, installedVersion);
        QFETCH(QByteArray, installedStatus);
        QFETCH(QByteArray, reason);
        usePackage(package);
        writeFile(standinDir() + "/installed-status", installedStatus);
        if (installedVersion.isEmpty())
            QFile::remove(standinDir() + "/installed-version");
        else
            writeFile(standinDir() + "/installed-version", installedVersion);
        QCOMPARE(runScript(true), reason.isEmpty() ? 0 : 1);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), "started " + reason + '\n', 20000);
        QCOMPARE(readFile("apt-get-args").isEmpty(), !reason.isEmpty());
        QCOMPARE(QFile::exists(packagePath()), reason.isEmpty());
    }

    // The program takes the suffix case-blind, and so does the script.
    void upperCaseSuffixIsInstalled()
    {
        const QString upper = m_dir.filePath("UpdatePkg/PARLAVINE_2.0_AMD64.DEB");
        QFile::remove(upper);
        QVERIFY(QFile::rename(packagePath(), upper));
        QCOMPARE(runScript(true, upper), 0);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), QByteArray("started \n"), 20000);
        QVERIFY(!readFile("apt-get-args").isEmpty());
    }

    // Every failure starts the program again, says why, and drops the package.
    void failureRestartsWithTheReason_data()
    {
        QTest::addColumn<bool>("withPkexec");
        QTest::addColumn<QByteArray>("pkexecAnswer");
        QTest::addColumn<QByteArray>("aptGetAnswer");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("no pkexec") << false << QByteArray() << QByteArray() << QByteArray("no-pkexec");
        QTest::newRow("authorisation cancelled") << true << QByteArray("cancel") << QByteArray() << QByteArray("cancelled");
        QTest::newRow("not authorised") << true << QByteArray("refuse") << QByteArray() << QByteArray("not-authorized");
        QTest::newRow("apt-get refuses") << true << QByteArray() << QByteArray("refuse") << QByteArray("install-failed");
    }
    void failureRestartsWithTheReason()
    {
        QFETCH(bool, withPkexec);
        QFETCH(QByteArray, pkexecAnswer);
        QFETCH(QByteArray, aptGetAnswer);
        QFETCH(QByteArray, reason);
        writeFile(standinDir() + "/pkexec-answer", pkexecAnswer);
        writeFile(standinDir() + "/apt-get-answer", aptGetAnswer);
        QCOMPARE(runScript(withPkexec), 1);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), "started " + reason + '\n', 20000);
        QVERIFY(!QFile::exists(packagePath()));
    }

    // The privileged copy reads only a regular file of a package's size, the one the path named
    // when it was opened: a FIFO would hang it, a device fill /tmp, a link lead anywhere.
    void onlyARegularFileIsCopied_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("swappedLater");
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("link to a device") << "device link" << false;
        QTest::newRow("link to a package") << "package link" << false;
        QTest::newRow("larger than any package") << "large" << false;
        // Swapped in after the helper started, where a check of the path would already have passed.
        QTest::newRow("swapped for a FIFO") << "fifo" << true;
        QTest::newRow("swapped for a link to a package") << "package link" << true;
    }
    void onlyARegularFileIsCopied()
    {
        QFETCH(QString, kind);
        QFETCH(bool, swappedLater);
        const QString path = m_dir.filePath("UpdatePkg/x.deb");
        const QString made = swappedLater ? m_dir.filePath("swapped-in") : path;
        QFile::remove(path);
        QFile::remove(made);
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(made).constData(), 0600), 0);
        } else if (kind == "device link") {
            QVERIFY(QFile::link("/dev/zero", made));
        } else if (kind == "package link") {
            QVERIFY(QFile::link(builtPackage("newer"), made));
        } else {
            QFile large(made);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(qint64(1) << 30 | 1)); // sparse: takes no room
        }
        if (swappedLater) {
            QVERIFY(QFile::copy(builtPackage("newer"), path));
            writeFile(standinDir() + "/swap", (made + '\n' + path + '\n').toUtf8());
        }
        QCOMPARE(runScript(true, path), 1);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), QByteArray("started copy-failed\n"), 20000);
        QVERIFY(readFile("apt-get-args").isEmpty());
        QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
        // Refused before a byte of it was read.
        if (kind == "large")
            QVERIFY(installLog().contains("larger than 1073741824 bytes: " + QFile::encodeName(path) + '\n'));
    }

    // The user's rights bound what the privileged copy opens, so the path is followed as that user
    // would follow it: through the user's own links (a dotfile manager's link to a data disk) and
    // however it is spelled (XDG_DATA_HOME with a trailing slash gives "//"). What the user cannot
    // open is still refused, a link's target too, and the refusal says where and through which link.
    // In a folder anyone may search, as the user who asks (nobody, 65534, when the test runs as
    // root): "home" and "data", the user's; "locked", root's and closed to others; "shared", root's
    // and open to all. The package lies in packageIn, readable by its folder's owner only; the user's
    // link, when the row has one, is made at link. In a row, %1 is that folder and %2 the user's name.
    void pathIsFollowedAsTheUserWould_data()
    {
        QTest::addColumn<QString>("packageIn");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QByteArray>("reason");
        const QString home("home/.local/share/Parlavine/UpdatePkg");
        const QString pkg("/parlavine_2.0_amd64.deb");
        QTest::newRow("~/.local linked to a data disk") << "data/local/share/Parlavine/UpdatePkg" << "home/.local"
                                                        << "%1/data/local" << home + pkg << QString() << QByteArray();
        QTest::newRow("~/.local/share linked, relatively") << "data/share/Parlavine/UpdatePkg" << "home/.local/share"
                                                           << "../../data/share" << home + pkg << QString() << QByteArray();
        QTest::newRow("a trailing slash on the data folder")
            << home << QString() << QString() << "home/.local/share//Parlavine/UpdatePkg" + pkg << QString()
            << QByteArray();
        QTest::newRow("/./") << home << QString() << QString() << "home/./.local/share/Parlavine/UpdatePkg" + pkg
                             << QString() << QByteArray();
        QTest::newRow("/../") << home << QString() << QString()
                              << "home/.local/../.local/share/Parlavine/UpdatePkg" + pkg << QString()
                              << QByteArray();
        QTest::newRow("linked into a folder the user cannot open")
            << "locked/local/share/Parlavine/UpdatePkg" << "home/.local" << "%1/locked/local" << home + pkg
            << "user %2 cannot open %1/locked, reached through the link %1/home/.local: Permission denied"
            << QByteArray("path-refused");
        QTest::newRow("linked to a package the user cannot read")
            << "shared/local/share/Parlavine/UpdatePkg" << "home/.local" << "%1/shared/local" << home + pkg
            << "user %2 cannot open %1/shared/local/share/Parlavine/UpdatePkg" + pkg
                   + ", reached through the link %1/home/.local: Permission denied"
            << QByteArray("copy-failed");
        QTest::newRow("linked to itself") << "data" << "home/.local" << ".local" << home + pkg
                                          << "too many links: %1/home/.local" << QByteArray("path-refused");
    }
    void pathIsFollowedAsTheUserWould()
    {
        QFETCH(QString, packageIn);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFETCH(QString, refusal);
        QFETCH(QByteArray, reason);
        const bool root = ::geteuid() == 0;
        const bool rootsFolder = packageIn.startsWith("locked/") || packageIn.startsWith("shared/");
        if (rootsFolder && !root)
            QSKIP("only root can make what the test's user cannot open");
        const uid_t user = root ? 65534 : ::getuid();
        const struct passwd* account = ::getpwuid(user);
        QVERIFY(account);
        QTemporaryDir open;
        QVERIFY(open.isValid());
        const auto filled = [&](QString text) {
            return text.replace("%1", open.path()).replace("%2", QString::fromLocal8Bit(account->pw_name));
        };
        QCOMPARE(::chmod(QFile::encodeName(open.path()).constData(), 0711), 0);
        for (const char* folder : {"home", "data", "locked", "shared"})
            QVERIFY(QDir().mkpath(open.filePath(folder)));
        QVERIFY(QDir().mkpath(open.filePath(packageIn)));
        QVERIFY(QFile::copy(builtPackage("newer"), open.filePath(packageIn + "/parlavine_2.0_amd64.deb")));
        if (!link.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(open.filePath(link)).path()));
            QVERIFY(QFile::link(filled(target), open.filePath(link)));
        }
        // Everything in home and data is the user's, links included; the rest root's.
        const auto give = [&](const QString& entry) {
            return ::lchown(QFile::encodeName(entry).constData(), user, account->pw_gid) == 0;
        };
        for (const char* folder : {"home", "data"}) {
            QVERIFY(give(open.filePath(folder)));
            QDirIterator it(open.filePath(folder), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                QVERIFY(give(it.next()));
        }
        QCOMPARE(::chmod(QFile::encodeName(open.filePath("home")).constData(), 0700), 0);
        QCOMPARE(::chmod(QFile::encodeName(open.filePath("locked")).constData(), 0700), 0);
        QCOMPARE(::chmod(QFile::encodeName(open.filePath(packageIn + "/parlavine_2.0_amd64.deb")).constData(), 0600), 0);
        writeFile(standinDir() + "/pkexec-uid", QByteArray::number(user));
        installsOrRefuses(open.filePath(path), QFile::encodeName(filled(refusal)), reason);
    }
    // Root may enter folders the user cannot: the package is opened with the rights of the user who
    // asked (nobody, 65534, here), groups included, and a refusal names nothing that user could not
    // see: it names the first part of the path the user cannot open. In a folder anyone may search:
    // "folder", then "inner" in it when the row has one, holding the package.
    void packageIsOpenedWithTheCallersRights_data()
    {
        QTest::addColumn<QString>("folderOwner");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("packageOwner");
        QTest::addColumn<int>("packageMode");
        QTest::addColumn<QString>("refusedAt");
        const QString pkg("folder/parlavine_2.0_amd64.deb");
        QTest::newRow("in a folder only root may search") << "0:0" << 0700 << QString() << "0:0" << 0644 << "folder";
        QTest::newRow("in a folder only root's group may search") << "0:0" << 0750 << QString() << "0:0" << 0644 << "folder";
        QTest::newRow("a file for a folder, in a folder only root may search")
            << "0:0" << 0700 << "inner" << "0:0" << 0644 << "folder";
        QTest::newRow("only root may read it, in the user's folder") << "65534:65534" << 0700 << QString() << "0:0" << 0600
                                                                     << pkg;
        QTest::newRow("the user's, in the user's folder") << "65534:65534" << 0700 << QString() << "65534:65534" << 0600
                                                          << QString();
        QTest::newRow("the user's group's, in its folder") << "0:65534" << 0750 << QString() << "0:65534" << 0640
                                                           << QString();
    }
    void packageIsOpenedWithTheCallersRights()
    {
        QFETCH(QString, folderOwner);
        QFETCH(int, folderMode);
        QFETCH(QString, inner);
        QFETCH(QString, packageOwner);
        QFETCH(int, packageMode);
        QFETCH(QString, refusedAt);
        if (::geteuid() != 0)
            QSKIP("only root can give files to another user and open them in that user's place");
        QTemporaryDir open;
        QVERIFY(open.isValid());
        QCOMPARE(::chmod(QFile::encodeName(open.path()).constData(), 0711), 0);
        const QString folder = open.filePath("folder");
        QVERIFY(QDir().mkpath(folder));
        const QString package = folder + '/' + (inner.isEmpty() ? QString() : inner + '/') + "parlavine_2.0_amd64.deb";
        const auto own = [](const QString& path, const QString& owner, int mode) {
            const QStringList ids = owner.split(':');
            return ::chown(QFile::encodeName(path).constData(), ids[0].toUInt(), ids[1].toUInt()) == 0
                   && ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
        };
        // Where the path needs a folder, a file: named in a refusal, it would tell it is there.
        QVERIFY(QFile::copy(builtPackage("newer"), inner.isEmpty() ? package : folder + '/' + inner));
        QVERIFY(own(inner.isEmpty() ? package : folder + '/' + inner, packageOwner, packageMode));
        QVERIFY(own(folder, folderOwner, folderMode));
        writeFile(standinDir() + "/pkexec-uid", "65534");
        installsOrRefuses(package,
                          refusedAt.isEmpty() ? QByteArray()
                                              : "cannot open " + QFile::encodeName(open.filePath(refusedAt))
                                                    + ": Permission denied",
                          refusedAt.endsWith(".deb") ? "copy-failed" : "path-refused");
    }

    // Without pkexec's word on who asked, there is no user whose rights the package could be
    // opened with.
    void noCallingUserIsRefused_data()
    {
        QTest::addColumn<QByteArray>("caller");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("a name") << QByteArray("nobody");
        QTest::newRow("negative") << QByteArray("-1");
    }
    void noCallingUserIsRefused()
    {
        QFETCH(QByteArray, caller);
        if (caller.isNull())
            QFile::remove(standinDir() + "/pkexec-uid");
        else
            writeFile(standinDir() + "/pkexec-uid", caller);
        QCOMPARE(runScript(true), 1);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), QByteArray("started install-failed\n"), 20000);
        QVERIFY(readFile("apt-get-args").isEmpty());
    }

    // No room for the copy is no fault of the package: said as such, and the package is kept.
    void copyThatCannotBeWrittenKeepsThePackage()
    {
        writeFile(standinDir() + "/full", QByteArray());
        QCOMPARE(runScript(true), 1);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), QByteArray("started write-failed\n"), 20000);
        QVERIFY(readFile("apt-get-args").isEmpty());
        QVERIFY(QFile::exists(packagePath()));
        const QString made = QString::fromUtf8(readFile("made-dir").trimmed());
        QVERIFY2(made.startsWith("/tmp/parlavine-update.") && !QFileInfo::exists(made), qPrintable(made));
    }

    // Stopped by a signal, the helper still removes its root-only folder, also when another
    // signal comes during that removal, and the program hears that the installation may be half done.
    void signalLeavesNoCopyBehind_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<bool>("again");
        QTest::newRow("HUP") << QByteArray("HUP") << false;
        QTest::newRow("INT") << QByteArray("INT") << false;
        QTest::newRow("TERM") << QByteArray("TERM") << false;
        QTest::newRow("INT, then TERM during the cleanup") << QByteArray("INT") << true;
    }
    void signalLeavesNoCopyBehind()
    {
        QFETCH(QByteArray, signal);
        QFETCH(bool, again);
        if (again)
            writeFile(standinDir() + "/rm-signal", QByteArray());
        writeFile(standinDir() + "/apt-get-answer", "signal " + signal);
        QCOMPARE(runScript(true), 1);
        QTRY_COMPARE_WITH_TIMEOUT(readFile("program-started"), QByteArray("started interrupted\n"), 20000);
        const QString copy = QString::fromUtf8(readFile("apt-get-args").split('\n').value(3));
        QVERIFY2(copy.startsWith("/tmp/parlavine-update."), qPrintable(copy));
        QVERIFY2(!QFileInfo::exists(QFileInfo(copy).path()), qPrintable(copy));
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestInstallUpdateScript)
#include "tst_InstallUpdateScript.moc"
