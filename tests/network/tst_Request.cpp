#include "network/Request.h"

#include "StandinFixture.h"
#include "TestMain.h"

#include <QtTest>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

Q_DECLARE_METATYPE(StandinReply)

namespace {

// What one exchange delivered: the callbacks are counted, so a second report shows.
struct Outcome
{
    int calls = 0;
    bool ok = false;
    int type = 0;
    int code = 0;
    QVariantMap data;
};

const QString kRoute = QStringLiteral("/transport");
const QString kSilentRoute = QStringLiteral("/silent");

StandinRoute transportRoute(const QString& key)
{
    StandinRoute route;
    route.key = key;
    route.envelope = StandinEnvelope::Plain;
    return route;
}

// The low-delay flag of each of the process's TCP connections to `port`.
QList<bool> noDelayOfConnectionsTo(quint16 port)
{
    QList<bool> found;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : fds) {
        const int fd = name.toInt();
        sockaddr_in peer{};
        socklen_t length = sizeof(peer);
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET
            || ntohs(peer.sin_port) != port)
            continue;
        int on = 0;
        length = sizeof(on);
        found.append(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length) == 0 && on);
    }
    return found;
}

} // namespace

class TestRequest : public QObject
{
    Q_OBJECT
private:
    StandinFixture standin;
    StandinServer& server = standin.server();
    Request request;

    QSharedPointer<QNetworkReply> post(const QSharedPointer<Outcome>& outcome, int timeoutMs,
                                       const QByteArray& body = R"({"q":1})",
                                       Request::Delivery delivery = Request::Reusable,
                                       const QString& route = kRoute)
    {
        return request.asyncPostJson(
            server.apiUrl() + route, body, QStringLiteral("application/json"), timeoutMs,
            [outcome](QVariantMap& data, QSharedPointer<QNetworkReply>) {
                ++outcome->calls;
                outcome->ok = true;
                outcome->data = data;
            },
            [outcome](Request::RequestErrorType type, int code, QSharedPointer<QNetworkReply>) {
                ++outcome->calls;
                outcome->type = type;
                outcome->code = code;
            },
            delivery);
    }

