#include "network/RequestService.h"

#include "core/AppConfig.h"
#include "core/Hud.h"
#include "core/Log.h"
#include "core/State.h"
#include "core/User.h"
#include "core/Util.h"
#include "network/NetworkFailure.h"
#include "network/Request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>

#include <mutex>

static RequestService* s_requestService = nullptr;

static const Hud::Callback kNothing = [] {};
static const QString kSessionOut = QStringLiteral("Session-Out");

static RequestService::Hooks& hooks()
{
    static RequestService::Hooks wired;
    return wired;
}

// Everything one call needs to send itself again: a retry, a re-send with a newer session,
// or a re-send after a renewal.
struct RequestService::Call
{
    enum Envelope { Api, Imt };

    Envelope envelope = Api;
    QString url;
    QJsonObject body; // its header session is rewritten in place before a re-send
    QByteArray fields; // when set, the members sent after body's header, as JSON text
    ServiceCallback callback;
    QString hudWindow;
    bool report = false;
    int tries = 1;
    bool changes = false; // never sent again unless the service answered
    bool freshConnection = false; // sent again on a connection of its own after a lost one
    bool renewal = false;
    QString senderId; // the user who sent it; a re-send never lands in another account
    // Shows a failure's notice, unless the login that sent the call has ended: the next account
    // never sees the notices of the one before.
    std::function<void(const Hud::Callback& notice)> tell;
    QSharedPointer<CallHandle> handle = QSharedPointer<CallHandle>::create();

    void finish(bool ok, const QVariantMap& data) const
    {
        if (!handle->isCancelled() && callback)
            callback(ok, data);
    }
};

RequestService* RequestService::instance()
{
    static std::once_flag once;
    std::call_once(once, [] { s_requestService = new RequestService; });
    return s_requestService;
}

RequestService::RequestService()
    : transport(new Request)
    , baseUrl(AppConfig::apiUrl())
{
    connect(User::instance(), &User::sessionUpdateFinished, this, &RequestService::sessionUpdateFinished);
}

RequestService::~RequestService()
{
    disconnect();
    delete transport;
    clearWaitHandlers();
    s_requestService = nullptr;
}

static QSharedPointer<QJsonObject> bodyWith(const QJsonValue& value, const QVariantMap& header)
{
    auto body = QSharedPointer<QJsonObject>::create();
    body->insert(QStringLiteral("value"), value);
    if (!header.isEmpty())
        body->insert(QStringLiteral("header"), QJsonObject::fromVariantMap(header));
    return body;
}

QSharedPointer<QJsonObject> RequestService::makeBody(const QVariantMap& value, const QVariantMap& header)
{
    return bodyWith(QJsonObject::fromVariantMap(value), header);
}

QSharedPointer<QJsonObject> RequestService::makeVariantBody(const QVariant& value, const QVariantMap& header)
{
    return bodyWith(QJsonValue::fromVariant(value), header);
}

QSharedPointer<QJsonObject> RequestService::makeBody(const QVariantList& valuePairs, const QVariantList& headerPairs)
{
    return makeBody(pairListToMap(valuePairs), pairListToMap(headerPairs));
}

QSharedPointer<QJsonObject> RequestService::makeVariantBody(const QVariant& value, const QVariantList& headerPairs)
{
    return makeVariantBody(value, pairListToMap(headerPairs));
}

QSharedPointer<QVariantMap> RequestService::shareMap(const QVariantMap& map)
{
    return QSharedPointer<QVariantMap>::create(map);
}

QSharedPointer<CallHandle> RequestService::postJson(const QString& path, const QJsonObject& body,
                                                    ServiceCallback callback, const QString& hudWindow, bool report,
                                                    int tries, Effect effect)
{
    auto call = CallPtr::create();
    call->url = baseUrl + path;
    call->body = body;
    call->callback = std::move(callback);
    call->hudWindow = hudWindow;
    call->report = report;
    call->tries = tries;
    call->changes = effect == Changes;
    return post(call);
}

QSharedPointer<CallHandle> RequestService::postJsonForTrans(const QString& path, const QJsonObject& body,
                                                            ServiceCallback callback, const QString& hudWindow,
                                                            int tries, Effect effect)
{
    auto call = CallPtr::create();
    call->envelope = Call::Imt;
    call->url = baseUrl + path;
    call->body = body;
    call->callback = std::move(callback);
    call->hudWindow = hudWindow;
    call->tries = tries;
    call->changes = effect == Changes;
    return post(call);
}

QSharedPointer<CallHandle> RequestService::postJsonBytesForTrans(const QString& path, const QJsonObject& header,
                                                                 const QByteArray& fields, ServiceCallback callback,
                                                                 const QString& hudWindow, int tries, Effect effect)
{
    auto call = CallPtr::create();
    call->envelope = Call::Imt;
    call->url = baseUrl + path;
    call->body = QJsonObject{{QStringLiteral("header"), header}};
    call->fields = fields;
    call->callback = std::move(callback);
    call->hudWindow = hudWindow;
    call->tries = tries;
    call->changes = effect == Changes;
    return post(call);
}

