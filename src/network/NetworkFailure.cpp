#include "network/NetworkFailure.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace {

const char* kContext = "NetworkFailure";
constexpr int kBadGateway = 502;
constexpr int kGatewayTimeout = 504;

// Qt groups its errors in hundreds: proxy, content, protocol, server.
const char* byGroup(int code)
{
    if (code >= 101 && code <= 199)
        return QT_TRANSLATE_NOOP("NetworkFailure", "代理服务器连接失败");
    if (code >= 201 && code <= 299)
        return QT_TRANSLATE_NOOP("NetworkFailure", "服务器拒绝了请求");
    if (code >= 301 && code <= 399)
        return QT_TRANSLATE_NOOP("NetworkFailure", "通信协议错误");
    if (code >= 401 && code <= 499)
        return QT_TRANSLATE_NOOP("NetworkFailure", "服务器内部错误");
    return QT_TRANSLATE_NOOP("NetworkFailure", "未知网络错误");
}

const char* source(int code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "连接被拒绝");
    case QNetworkReply::RemoteHostClosedError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "服务器断开了连接");
    // Qt could not send the request again after its connection closed unanswered.
    case QNetworkReply::ContentReSendError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "连接在服务器答复前断开");
    case QNetworkReply::HostNotFoundError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "找不到服务器");
    case -100:
    case QNetworkReply::TimeoutError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "连接超时");
    case QNetworkReply::OperationCanceledError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "请求已取消");
    case -200:
    case QNetworkReply::SslHandshakeFailedError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "安全连接（TLS）失败");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "网络暂时不可用");
    case NetworkFailure::UnreadableAnswer:
        return QT_TRANSLATE_NOOP("NetworkFailure", "服务器的答复无法读取");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QT_TRANSLATE_NOOP("NetworkFailure", "服务器转向出错");
    default:
        return byGroup(code);
    }
}

} // namespace

QString NetworkFailure::text(int code)
{
    return QCoreApplication::translate(kContext, source(code));
}

bool NetworkFailure::fromTransport(const QVariantMap& error)
{
    if (!error.contains(QStringLiteral("errorCode")))
        return false;
    if (error.contains(QStringLiteral("httpStatus")))
        return true;
    // A bare {"errorCode": code} is the transport's; a service reply comes in an envelope or with words.
    return !error.contains(QStringLiteral("status")) && !error.contains(QStringLiteral("header"))
        && !error.contains(QStringLiteral("message"));
}

QString NetworkFailure::describe(const QVariantMap& error)
{
    if (!fromTransport(error))
        return error.value(QStringLiteral("message")).toString();
    const int status = error.value(QStringLiteral("httpStatus")).toInt();
    const QString failure = status == kGatewayTimeout ? QCoreApplication::translate("NetworkFailure", "服务器网关等待超时")
        : status == kBadGateway ? QCoreApplication::translate("NetworkFailure", "服务器网关出错")
                                : text(error.value(QStringLiteral("errorCode")).toInt());
    if (error.value(QStringLiteral("changes")).toBool() && outcomeUnknown(error))
        return QCoreApplication::translate("NetworkFailure", "%1。服务器没有答复，更改可能已经生效")
            .arg(failure);
    return failure;
}

bool NetworkFailure::outcomeUnknown(const QVariantMap& error)
{
    if (!fromTransport(error))
        return false;
    const int status = error.value(QStringLiteral("httpStatus")).toInt();
    // A success status says the service acted, whatever became of the body after it; a gateway
    // that gave up waiting or got no good answer cannot tell whether the service behind it did.
    if ((status >= 200 && status < 300) || status == kGatewayTimeout || status == kBadGateway)
        return true;
    if (status > 0)
        return false;
    switch (error.value(QStringLiteral("errorCode")).toInt()) {
    // Refused before anything was sent.
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case -200:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return false;
    default:
        return true;
    }
}
