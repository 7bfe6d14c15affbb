#include "update/DebArchiveCheck.h"

#include "Fixtures.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A package as dpkg-deb builds it, with nothing but its control data.
QByteArray builtPackage()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("root/DEBIAN"));
    QFile control(dir.filePath("root/DEBIAN/control"));
    if (!control.open(QIODevice::WriteOnly))
        return {};
    control.write("Package: parlavine\nVersion: 2.0\nArchitecture: all\nMaintainer: T <t@example.org>\n"
                  "Description: test\n");
    control.close();
    QProcess build;
    build.start("dpkg-deb", {"--root-owner-group", "--build", dir.filePath("root"), dir.filePath("p.deb")});
    if (!build.waitForFinished(60000) || build.exitCode() != 0)
        return {};
    QFile package(dir.filePath("p.deb"));
    return package.open(QIODevice::ReadOnly) ? package.readAll() : QByteArray();
}

// The bytes up to the end of the first members of an ar archive.
QByteArray firstMembers(const QByteArray& archive, int count)
{
    int at = 8;
    for (int i = 0; i < count; ++i) {
        const int size = archive.mid(at + 48, 10).trimmed().toInt();
        at += 60 + size + (size & 1);
    }
    return archive.left(at);
}

} // namespace

class TestDebArchiveCheck : public QObject
{
    Q_OBJECT
private slots:
    void wholeOnlyAtTheEndOfTheLastMember_data()
    {
        const QByteArray odd = Fixtures::debPackage(1001);
        const QByteArray even = Fixtures::debPackage(1000);
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole, odd member padded") << odd << true;
        QTest::newRow("whole, even member") << even << true;
        QTest::newRow("last padding byte missing") << odd.chopped(1) << true;
        QTest::newRow("cut inside the data") << odd.chopped(2) << false;
        QTest::newRow("cut inside a member header") << even.left(8 + 60 + 4 + 30) << false;
        QTest::newRow("signature only") << QByteArray("!<arch>\n") << false;
        QTest::newRow("bytes after the last member") << even + "x" << false;
        QTest::newRow("an HTML page") << QByteArray("<html><body>sign in</body></html>") << false;
        QByteArray badSize = even;
        badSize.replace(8 + 48, 3, "4x ");
        QTest::newRow("size that is no number") << badSize << false;
        QTest::newRow("empty") << QByteArray() << false;
        const QByteArray built = builtPackage();
        QVERIFY(!built.isEmpty());
        QTest::newRow("built by dpkg-deb") << built << true;
        QTest::newRow("built by dpkg-deb, cut after its control") << firstMembers(built, 2) << false;
        // Each member whole, but not the package.
        const QByteArray control = "control";
        QTest::newRow("no data member") << Fixtures::arArchive({{"debian-binary", "2.0\n"}, {"control.tar.xz", control}})
                                        << false;
        QTest::newRow("one empty member") << Fixtures::arArchive({{"anything", ""}}) << false;
        QTest::newRow("data before control")
            << Fixtures::arArchive({{"debian-binary", "2.0\n"}, {"data.tar.xz", "d"}, {"control.tar.xz", control}}) << false;
        QTest::newRow("a member after the data")
            << Fixtures::arArchive({{"debian-binary", "2.0\n"}, {"control.tar.xz", control}, {"data.tar.xz", "d"}, {"x", "y"}})
            << false;
        QTest::newRow("names ended by a slash, other compression")
            << Fixtures::arArchive({{"debian-binary/", "2.0\n"}, {"control.tar.gz/", control}, {"data.tar/", "d"}}) << true;
    }
    // Fed whole and byte by byte, as a network may hand it over.
    void wholeOnlyAtTheEndOfTheLastMember()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        DebArchiveCheck atOnce;
        atOnce.feed(bytes);
        QCOMPARE(atOnce.isWhole(), whole);
        DebArchiveCheck piecewise;
        for (const char byte : bytes)
            piecewise.feed(QByteArray(1, byte));
        QCOMPARE(piecewise.isWhole(), whole);
        piecewise.reset();
        QVERIFY(!piecewise.isWhole());
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestDebArchiveCheck)
#include "tst_DebArchiveCheck.moc"