QSharedPointer<CallHandle> RequestService::postSessionRenewal(const QString& path, const QJsonObject& body,
                                                              ServiceCallback callback)
{
    auto call = CallPtr::create();
    call->url = baseUrl + path;
    call->body = body;
    call->callback = std::move(callback);
    call->report = true;
    call->tries = 3;
    call->changes = true;
    call->renewal = true;
    return post(call);
}

QSharedPointer<CallHandle> RequestService::post(const CallPtr& call)
{
    if (call->tries == Once) {
        call->changes = true;
        call->tries = 1;
    }
    call->senderId = User::instance()->userId;
    // One sent with nobody signed in (the login itself, the version check) tells whoever is there.
    call->tell = User::whileLoginLasts("request failure notice", [](const Hud::Callback& notice) { notice(); });
    send(call);
    return call->handle;
}

void RequestService::send(const CallPtr& call)
{
    const auto onReply = [this, call](QVariantMap& data, QSharedPointer<QNetworkReply> raw) {
        if (!isServiceAnswer(*call, data)) {
            // The service may have acted behind whatever answered: no refusal of its own.
            const int httpStatus = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            log(QStringLiteral("request answered unreadably: %1, HTTP %2"), QUrl(call->url).path(),
                QString::number(httpStatus));
            onPostJsonError(call, Request::Reply, NetworkFailure::UnreadableAnswer, httpStatus);
        } else if (call->envelope == Call::Api) {
            onPostJsonReply(call, data, raw);
        } else {
            onPostJsonForTransReply(call, data, raw);
        }
    };
    const auto onError = [this, call](Request::RequestErrorType type, int code, QSharedPointer<QNetworkReply> reply) {
        const int httpStatus = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        // The path only: a query or Qt's own error text (which quotes the whole address) may carry the session.
        log(QStringLiteral("request failed: %1: %2 (%3), HTTP %4"), QUrl(call->url).path(), QString::number(code),
            NetworkFailure::text(code), QString::number(httpStatus));
        const QVariantMap refusal = type == Request::Network ? serviceRefusal(reply, httpStatus) : QVariantMap();
        if (refusal.isEmpty())
            onPostJsonError(call, type, code, httpStatus);
        else
            onRefusal(call, refusal, reply, httpStatus);
    };
    const Request::Delivery delivery = call->changes || call->freshConnection ? Request::Once : Request::Reusable;
    if (call->fields.isEmpty()) {
        call->handle->setReply(transport->asyncPostJson(call->url, &call->body, AppConfig::requestTimeoutMs(), onReply,
                                                        onError, delivery));
        return;
    }
    // The fields are large: streamed behind the header of the moment, never copied.
    const QByteArray header =
        QJsonDocument(call->body.value(QStringLiteral("header")).toObject()).toJson(QJsonDocument::Compact);
    call->handle->setReply(transport->asyncPostParts(call->url, {"{\"header\":" + header + ',', call->fields, "}"},
                                                     QStringLiteral("application/json"),
                                                     AppConfig::requestTimeoutMs(), onReply, onError, delivery));
}

bool RequestService::isServiceAnswer(const Call& call, const QVariantMap& reply)
{
    if (call.envelope == Call::Api) {
        bool numbered = false;
        reply.value(QStringLiteral("status")).toInt(&numbered);
        return numbered;
    }
    return reply.value(QStringLiteral("header")).userType() == QMetaType::QVariantMap;
}

// The result of a 200 reply, from its "value".
static QVariantMap apiResult(const QVariantMap& reply)
{
    const QString valueKey = QStringLiteral("value");
    if (!reply.contains(valueKey))
        return {{valueKey, QString()}};
    const QVariant value = reply.value(valueKey);
    if (!value.isValid() || value.userType() == QMetaType::Nullptr)
        return {{valueKey, QStringLiteral("null")},
                {QStringLiteral("error"), reply.value(QStringLiteral("error"))},
                {QStringLiteral("message"), reply.value(QStringLiteral("message"))}};
    if (value.userType() == QMetaType::QVariantMap)
        return value.toMap();
    return {{valueKey, value}};
}

