#include "network/NetworkFailure.h"

#include "TestMain.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QtTest>

// A failed transfer is told in words: never a number the user cannot read.
class TestNetworkFailure : public QObject
{
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError) << "连接被拒绝";
        QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError) << "找不到服务器";
        QTest::newRow("timeout, Qt's") << int(QNetworkReply::TimeoutError) << "连接超时";
        QTest::newRow("timeout, the transport's") << -100 << "连接超时";
        QTest::newRow("handshake") << int(QNetworkReply::SslHandshakeFailedError) << "安全连接（TLS）失败";
        QTest::newRow("certificate refused") << -200 << "安全连接（TLS）失败";
        QTest::newRow("proxy group") << int(QNetworkReply::ProxyAuthenticationRequiredError) << "代理服务器连接失败";
        QTest::newRow("content group") << int(QNetworkReply::ContentNotFoundError) << "服务器拒绝了请求";
        QTest::newRow("answer lost, no resend") << int(QNetworkReply::ContentReSendError) << "连接在服务器答复前断开";
        QTest::newRow("server group") << int(QNetworkReply::UnknownServerError) << "服务器内部错误";
        QTest::newRow("unknown") << int(QNetworkReply::UnknownNetworkError) << "未知网络错误";
        QTest::newRow("unheard of") << 7777 << "未知网络错误";
    }
    void words()
    {
        QFETCH(int, code);
        QTEST(NetworkFailure::text(code), "text");
        QVERIFY(!NetworkFailure::text(code).contains(QRegularExpression("[0-9]")));
    }

    // The transport's failure in words; a change whose outcome is unknown says it may have been made;
    // a reply of the service, even one carrying a code of its own, is told by its own message.
    void describe_data()
    {
        QTest::addColumn<QVariantMap>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unknown");
        const QString mayBeDone = "。服务器没有答复，更改可能已经生效";
        QTest::newRow("transport") << QVariantMap{{"errorCode", 2}, {"httpStatus", 0}} << "服务器断开了连接" << true;
        QTest::newRow("bare transport code") << QVariantMap{{"errorCode", -100}} << "连接超时" << true;
        QTest::newRow("a change timed out") << QVariantMap{{"errorCode", -100}, {"httpStatus", 0}, {"changes", true}}
                                            << "连接超时" + mayBeDone << true;
        QTest::newRow("a change's answer lost")
            << QVariantMap{{"errorCode", int(QNetworkReply::ContentReSendError)}, {"httpStatus", 0}, {"changes", true}}
            << "连接在服务器答复前断开" + mayBeDone << true;
        QTest::newRow("a change refused before sending")
            << QVariantMap{{"errorCode", int(QNetworkReply::ConnectionRefusedError)}, {"httpStatus", 0},
                           {"changes", true}}
            << "连接被拒绝" << false;
        QTest::newRow("a change answered with a status")
            << QVariantMap{{"errorCode", int(QNetworkReply::ServiceUnavailableError)}, {"httpStatus", 503},
                           {"changes", true}}
            << "服务器内部错误" << false;
        QTest::newRow("a change's success cut short")
            << QVariantMap{{"errorCode", int(QNetworkReply::RemoteHostClosedError)}, {"httpStatus", 200},
                           {"changes", true}}
            << "服务器断开了连接" + mayBeDone << true;
        QTest::newRow("a change's success stalled")
            << QVariantMap{{"errorCode", -100}, {"httpStatus", 201}, {"changes", true}} << "连接超时" + mayBeDone << true;
        QTest::newRow("a read's success cut short")
            << QVariantMap{{"errorCode", int(QNetworkReply::RemoteHostClosedError)}, {"httpStatus", 200}}
            << "服务器断开了连接" << true;
        QTest::newRow("a change behind a gateway that gave up")
            << QVariantMap{{"errorCode", int(QNetworkReply::UnknownServerError)}, {"httpStatus", 504},
                           {"changes", true}}
            << "服务器网关等待超时" + mayBeDone << true;
        QTest::newRow("a change behind a bad gateway, which may have passed it on")
            << QVariantMap{{"errorCode", int(QNetworkReply::UnknownServerError)}, {"httpStatus", 502},
                           {"changes", true}}
            << "服务器网关出错" + mayBeDone << true;
        QTest::newRow("a change's success unreadable")
            << QVariantMap{{"errorCode", NetworkFailure::UnreadableAnswer}, {"httpStatus", 200}, {"changes", true}}
            << "服务器的答复无法读取" + mayBeDone << true;
        QTest::newRow("service's own code and message")
            << QVariantMap{{"errorCode", 40001}, {"message", "余额不足"}} << "余额不足" << false;
        QTest::newRow("service's own code in an envelope")
            << QVariantMap{{"status", 500}, {"errorCode", 40001}, {"message", "余额不足"}} << "余额不足" << false;
        QTest::newRow("server's message") << QVariantMap{{"message", "任务不存在"}} << "任务不存在" << false;
        QTest::newRow("nothing said") << QVariantMap{{"status", 500}} << "" << false;
    }
    void describe()
    {
        QFETCH(QVariantMap, error);
        QTEST(NetworkFailure::describe(error), "text");
        QTEST(NetworkFailure::outcomeUnknown(error), "unknown");
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestNetworkFailure)
#include "tst_NetworkFailure.moc"