    // A later exchange that has ended proves that nothing of an earlier one is still on its way.
    void settle(const StandinReply& reply, int timeoutMs)
    {
        server.script(kRoute, reply);
        const auto marker = QSharedPointer<Outcome>::create();
        post(marker, timeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(marker->calls, 1, 5000);
    }

private slots:
    void initTestCase()
    {
        server.addRoute(transportRoute(kRoute));
        server.addRoute(transportRoute(kSilentRoute));
    }
    void init() { standin.reset(); }
    void cleanup() { standin.verify(); }

    // Once a reply has come, the connection kept for the next request sends a body without waiting
    // for the acknowledgement of its header.
    void theKeptConnectionSendsWithoutDelay()
    {
        const auto outcome = QSharedPointer<Outcome>::create();
        post(outcome, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 5000);
        QVERIFY(outcome->ok);
        const QList<bool> flags = noDelayOfConnectionsTo(QUrl(server.apiUrl()).port());
        QVERIFY(!flags.isEmpty());
        QVERIFY(!flags.contains(false));
    }

    void makeRequest_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<bool>("withQuery");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no map keeps the query") << "http://h/p?a=1" << QVariantMap() << false << "http://h/p?a=1";
        QTest::newRow("empty map strips it") << "http://h/p?a=1" << QVariantMap() << true << "http://h/p";
        QTest::newRow("map replaces it, in key order")
            << "http://h/p?a=1" << QVariantMap{{"z", 2}, {"b", "x y"}} << true << "http://h/p?b=x%20y&z=2";
    }
    void makeRequest()
    {
        QFETCH(QString, url);
        QFETCH(QVariantMap, query);
        QFETCH(bool, withQuery);
        QFETCH(QString, expected);
        const QVariantMap header{{"content-type", "text/plain"}, {"X-Token", 7}};
        const auto built = Request::makeRequest(url, withQuery ? &query : nullptr, &header);
        QCOMPARE(built->url().toString(QUrl::FullyEncoded), expected);
        QCOMPARE(built->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/plain"));
        QCOMPARE(built->rawHeader("X-Token"), QByteArray("7"));
    }

    void outcomes_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariantMap>("data");
        QTest::newRow("json in capitals with charset")
            << StandinReply::raw(R"({"a":1})", "Application/JSON; charset=UTF-8") << true << 0 << 0
            << QVariantMap{{"a", 1}};
        QTest::newRow("json array") << StandinReply::raw("[1,2]", "application/json") << true << 0 << 0
                                    << QVariantMap();
        QTest::newRow("invalid json") << StandinReply::malformedJson() << true << 0 << 0 << QVariantMap();
        QTest::newRow("plain text") << StandinReply::raw("h\xc3\xa9", "text/plain; charset=utf-8") << true << 0 << 0
                                    << QVariantMap{{"text", QStringLiteral("hé")}};
        QTest::newRow("html") << StandinReply::raw("<p>x</p>", "text/html") << true << 0 << 0
                              << QVariantMap{{"bytes", QByteArray("<p>x</p>")}};
        QTest::newRow("redirect not followed") << StandinReply::httpStatus(302) << false << int(Request::Reply)
                                               << -301 << QVariantMap();
        QTest::newRow("500") << StandinReply::httpStatus(500) << false << int(Request::Network)
                             << int(QNetworkReply::InternalServerError) << QVariantMap();
        QTest::newRow("503") << StandinReply::httpStatus(503) << false << int(Request::Network)
                             << int(QNetworkReply::ServiceUnavailableError) << QVariantMap();
        QTest::newRow("dropped mid-reply") << StandinReply::disconnect() << false << int(Request::Network)
                                           << int(QNetworkReply::RemoteHostClosedError) << QVariantMap();
        QTest::newRow("hang") << StandinReply::hang() << false << int(Request::Timeout) << -100 << QVariantMap();
    }
    void outcomes()
    {
        QFETCH(StandinReply, reply);
        QFETCH(bool, ok);
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(QVariantMap, data);
        server.script(kRoute, reply);
        const auto outcome = QSharedPointer<Outcome>::create();
        post(outcome, 300);
        QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 5000);
        QCOMPARE(outcome->ok, ok);
        QCOMPARE(outcome->type, type);
        QCOMPARE(outcome->code, code);
        QCOMPARE(outcome->data, data);
        settle(StandinReply::hang(), 300); // outlives any late second report
        QCOMPARE(outcome->calls, 1);
    }

    // Only silence ends an exchange: a body sent or received slowly, for longer than the time-out
    // in all, arrives.
    void slowTransferOutlivesTheTimeout_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::addColumn<int>("readRate");
        QTest::addColumn<int>("bodyBytes");
        // More than the socket buffers hold, so the client sends for about 1.5 s. The service's
        // own handling of a larger body, which no client sees, nears the time-out on a loaded machine.
        QTest::newRow("upload") << StandinReply::byDefault() << 2'000'000 << 3'000'000;
        // The socket takes most of it at once and then drains for longer than the time-out, with
        // no progress reported meanwhile.
        QTest::newRow("upload the socket holds") << StandinReply::byDefault() << 500'000 << 1'000'000;
        QTest::newRow("download") << StandinReply::raw(QByteArray(1000, 'x'), "text/plain").inPieces(100, 150) << 0
                                  << 10;
    }
    void slowTransferOutlivesTheTimeout()
    {
        QFETCH(StandinReply, reply);
        QFETCH(int, readRate);
        QFETCH(int, bodyBytes);
        server.script(kRoute, reply);
        server.setReadRate(readRate);
        QElapsedTimer clock;
        clock.start();
        const auto outcome = QSharedPointer<Outcome>::create();
        // As a document goes: on a connection of its own, whose buffers no earlier exchange has
        // grown. What the service's side has taken in is out of the client's sight.
        post(outcome, 1000, QByteArray(bodyBytes, ' '), Request::Once);
        QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 10000);
        QVERIFY2(outcome->ok, qPrintable(QString("ended by %1 after %2 ms").arg(outcome->code).arg(clock.elapsed())));
        QCOMPARE(server.requests(kRoute).at(0).rawBody.size(), bodyBytes);
    }

    // Only a call's own connection speaks for it: another upload draining beside a call that is
    // never answered, whichever began first, keeps that call no longer than its time-out.
    void silenceBesideAnUploadTimesOut_data()
    {
        QTest::addColumn<bool>("uploadFirst");
        QTest::addColumn<int>("delivery"); // of the unanswered call
        QTest::newRow("upload began before") << true << int(Request::Reusable);
        QTest::newRow("upload began after") << false << int(Request::Reusable);
        QTest::newRow("a change, upload began before") << true << int(Request::Once);
    }
    void silenceBesideAnUploadTimesOut()
    {
        QFETCH(bool, uploadFirst);
        QFETCH(int, delivery);
        server.script(kSilentRoute, StandinReply::hang());
        server.setReadRate(500'000); // the upload drains for about 4 s
        const auto upload = QSharedPointer<Outcome>::create();
        const auto silent = QSharedPointer<Outcome>::create();
        const auto sendUpload = [&] {
            const auto reply = post(upload, 10000, QByteArray(2'000'000, ' '), Request::Once);
            QSignalSpy sending(reply.data(), &QNetworkReply::uploadProgress);
            QTRY_VERIFY(!sending.isEmpty());
        };
        if (uploadFirst)
            sendUpload();
        post(silent, 1000, QByteArray(2000, ' '), Request::Delivery(delivery), kSilentRoute);
        if (!uploadFirst) {
            QTRY_COMPARE(server.requestCount(kSilentRoute), 1);
            sendUpload();
        }
        QTRY_COMPARE_WITH_TIMEOUT(silent->calls, 1, 10000);
        QCOMPARE(silent->type, int(Request::Timeout));
        QCOMPARE(upload->calls, 0);
        QTRY_COMPARE_WITH_TIMEOUT(upload->calls, 1, 15000);
        QVERIFY(upload->ok);
    }

    // A callback may run an event loop of its own (a dialog) past the time-out: the exchange it
    // reports has ended and reports nothing more.
    void callbackThatWaitsReportsOnce_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::newRow("success") << StandinReply::byDefault();
        QTest::newRow("error status") << StandinReply::httpStatus(500);
        QTest::newRow("dropped") << StandinReply::disconnect();
    }
    void callbackThatWaitsReportsOnce()
    {
        QFETCH(StandinReply, reply);
        server.script(kRoute, reply);
        constexpr int timeoutMs = 200;
        const auto calls = QSharedPointer<int>::create(0);
        const auto returned = QSharedPointer<int>::create(0);
        const auto waitInside = [calls, returned] {
            ++*calls;
            QEventLoop dialog;
            QTimer::singleShot(3 * timeoutMs, &dialog, &QEventLoop::quit);
            dialog.exec();
            ++*returned;
        };
        request.asyncPostJson(
            server.apiUrl() + kRoute, R"({"q":1})", QStringLiteral("application/json"), timeoutMs,
            [waitInside](QVariantMap&, QSharedPointer<QNetworkReply>) { waitInside(); },
            [waitInside](Request::RequestErrorType, int, QSharedPointer<QNetworkReply>) { waitInside(); });
        QTRY_VERIFY_WITH_TIMEOUT(*calls > 0 && *returned == *calls, 5000);
        settle(StandinReply::hang(), timeoutMs);
        QCOMPARE(*calls, 1);
    }

    void cancelledReplyNeverReports()
    {
        server.script(kRoute, StandinReply::hang());
        const auto outcome = QSharedPointer<Outcome>::create();
        const auto reply = post(outcome, 300);
        QTRY_COMPARE(server.requestCount(kRoute), 1);
        Request::cancelReply(reply);
        settle(StandinReply::hang(), 300); // sent later, so its deadline comes after the old one
        QCOMPARE(outcome->calls, 0);
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestRequest)
#include "tst_Request.moc"