void RequestService::onPostJsonReply(const CallPtr& call, const QVariantMap& reply,
                                     const QSharedPointer<QNetworkReply>& raw)
{
    const int status = reply.value(QStringLiteral("status"), -1).toInt();
    const QString error = reply.value(QStringLiteral("error")).toString();
    if (status == 500 && call->tries > 1) {
        --call->tries;
        send(call);
    } else if (status == 500) {
        refuse(call, reply, raw);
    } else if (status == 200) {
        call->finish(true, apiResult(reply));
    } else if (status == 401 && error == kSessionOut) {
        onSessionOut(call, reply);
    } else if (status == 401) {
        call->finish(false, reply);
        const QString message = reply.value(QStringLiteral("message")).toString();
        if (!call->hudWindow.isEmpty())
            call->tell([&] {
                Hud::warning(message.isEmpty() ? serverErrorWords() : message, QString(), call->hudWindow);
            });
    } else {
        call->finish(false, reply);
    }
}

void RequestService::refuse(const CallPtr& call, const QVariantMap& reply, const QSharedPointer<QNetworkReply>& raw)
{
    const QString message = reply.value(QStringLiteral("message")).toString();
    if (!message.isEmpty()) {
        if (!call->hudWindow.isEmpty())
            call->tell([&] { Hud::warning(message, QString(), call->hudWindow); });
        if (call->report)
            reportFailure(reply, raw, reply.value(QStringLiteral("error")).toString());
    }
    call->finish(false, reply);
}

QVariantMap RequestService::serviceRefusal(const QSharedPointer<QNetworkReply>& raw, int httpStatus)
{
    // A gateway's time-out or bad gateway is no word of the service, whatever its body says.
    if (!raw || httpStatus < 400 || httpStatus == 502 || httpStatus == 504)
        return {};
    QVariantMap answer = Request::decodeBody(raw.data());
    // An ended session is read from the envelope, in words or not; any other refusal needs words.
    const bool sessionOut = answer.value(QStringLiteral("error")).toString() == kSessionOut
        || answer.value(QStringLiteral("header")).toMap().value(QStringLiteral("ret_code")).toString() == kSessionOut;
    if (!sessionOut && answer.value(QStringLiteral("message")).toString().isEmpty())
        return {};
    return answer;
}

void RequestService::onRefusal(const CallPtr& call, QVariantMap reply, const QSharedPointer<QNetworkReply>& raw,
                               int httpStatus)
{
    if (call->envelope == Call::Imt) {
        if (!reply.contains(QStringLiteral("header")))
            reply.insert(QStringLiteral("header"), QVariantMap());
        onPostJsonForTransReply(call, reply, raw);
        return;
    }
    const int status = reply.value(QStringLiteral("status"), httpStatus).toInt();
    reply.insert(QStringLiteral("status"), status);
    // Told as under a success status, except that a refusal the envelope would pass over in silence
    // is still said.
    if (status == 200 || status == 401 || status == 500)
        onPostJsonReply(call, reply, raw);
    else
        refuse(call, reply, raw);
}

void RequestService::onPostJsonForTransReply(const CallPtr& call, const QVariantMap& reply,
                                             const QSharedPointer<QNetworkReply>& raw)
{
    const QString headerKey = QStringLiteral("header");
    if (!reply.contains(headerKey)) {
        call->finish(false, reply);
        return;
    }
    const QString retCode = reply.value(headerKey).toMap().value(QStringLiteral("ret_code")).toString();
    if (retCode == QLatin1String("succ")) {
        call->finish(true, reply);
        return;
    }
    if (retCode == kSessionOut) {
        onSessionOut(call, reply);
        return;
    }
    if (call->tries > 1) {
        --call->tries;
        send(call);
        return;
    }
    if (!call->hudWindow.isEmpty()) {
        QString message = reply.value(QStringLiteral("message")).toString();
        if (message.startsWith(QLatin1String("Server is busy now")) && State::instance()->isChineseUi())
            message = tr("服务器现在有点忙，请稍后重试哟");
        call->tell([&] {
            Hud::error(message.isEmpty() ? serverErrorWords() : message, QString(), kNothing, call->hudWindow);
        });
        if (!message.isEmpty())
            reportFailure(reply, raw, retCode);
    }
    call->finish(false, reply);
}

void RequestService::onPostJsonError(const CallPtr& call, int type, int code, int httpStatus)
{
    // The server closed a kept-alive connection just as this call went out on it: Qt's own resend
    // can then fail with an "unknown" error, which is no missing dependency. A call that may be
    // repeated goes once more, on a connection of its own.
    if (type == Request::Network && code == QNetworkReply::UnknownNetworkError && httpStatus == 0 && !call->changes
        && !call->freshConnection) {
        call->freshConnection = true;
        send(call);
        return;
    }
    QVariantMap failure{{QStringLiteral("errorCode"), code}, {QStringLiteral("httpStatus"), httpStatus}};
    if (call->changes)
        failure.insert(QStringLiteral("changes"), true);
    if (type == Request::Network && code == QNetworkReply::UnknownNetworkError) {
        // Shown even without a window: the fix lies outside the program.
        call->tell([&] {
            Hud::askStatic(tr("网络异常, 是否安装环境依赖?"),
                           tr("%1。尝试安装依赖库来解决当前问题").arg(failureDetail(failure)),
                           &RequestService::openDependencyHelp, kNothing, call->hudWindow);
        });
    } else if (!call->hudWindow.isEmpty()) {
        // A time-out or a broken reply is said too: an empty page would pass for an empty result.
        call->tell([&] { Hud::error(failureTitle(failure), failureDetail(failure), kNothing, call->hudWindow); });
    }
    call->finish(false, failure);
}

