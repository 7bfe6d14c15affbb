#include "update/FileDownloader.h"

#include "Fixtures.h"
#include "StandinFixture.h"
#include "StandinRoutes.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(StandinReply)

namespace {

const QString PackagePath = QStringLiteral("/files/pkg/parlavine_2.0_amd64.deb");

QByteArray package(int size)
{
    return Fixtures::debPackage(size);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestFileDownloader : public QObject
{
    Q_OBJECT
    StandinFixture m_standin;
    QTemporaryDir m_dir;

    QString target() const { return m_dir.filePath("parlavine_2.0_amd64.deb"); }
    QUrl url(const QString& path = PackagePath) { return QUrl(m_standin->apiUrl() + path); }

    // One more transfer on the same downloader, waited for to its end: whatever the transfer before
    // still had to say, a late signal or a stray request, has come by then. Its downloadFinished
    // counts in the caller's spies.
    void transferOnceMore(FileDownloader& downloader)
    {
        const QString next = "/files/next.deb";
        m_standin->addRoute(StandinRoutes::download(next, StandinReply::raw(package(1000), "application/octet-stream")));
        downloader.download(url(next), m_dir.filePath("next.deb"));
        QTRY_VERIFY_WITH_TIMEOUT(m_standin->requestCount(next) == 1 && !downloader.isRunning(), 20000);
        QCOMPARE(m_standin->requests().last().path, next);
    }

private slots:
    void init()
    {
        m_standin.reset();
        QFile::remove(target());
    }
    void cleanup() { m_standin.verify(); }

    void transfers_data()
    {
        const QByteArray body = package(300 * 1024);
        const QString notWhole = "下载的文件不是完整的 Debian 软件包。";
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<bool>("finishes");
        // What the user reads on failure; empty: any of our own words (the transport may see a cut
        // either as an error or as a short body).
        QTest::addColumn<QString>("words");
        QTest::newRow("with length") << StandinReply::raw(body, "application/octet-stream") << true << "";
        QTest::newRow("chunked") << StandinReply::raw(body, "application/octet-stream").withoutLength() << true << "";
        QTest::newRow("slow trickle") << StandinReply::raw(package(8000), "application/octet-stream").inPieces(1000, 30)
                                      << true << "";
        QTest::newRow("large body") << StandinReply::raw(package(8 * 1024 * 1024), "application/octet-stream")
                                    << true << "";
        QTest::newRow("not found") << StandinReply::raw("no such file", "text/plain", 404) << false
                                   << "服务器返回 HTTP 404，下载失败。";
        QTest::newRow("server error page") << StandinReply::raw("<html>oops</html>", "text/html", 503) << false
                                           << "服务器返回 HTTP 503，下载失败。";
        QTest::newRow("redirect without a target") << StandinReply::raw("moved", "text/plain", 301) << false
                                                   << "服务器返回 HTTP 301，下载失败。";
        QTest::newRow("connection dropped") << StandinReply::raw(body, "application/octet-stream").droppedAfter(1000)
                                            << false << "";
        QTest::newRow("chunked, dropped") << StandinReply::raw(body, "application/octet-stream").withoutLength().droppedAfter(1000)
                                          << false << "";
        QTest::newRow("ended by close") << StandinReply::raw(body, "application/octet-stream").endedByClose() << true << "";
        QTest::newRow("ended by close, cut short")
            << StandinReply::raw(body, "application/octet-stream").endedByClose().droppedAfter(1000) << false << notWhole;
        QTest::newRow("a page in its place") << StandinReply::raw("<html>sign in first</html>", "text/html") << false
                                             << notWhole;
    }
    // A file appears only with the whole body of a successful answer; a failure is said in the
    // interface's words, never in the transport's English.
    void transfers()
    {
        QFETCH(StandinReply, reply);
        QFETCH(bool, finishes);
        QFETCH(QString, words);
        m_standin->addRoute(StandinRoutes::download(PackagePath, reply));
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        downloader.download(url(), target());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 20000);
        QVERIFY(!downloader.isRunning());
        transferOnceMore(downloader);
        QCOMPARE(finished.size(), finishes ? 2 : 1);
        QCOMPARE(failed.size(), finishes ? 0 : 1);
        if (finishes) {
            QCOMPARE(contentOf(target()), reply.bytes);
            return;
        }
        QVERIFY(!QFile::exists(target()));
        const QString said = failed.first().first().toString();
        if (!words.isEmpty())
            QCOMPARE(said, words);
        else
            QVERIFY2(said.startsWith("下载"), qPrintable(said));
    }

    // Each hop is its own request, made once, to the Location resolved against the address it
    // came from; bodies of redirects are no part of the package.
    void redirectsAreFollowed_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("loop");
        QTest::newRow("one hop") << 1 << false;
        QTest::newRow("two hops") << 2 << false;
        QTest::newRow("three hops") << 3 << false;
        QTest::newRow("five hops") << FileDownloader::MaxRedirects << false;
        QTest::newRow("six hops") << FileDownloader::MaxRedirects + 1 << false;
        QTest::newRow("a loop") << 2 << true;
    }
    void redirectsAreFollowed()
    {
        QFETCH(int, hops);
        QFETCH(bool, loop);
        const QByteArray body = package(5000);
        const int statuses[] = {301, 302, 303, 307, 308};
        for (int i = 0; i < hops; ++i) {
            const QString next = i + 1 < hops ? QString("/files/hop%1").arg(i + 1) : loop ? "/files/hop0" : PackagePath;
            // Relative and absolute Locations by turns, the first with a page of its own.
            const QByteArray location = i % 2 ? next.mid(QString("/files/").size()).toUtf8() : url(next).toEncoded();
            StandinReply hop = StandinReply::redirect(location, statuses[i % 5]);
            if (i == 0) {
                hop = StandinReply::raw("<html>moved</html>", "text/html", 301);
                hop.location = location;
            }
            m_standin->addRoute(StandinRoutes::download(QString("/files/hop%1").arg(i), hop));
        }
        m_standin->addRoute(StandinRoutes::download(PackagePath, StandinReply::raw(body, "application/octet-stream")));
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        downloader.download(url("/files/hop0"), target());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 20000);
        QVERIFY(!downloader.isRunning());
        const bool done = finished.size() == 1;
        transferOnceMore(downloader);
        QCOMPARE(finished.size() + failed.size(), 2);
        const int made = m_standin->requests().size() - 1;
        if (!loop && hops <= FileDownloader::MaxRedirects) {
            QVERIFY(done);
            QCOMPARE(contentOf(target()), body);
            for (int i = 0; i < hops; ++i)
                QCOMPARE(m_standin->requestCount(QString("/files/hop%1").arg(i)), 1);
            QCOMPARE(made, hops + 1);
            return;
        }
        QVERIFY(!done);
        QCOMPARE(failed.first().first().toString(), QString("下载地址重定向次数过多（超过 5 次），下载已停止。"));
        QCOMPARE(made, FileDownloader::MaxRedirects + 1);
        QCOMPARE(m_standin->requestCount(PackagePath), 0);
        QVERIFY(!QFile::exists(target()));
    }

    // Each hop is held to the rule of the first address: off the API's host and port over plain
    // http, nothing is fetched and nothing is kept; the message says where it led, even when that
    // is no address at all.
    void redirectToAnUntrustedSourceIsRefused_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("said");
        const QUrl elsewhere(m_standin->collectorUrl() + PackagePath);
        QTest::newRow("plain http elsewhere") << elsewhere.toEncoded()
                                              << "下载地址被转到了不可信的地址：" + elsewhere.toDisplayString(QUrl::RemovePath);
        QTest::newRow("not an address") << QByteArray("http://[::1/x.deb") << "下载地址被转到了无效的地址：http://[::1/x.deb";
        // A direction override would show the rest reversed; a cut inside a pair is no text.
        QTest::newRow("format character") << QByteArray("http://[::1/\xE2\x80\xAE" "bed.x")
                                          << QString::fromUtf8("下载地址被转到了无效的地址：http://[::1/\uFFFDbed.x");
        const QByteArray padded = "http://[::1/" + QByteArray(187, 'a');
        QTest::newRow("pair across the cut") << padded + "\xF0\x9F\x98\x80" "b"
                                             << QString::fromUtf8("下载地址被转到了无效的地址：" + padded + "\xE2\x80\xA6");
        QTest::newRow("no host") << QByteArray("mailto:a@example.org") << "下载地址被转到了不可信的地址：mailto:a@example.org";
    }
    void redirectToAnUntrustedSourceIsRefused()
    {
        QFETCH(QByteArray, location);
        QFETCH(QString, said);
        m_standin->addRoute(StandinRoutes::download("/files/moved.deb", StandinReply::redirect(location)));
        FileDownloader downloader;
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        downloader.download(url("/files/moved.deb"), target());
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), said);
        QCOMPARE(m_standin->requests().size(), 1);
        QVERIFY(!downloader.isRunning());
        QVERIFY(!QFile::exists(target()));
    }

    // An answer that breaks off makes Qt send the request again by itself, also after a first hop
    // left the connection open: only the answer that goes on to its end is judged, here a redirect
    // with a body that would pass for a package. Its body is never kept.
    void answerBrokenOffIsJudgedByTheNext_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("follows");
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        QTest::newRow("inside the status line") << QByteArray("HTTP/1.1 200") << true;
        QTest::newRow("after the status line") << ok << true;
        QTest::newRow("inside the headers") << ok + "Content-Type: application/octet-stream\r\n" << true;
        // A body begun cannot be asked for again: the download fails in words.
        QTest::newRow("inside the body") << ok + "Content-Length: 3206\r\n\r\n!<arch>\n" << false;
        QTest::newRow("chunked, inside the body") << ok + "Transfer-Encoding: chunked\r\n\r\n8\r\n!<arch>\n\r\n" << false;
    }
    void answerBrokenOffIsJudgedByTheNext()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, follows);
        const QByteArray body = package(5000);
        const QString moved = "/files/pkg/moved.deb";
        StandinReply redirect = StandinReply::raw(package(3000), "application/octet-stream", 307);
        redirect.location = url(moved).toEncoded();
        m_standin->addRoute(StandinRoutes::download("/files/start", StandinReply::redirect(url().toEncoded())));
        m_standin->script(PackagePath, StandinReply::brokenOff(head));
        m_standin->addRoute(StandinRoutes::download(PackagePath, redirect));
        m_standin->addRoute(StandinRoutes::download(moved, StandinReply::raw(body, "application/octet-stream")));
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        downloader.download(url("/files/start"), target());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 20000);
        if (follows) {
            QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
            QCOMPARE(contentOf(target()), body);
            QCOMPARE(m_standin->requestCount(moved), 1);
            return;
        }
        const QString said = failed.value(0).value(0).toString();
        QVERIFY2(said.startsWith("下载"), qPrintable(said));
        QVERIFY(!QFile::exists(target()));
    }

    void trustedSources_data()
    {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("https anywhere") << "http://127.0.0.1:8080" << "https://cdn.example/p.deb" << true;
        QTest::newRow("http on the API's host and port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/p.deb"
                                                         << true;
        QTest::newRow("default port spelt out") << "http://api.example" << "http://API.example:80/p.deb" << true;
        QTest::newRow("http on another port") << "http://127.0.0.1:8080" << "http://127.0.0.1:9090/p.deb" << false;
        QTest::newRow("http elsewhere") << "http://127.0.0.1:8080" << "http://downloads.example/p.deb" << false;
        QTest::newRow("http while the API is https") << "https://api.example" << "http://api.example/p.deb" << false;
        QTest::newRow("neither") << "http://127.0.0.1:8080" << "ftp://127.0.0.1:8080/p.deb" << false;
    }
    void trustedSources()
    {
        QFETCH(QString, api);
        QFETCH(QString, source);
        QFETCH(bool, trusted);
        const QByteArray standin = qgetenv("PARLAVINE_API_URL");
        qputenv("PARLAVINE_API_URL", api.toUtf8());
        const bool answer = FileDownloader::isTrustedSource(QUrl(source));
        qputenv("PARLAVINE_API_URL", standin);
        QCOMPARE(answer, trusted);
    }

    // No byte for the request time-out ends the download in words, with nothing kept; a slow
    // transfer that keeps sending is no stall.
    void stalledTransferEnds_data()
    {
        const QByteArray body = package(8000);
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<bool>("finishes");
        QTest::newRow("no answer") << StandinReply::hang() << false;
        // Stalls far longer than the limit, and bounded, so the stand-in's thread comes free.
        QTest::newRow("stalls after its first bytes")
            << StandinReply::raw(body, "application/octet-stream").inPieces(1000, 6000) << false;
        QTest::newRow("chunked, stalls") << StandinReply::raw(body, "application/octet-stream").withoutLength().inPieces(1000, 6000)
                                         << false;
        // Longer in all than the limit, never silent that long.
        QTest::newRow("slow but steady") << StandinReply::raw(body, "application/octet-stream").inPieces(1000, 200) << true;
    }
    void stalledTransferEnds()
    {
        QFETCH(StandinReply, reply);
        QFETCH(bool, finishes);
        qputenv("PARLAVINE_REQUEST_TIMEOUT_MS", "1000");
        m_standin->addRoute(StandinRoutes::download(PackagePath, reply));
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        downloader.download(url(), target());
        qunsetenv("PARLAVINE_REQUEST_TIMEOUT_MS");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 20000);
        QCOMPARE(finished.size(), finishes ? 1 : 0);
        if (!finishes) {
            QCOMPARE(failed.first().first().toString(), QString("服务器长时间没有发送数据，下载已停止。"));
            QVERIFY(!QFile::exists(target()));
        }
        QVERIFY(!downloader.isRunning());
    }

    void unknownSizeIsReportedAsMinusOne()
    {
        m_standin->addRoute(StandinRoutes::download(
            PackagePath, StandinReply::raw(package(20000), "application/octet-stream").withoutLength().inPieces(2000, 100)));
        FileDownloader downloader;
        QSignalSpy progress(&downloader, &FileDownloader::downloadProgress);
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        downloader.download(url(), target());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(std::any_of(progress.cbegin(), progress.cend(),
                            [](const QList<QVariant>& args) { return args.at(1).toLongLong() == -1; }));
    }

    void missingFolderFailsWithoutTraffic()
    {
        FileDownloader downloader;
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        downloader.download(url(), m_dir.filePath("absent/folder/p.deb"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), "无法在 " + m_dir.filePath("absent/folder") + " 中创建安装包文件。");
        transferOnceMore(downloader);
        QCOMPARE(m_standin->requests().size(), 1);
        QCOMPARE(failed.size(), 1);
    }

    // The user's choice: no failure to report, nothing kept.
    void cancel()
    {
        FileDownloader downloader;
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        downloader.cancel(); // idle: nothing happens
        QCOMPARE(failed.size(), 0);

        m_standin->addRoute(StandinRoutes::download(
            PackagePath, StandinReply::raw(package(50000), "application/octet-stream").inPieces(1000, 50)));
        QSignalSpy progress(&downloader, &FileDownloader::downloadProgress);
        downloader.download(url(), target());
        QTRY_VERIFY(!progress.isEmpty());
        downloader.cancel();
        QVERIFY(!downloader.isRunning());
        QCOMPARE(failed.size(), 0);
        QVERIFY(!QFile::exists(target()));
    }

    // A failed attempt leaves the earlier package untouched; the next one replaces it. A link the
    // user made under the package's name is replaced itself, never written through.
    void downloadAgainOverAPresentPackage_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("a file") << false;
        QTest::newRow("a link to the user's file") << true;
    }
    void downloadAgainOverAPresentPackage()
    {
        QFETCH(bool, linked);
        const QString theirs = m_dir.filePath("thesis.odt");
        QFile old(linked ? theirs : target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old package");
        old.close();
        if (linked)
            QVERIFY(QFile::link(theirs, target()));

        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy failed(&downloader, &FileDownloader::downloadError);
        m_standin->addRoute(StandinRoutes::download(PackagePath, StandinReply::httpStatus(404)));
        downloader.download(url(), target());
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(contentOf(target()), QByteArray("old package"));
        QCOMPARE(QFileInfo(target()).isSymLink(), linked);

        const QByteArray body = package(70000);
        m_standin->addRoute(StandinRoutes::download(PackagePath, StandinReply::raw(body, "application/octet-stream")));
        downloader.download(url(), target());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(contentOf(target()), body);
        QVERIFY(!QFileInfo(target()).isSymLink());
        if (linked)
            QCOMPARE(contentOf(theirs), QByteArray("old package"));
        const QString name = QFileInfo(target()).fileName();
        QCOMPARE(QDir(m_dir.path()).entryList({name + '*'}, QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestFileDownloader)
#include "tst_FileDownloader.moc"
