#pragma once

#include "network/CallHandle.h"

#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QSharedPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <vector>

class Request;

// ok is true only for a successful reply; otherwise data is the reply map, or, when the transport
// failed, {"errorCode": code, "httpStatus": status line or 0} with "changes": true for a call that
// changes something (see NetworkFailure).
using ServiceCallback = std::function<void(bool ok, const QVariantMap& data)>;

// The one client of the product's JSON API: envelopes, retries, session recovery,
// user-visible failures and failure reports.
class RequestService : public QObject
{
    Q_OBJECT
public:
    static RequestService* instance(); // created on first call; null once destroyed at exit
    ~RequestService() override;

    // For the one plain GET that goes around the API envelopes (the configuration download).
    Request* request() const { return transport; }

    // {"value": value, "header": header}; "header" only when it has entries.
    static QSharedPointer<QJsonObject> makeBody(const QVariantMap& value, const QVariantMap& header);
    static QSharedPointer<QJsonObject> makeVariantBody(const QVariant& value, const QVariantMap& header);
    // The same from flat [key, value, key, value, ...] lists; a later equal key wins.
    static QSharedPointer<QJsonObject> makeBody(const QVariantList& valuePairs, const QVariantList& headerPairs);
    static QSharedPointer<QJsonObject> makeVariantBody(const QVariant& value, const QVariantList& headerPairs);
    static QSharedPointer<QVariantMap> shareMap(const QVariantMap& map);

    // hudWindow names the window that shows a failure ("" shows none, except the code-99
    // dialog); report sends API failures to telemetry; tries bounds the attempts. The handle
    // cancels the whole call, retries and re-sends included.
    //
    // tries for a call that changes something or proves who the user is: any answer ends it (only a
    // session renewal re-sends it, after the server refused it), and nothing on the way repeats it.
    static constexpr int Once = 0;
    // A call that Changes something at the service goes out once per attempt whatever becomes of
    // its connection: an attempt whose answer is lost or late ends the call, its outcome unknown
    // (the failure map then says "changes"). Only the service's own failing answers use up tries.
    // A call sent Once changes something.
    enum Effect { Reads, Changes };
    QSharedPointer<CallHandle> postJson(const QString& path, const QJsonObject& body, ServiceCallback callback,
                                        const QString& hudWindow, bool report, int tries, Effect effect = Reads);
    QSharedPointer<CallHandle> postJsonForTrans(const QString& path, const QJsonObject& body,
                                                ServiceCallback callback, const QString& hudWindow, int tries,
                                                Effect effect = Reads);
    // The same for a body too large to hold as a JSON object: fields is the body's top-level
    // members other than "header", as compact JSON text without the braces. The header (with
    // the session of the moment) is written in front of them at every send.
    QSharedPointer<CallHandle> postJsonBytesForTrans(const QString& path, const QJsonObject& header,
                                                     const QByteArray& fields, ServiceCallback callback,
                                                     const QString& hudWindow, int tries, Effect effect = Reads);
    // A session renewal is posted like postJson("", report, 3 tries, Changes) but is never parked
    // behind itself: a renewal answered "Session-Out" logs the user out.
    QSharedPointer<CallHandle> postSessionRenewal(const QString& path, const QJsonObject& body,
                                                  ServiceCallback callback);

    static void openDependencyHelp();

    // The title of a failed call's notice, from the map its callback got: what failed, the network
    // or the server, or that a change may have been made.
    static QString failureTitle(const QVariantMap& failure);
    // What a failure the service gave no words for is called.
    static QString serverErrorWords();

    // How failures reach telemetry and the help page reaches a browser; wired at start-up.
    struct Hooks
    {
        std::function<void(const QString& what, const QString& detail)> reportError;
        std::function<void(const QString& url)> openUrl;
        // The service ended the signed-in session.
        std::function<void()> sessionExpired;
    };
    static void setHooks(Hooks hooks);

public slots:
    void sessionUpdateFinished(); // runs the calls parked for the renewal
    void clearWaitHandlers();

private:
    struct Call;
    using CallPtr = QSharedPointer<Call>;

    RequestService();
    QSharedPointer<CallHandle> post(const CallPtr& call);
    void send(const CallPtr& call);
    // Whether a reply under a success status reads as an answer in the call's envelope; anything
    // else (a proxy's page, a body cut where no length was declared) leaves the outcome unknown.
    static bool isServiceAnswer(const Call& call, const QVariantMap& reply);
    void onPostJsonReply(const CallPtr& call, const QVariantMap& reply, const QSharedPointer<QNetworkReply>& raw);
    void onPostJsonForTransReply(const CallPtr& call, const QVariantMap& reply,
                                 const QSharedPointer<QNetworkReply>& raw);
    // httpStatus: the status line of a reply that came, else 0.
    void onPostJsonError(const CallPtr& call, int type, int code, int httpStatus);
    static QString failureDetail(const QVariantMap& failure);
    // The service's own answer that came under an HTTP error status (a JSON object with its words,
    // or an envelope that says the session ended), else an empty map.
    static QVariantMap serviceRefusal(const QSharedPointer<QNetworkReply>& raw, int httpStatus);
    void onRefusal(const CallPtr& call, QVariantMap reply, const QSharedPointer<QNetworkReply>& raw, int httpStatus);
    // A failing answer after the last try: its message is shown and reported.
    void refuse(const CallPtr& call, const QVariantMap& reply, const QSharedPointer<QNetworkReply>& raw);
    void onSessionOut(const CallPtr& call, const QVariantMap& reply);
    void park(const CallPtr& call, const QVariantMap& reply);
    bool isSenderLoggedIn(const Call& call) const;
    void resendWithSession(const CallPtr& call, const QString& session);
    void logoutExpired();
    void reportFailure(const QVariantMap& reply, const QSharedPointer<QNetworkReply>& raw, const QString& error);

    Request* transport;
    std::vector<std::function<void()>> sessionWaitHandlers;
    QString baseUrl;
};