QString RequestService::failureTitle(const QVariantMap& failure)
{
    if (!NetworkFailure::fromTransport(failure))
        return serverErrorWords();
    if (failure.value(QStringLiteral("changes")).toBool() && NetworkFailure::outcomeUnknown(failure))
        return tr("未能确认操作是否完成");
    // A status line is an answer of the server, and so is a success that is no answer of the
    // service: the network carried both. A success cut short is the network's failure.
    if (failure.value(QStringLiteral("httpStatus")).toInt() >= 300
        || failure.value(QStringLiteral("errorCode")).toInt() == NetworkFailure::UnreadableAnswer)
        return serverErrorWords();
    return tr("网络异常，请检查网络");
}

QString RequestService::serverErrorWords()
{
    return tr("服务器异常，请稍后重试");
}

// Qt's error enum is no number a user or the support can read; the server's status is. A broken
// reply under a 200 is the transport's fault, told by its code; a change it leaves unknown says so.
QString RequestService::failureDetail(const QVariantMap& failure)
{
    const int httpStatus = failure.value(QStringLiteral("httpStatus")).toInt();
    if (httpStatus > 0 && (httpStatus < 200 || httpStatus >= 300) && !NetworkFailure::outcomeUnknown(failure))
        return QStringLiteral("HTTP %1").arg(httpStatus);
    return NetworkFailure::describe(failure);
}

void RequestService::onSessionOut(const CallPtr& call, const QVariantMap& reply)
{
    User* user = User::instance();
    const QJsonObject header = call->body.value(QStringLiteral("header")).toObject();
    const QString sessionKey = QStringLiteral("session");
    if (header.contains(sessionKey)) {
        if (header.value(sessionKey).toString() != user->session) {
            if (isSenderLoggedIn(*call))
                resendWithSession(call, user->session);
            else
                call->finish(false, reply);
            return;
        }
        // A renewal waiting for itself would never end.
        if (user->userSessionUpdating && !call->renewal) {
            park(call, reply);
            return;
        }
    }
    if (!user->isLoggedOut())
        logoutExpired();
    call->finish(false, reply);
}

void RequestService::park(const CallPtr& call, const QVariantMap& reply)
{
    sessionWaitHandlers.push_back([this, call, reply]() {
        if (call->handle->isCancelled())
            return;
        if (isSenderLoggedIn(*call))
            resendWithSession(call, User::instance()->session);
        else
            call->finish(false, reply);
    });
}

bool RequestService::isSenderLoggedIn(const Call& call) const
{
    const User* user = User::instance();
    return !user->session.isEmpty() && user->userId == call.senderId;
}

void RequestService::resendWithSession(const CallPtr& call, const QString& session)
{
    QJsonObject header = call->body.value(QStringLiteral("header")).toObject();
    header.insert(QStringLiteral("session"), session);
    call->body.insert(QStringLiteral("header"), header);
    send(call);
}

// The account side signs out as a logout does and says why.
void RequestService::logoutExpired()
{
    if (hooks().sessionExpired)
        hooks().sessionExpired();
}

void RequestService::reportFailure(const QVariantMap& reply, const QSharedPointer<QNetworkReply>& raw,
                                   const QString& error)
{
    const QString requestId =
        reply.value(QStringLiteral("header")).toMap().value(QStringLiteral("request_id")).toString();
    const QString message = reply.value(QStringLiteral("message")).toString();
    if (hooks().reportError)
        hooks().reportError(QStringLiteral("post[%1]:%2").arg(requestId, raw->url().toString()),
                            QStringLiteral("%1:%2").arg(error, message));
}

void RequestService::sessionUpdateFinished()
{
    // Re-sends are asynchronous, so nothing is parked while the list runs; a call parked
    // again waits for the next renewal.
    std::vector<std::function<void()>> handlers;
    handlers.swap(sessionWaitHandlers);
    for (const auto& handler : handlers)
        handler();
}

void RequestService::clearWaitHandlers()
{
    sessionWaitHandlers.clear();
}

void RequestService::openDependencyHelp()
{
    if (hooks().openUrl)
        hooks().openUrl(AppConfig::supportUrl());
}

void RequestService::setHooks(Hooks wired)
{
    hooks() = std::move(wired);
}
