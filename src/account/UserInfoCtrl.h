#pragma once

#include "network/RequestService.h"

#include <QEnableSharedFromThis>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class UserService;

// The account page controller: profile, API token, e-mail, bills and workgroups.
// Owned by Dispatch through a shared pointer; hands out weak references to itself.
class UserInfoCtrl : public QObject, public QEnableSharedFromThis<UserInfoCtrl>
{
    Q_OBJECT
public:
    explicit UserInfoCtrl(QObject* parent = nullptr);
    ~UserInfoCtrl() override;

    // Profile, bill entities, API token and default workgroup, then the page view.
    void init();
    // What done gets when the login the profile was asked for has ended meanwhile.
    static constexpr int OtherLogin = -1;
    // Loads the profile into User and State, then done runs, always, even when this controller is
    // gone by then. On failure the code is the reply's "status" (401: the session is no longer
    // valid), else its "errorCode", else 999, and failure is the map the call failed with. A reply
    // that comes after another login took the place of the one it was sent for changes nothing:
    // done gets (false, OtherLogin). window: where the request layer says a failure.
    using ProfileDone = std::function<void(bool ok, int code, const QVariantMap& failure)>;
    void fetchUserInfo(ProfileDone done, const QString& window = QStringLiteral("main"));
    // done gets the stored token; (false, "") when nobody is signed in, the call failed or the
    // login it was sent for has ended meanwhile (nothing stored then).
    void fetchToken(std::function<void(bool ok, const QString& token)> done);
    void addToken();
    void fetchBillEntities();
    void fetchUserWorkgroup();
    // Loads one workgroup's members, IPs and administrator; an empty id sends nothing.
    void fetchWorkgroupInfo(const QString& workgroupId);
    // The page shows another workgroup: it becomes current and is loaded.
    void selectWorkgroup(const QString& workgroupId);

    void updateApiToken();
    void updateDefaultWorkgroup(const QString& workgroupId);
    void sendBindEmailCode(const QString& email);
    void updateEmail(const QString& email, const QString& verifyCode);
    void addWorkgroup(const QString& name);
    void rmWorkgroup(const QString& workgroupId, const QString& name);
    void addWorkgroupMem(const QString& workgroupId, const QString& userName);
    void addWorkgroupIP(const QString& workgroupId, const QString& ip);
    void rmWorkgroupMem(const QString& workgroupId, const QString& userName);
    void rmWorkgroupIP(const QString& workgroupId, const QString& ip);
    void fetchUserCostRecord(const QString& queryType, int start, int end);
    void updateWorkgroupAdmin(const QString& workgroupId, const QString& adminId, const QString& adminName);

private:
    using LiveHandler = std::function<void(UserInfoCtrl& self, bool ok, const QVariantMap& data)>;
    // A reply callback that runs handler only while this controller lives and the login it was
    // sent for lasts.
    ServiceCallback whileAlive(LiveHandler handler);
    // A setting of the profile: a plain true applies it here even when the page is gone, a refusal
    // is said under refusedTitle, and an unknown outcome reads back what the service holds; an
    // answer for a login that has ended does none of these.
    ServiceCallback settingDone(std::function<void()> apply, const QString& refusedTitle,
                                std::function<void(UserInfoCtrl& self)> readBack);
    // Asks in the main window; the answer reaches this controller only while it lives and its
    // login lasts.
    void confirm(const QString& question, std::function<void(UserInfoCtrl& self)> onSure);
    using EntitiesUse = std::function<void(UserInfoCtrl& self, const QVariantList& items)>;
    // Reads the bill entities; a failure is said where the workgroups are listed.
    void readBillEntities(EntitiesUse use);
    void applyBillEntities(const QVariantList& items);
    // Takes the billing the service holds for a workgroup created here.
    void fetchCreatedBilling(const QString& workgroupId);
    // Reloads the workgroup after a member or IP was added (or may have been), then marks the
    // addition done, or failed with retmsg saying why.
    ServiceCallback additionDone(const QString& workgroupId);
    using RemovalCall = std::function<void(UserService& service, const ServiceCallback& done)>;
    // Asks, then sends the removal and reloads the workgroup once it succeeded or may have.
    void removeAfterConfirm(const QString& question, const QString& workgroupId, const RemovalCall& send);

    QSharedPointer<UserService> userService;
    bool addingToken = false;
};
