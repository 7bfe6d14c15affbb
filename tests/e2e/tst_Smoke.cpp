// Runs on the X display of scripts/test: PARLAVINE_TEST_NEEDS_DISPLAY.
#include "AppProcess.h"
#include "StandinProcess.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestSmoke : public QObject
{
    Q_OBJECT

private slots:
    // Its database (history, cached account data) is the user's alone, also one an earlier version
    // left readable by all.
    void startsShowsItsWindowAndStopsCleanly_data()
    {
        QTest::addColumn<bool>("earlierDataFolder");
        QTest::newRow("fresh data folder") << false;
        QTest::newRow("data folder readable by all") << true;
    }
    void startsShowsItsWindowAndStopsCleanly()
    {
        QFETCH(bool, earlierDataFolder);
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display: run it through scripts/test");
        StandinProcess standin;
        QVERIFY(standin.start());

        AppProcess app;
        const QString folder = app.xdg().dataHome() + QStringLiteral("/Parlavine");
        const QString database = folder + QStringLiteral("/Parlavine.db");
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (earlierDataFolder) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
            QFile file(database);
            QVERIFY(file.open(QIODevice::WriteOnly)); // an empty file is an empty database to SQLite
            file.close();
            QVERIFY(QFile::setPermissions(database, everyone));
        }
        QVERIFY(app.start(standin.environment(QProcessEnvironment::systemEnvironment())));
        QVERIFY2(app.waitForWindow(QStringLiteral("Parlavine")), app.errorOutput().constData());
        // Owner, group and others; Qt's "user" bits repeat the owner's for the owner.
        const auto mode = [](const QString& path) { return int(QFile::permissions(path)) & 0x7077; };
        // The database is opened at start, shortly after the window shows.
        QTRY_COMPARE_WITH_TIMEOUT(mode(database), int(QFile::ReadOwner | QFile::WriteOwner), 10000);
        QCOMPARE(mode(folder), int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QCOMPARE(app.stop(), 0);
        QCOMPARE(standin.violations(), QStringList());
        QCOMPARE(standin.stop(), 0);
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestSmoke)
#include "tst_Smoke.moc"
