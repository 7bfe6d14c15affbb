#include "account/UserInfoCtrl.h"

#include "account/AccountAnswers.h"
#include "account/BillEntity.h"
#include "account/BillRecord.h"
#include "account/UserService.h"
#include "account/WorkgroupInfo.h"
#include "core/Hud.h"
#include "core/Log.h"
#include "core/OutcomeNotice.h"
#include "core/State.h"
#include "core/User.h"
#include "core/WeakOwner.h"
#include "network/NetworkFailure.h"
#include "network/ServiceAnswer.h"
#include "update/VexilService.h"

namespace {

const QString kMain = QStringLiteral("main");

// A member or IP addition ends with one of these; the dialog stays open with what was typed
// unless it was done.
constexpr int kAdditionDone = 500;
constexpr int kNoSuchUser = 501;
constexpr int kAdditionFailed = 502;
constexpr int kEmailCodeSent = 400;
constexpr int kEmailCodePending = 401;
constexpr int kEmailCodeFailed = 402;

// A token reply's "value"; the service writes a missing token as "null". Any other kind of value
// is no token: said, and the token shown stays.
void storeApiToken(const QVariantMap& data)
{
    const QVariant value = data.value(QStringLiteral("value"));
    if (value.userType() != QMetaType::QString) {
        Account::sayRefused(UserInfoCtrl::tr("设置 API 令牌失败"), kMain);
        return;
    }
    const QString token = value.toString();
    User::instance()->userApiToken = token == QLatin1String("null") ? QString() : token;
    emit State::instance()->userApiTokenChange();
}

void setWorkgroupCurId(const QString& id)
{
    State* state = State::instance();
    state->setWorkgroupCurId(id);
}

QString additionFailed(const QVariantMap& failure)
{
    return UserInfoCtrl::tr("添加失败：%1").arg(OutcomeNotice::reason(failure));
}

void failAddition(const QString& message)
{
    State* state = State::instance();
    state->setRetmsg(message);
    state->setRetcode(kAdditionFailed);
}

void setBillRecordStatus(int status)
{
    State* state = State::instance();
    state->setUserBillRecordStatus(status);
}

void storeOwnEntity(const BillEntity& entity)
{
    User* user = User::instance();
    user->userDiscount = entity.discount;
    user->userBalance = entity.balance;
    user->userCost = entity.cost;
    user->userPrePayLimit = entity.prePayLimit;
    user->userPostPayLimit = entity.postPayLimit;
    user->profileLoaded = entity.enabled;
    user->userChargeType = entity.chargeType;
    State* state = State::instance();
    emit state->userBalanceChange();
    emit state->userChargeTypeChange();
}

// Stores one workgroup record, made from what is known of it under that key.
void updateWorkgroupRecord(const QString& key, const std::function<QVariantMap(const QVariantMap& known)>& make)
{
    State* state = State::instance();
    QVariantMap info = state->workgroupInfo();
    info.insert(key, make(info.value(key).toMap()));
    state->setWorkgroupInfo(info);
}

} // namespace

UserInfoCtrl::UserInfoCtrl(QObject* parent) : QObject(parent), userService(new UserService) {}

UserInfoCtrl::~UserInfoCtrl() = default;

ServiceCallback UserInfoCtrl::whileAlive(LiveHandler handler)
{
    return User::whileLoginLasts("account page", QWeakPointer<UserInfoCtrl>(sharedFromThis()), std::move(handler));
}

ServiceCallback UserInfoCtrl::settingDone(std::function<void()> apply, const QString& refusedTitle,
                                          std::function<void(UserInfoCtrl& self)> readBack)
{
    const QWeakPointer<UserInfoCtrl> weakSelf = sharedFromThis();
    const auto answered = [weakSelf, apply, refusedTitle, readBack](bool ok, const QVariantMap& data) {
        if (ServiceAnswer::confirmed(ok, data))
            apply();
        else if (ok)
            Account::sayRefused(refusedTitle, kMain);
        else if (const auto self = weakSelf.toStrongRef(); self && NetworkFailure::outcomeUnknown(data))
            readBack(*self);
    };
    return User::whileLoginLasts("settingDone", answered);
}

void UserInfoCtrl::confirm(const QString& question, std::function<void(UserInfoCtrl& self)> onSure)
{
    const QWeakPointer<UserInfoCtrl> weakSelf = sharedFromThis();
    // A "yes" given after the login ended sends nothing for the next one.
    Hud::askAboutAccount(question, QString(), User::whileLoginLasts("confirm", weakSelf, std::move(onSure)), kMain);
}

void UserInfoCtrl::init()
{
    fetchUserInfo([](bool, int, const QVariantMap&) {});
    fetchBillEntities();
    fetchToken([](bool, const QString&) {});
    fetchUserWorkgroup();
    VexilService::instance()->reportPv(QStringLiteral("parlavine_user_info"));
}

// ---- Profile, token, e-mail ----------------------------------------------------------------

void UserInfoCtrl::fetchUserInfo(ProfileDone done, const QString& window)
{
    const auto loaded = [done](bool ok, const QVariantMap& data) {
        User* user = User::instance();
        int code = 0;
        if (ok) {
            user->userName = data.value(QStringLiteral("name")).toString();
            user->userEmail = data.value(QStringLiteral("email")).toString();
            user->profileLoaded = !user->userEmail.isEmpty() || !user->userName.isEmpty();
            user->setLogo(data.value(QStringLiteral("profile_img")).toString());
            State::instance()->notifyUserInfo();
        } else {
            code = 999;
            if (data.contains(QStringLiteral("errorCode")))
                code = data.value(QStringLiteral("errorCode")).toInt();
            if (data.contains(QStringLiteral("status")))
                code = data.value(QStringLiteral("status")).toInt();
        }
        log(QStringLiteral("fetchUserInfo: %1, code %2"), ok ? QStringLiteral("ok") : QStringLiteral("fail"),
            QString::number(code));
        if (done)
            done(ok, code, data);
    };
    const auto ended = [done](bool, const QVariantMap& data) {
        if (done)
            done(false, OtherLogin, data);
    };
    userService->fetchUser(User::instance()->userId, User::whileLoginLasts("fetchUserInfo", loaded, ended), window);
}

void UserInfoCtrl::fetchToken(std::function<void(bool ok, const QString& token)> done)
{
    const User* user = User::instance();
    if (user->userId.isEmpty() || user->clientKey.isEmpty()) {
        done(false, QString());
        return;
    }
    const auto store = [done](bool ok, const QVariantMap& data) {
        if (!ok) {
            done(false, QString());
            return;
        }
        User* user = User::instance();
        user->userApiToken = data.value(QStringLiteral("token")).toString();
        user->userApiTokenId = data.value(QStringLiteral("id")).toString();
        State::instance()->notifyUserInfo();
        done(true, user->userApiToken);
    };
    const auto ended = [done](bool, const QVariantMap&) { done(false, QString()); };
    userService->fetchToken(user->userId, User::whileLoginLasts("fetchToken", store, ended));
}

void UserInfoCtrl::updateApiToken()
{
    const QWeakPointer<UserInfoCtrl> weakSelf = sharedFromThis();
    fetchToken([weakSelf](bool ok, const QString& token) {
        const QSharedPointer<UserInfoCtrl> self = weakSelf.toStrongRef();
        if (!self || !ok)
            return;
        if (token.isEmpty() || token == QLatin1String("null")) {
            self->addToken();
            return;
        }
        const auto renewed = [weakSelf](bool ok, const QVariantMap& data) {
            if (ok)
                storeApiToken(data);
            else if (const auto self = weakSelf.toStrongRef(); self && NetworkFailure::outcomeUnknown(data))
                self->fetchToken([](bool, const QString&) {});
        };
        const User* user = User::instance();
        self->userService->updateToken(user->userId, token, user->userApiTokenId,
                                       User::whileLoginLasts("updateToken", renewed));
    });
}

void UserInfoCtrl::addToken()
{
    if (addingToken)
        return;
    addingToken = true;
    const User* user = User::instance();
    const QString nameOrEmail = user->userName.isEmpty() ? user->userEmail : user->userName;
    const auto stored = User::whileLoginLasts("addToken", [](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
        if (ok)
            storeApiToken(data);
        else if (NetworkFailure::outcomeUnknown(data))
            self.fetchToken([](bool, const QString&) {});
    });
    // The button works again whoever is signed in by then.
    const auto answered = [stored](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
        self.addingToken = false;
        stored(self, ok, data);
    };
    userService->addToken(nameOrEmail, WeakOwner::ifAlive(QWeakPointer<UserInfoCtrl>(sharedFromThis()), answered));
}

void UserInfoCtrl::sendBindEmailCode(const QString& email)
{
    State* state = State::instance();
    state->setRetcode(kEmailCodePending);
    state->setRetmsg(QString());
    const auto answered = [](bool ok, const QVariantMap& data) {
        State* state = State::instance();
        if (ServiceAnswer::confirmed(ok, data)) {
            state->setRetcode(kEmailCodeSent);
            state->setRetmsg(QString());
            return;
        }
        // The service's message ends with the readable part after its last "/".
        const QString message = data.value(QStringLiteral("message")).toString();
        state->setRetmsg(message.isEmpty() ? tr("请求异常") : message.split(QLatin1Char('/')).last());
        state->setRetcode(kEmailCodeFailed);
    };
    userService->addEmailVerifyCode(Account::address(email), true,
                                    User::whileLoginLasts("addEmailVerifyCode", answered));
}

void UserInfoCtrl::updateEmail(const QString& typedEmail, const QString& verifyCode)
{
    const QString email = Account::address(typedEmail);
    userService->updateEmail(email, verifyCode,
                             settingDone(
                                 [email] {
                                     User::instance()->userEmail = email;
                                     emit State::instance()->userEmailChange();
                                 },
                                 tr("绑定邮箱失败"), [](UserInfoCtrl& self) { self.fetchUserInfo({}); }));
}

// ---- Bills -----------------------------------------------------------------------------------

void UserInfoCtrl::fetchBillEntities()
{
    readBillEntities([](UserInfoCtrl& self, const QVariantList& items) { self.applyBillEntities(items); });
}

void UserInfoCtrl::readBillEntities(EntitiesUse use)
{
    const auto read = [use](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
        // The page says why instead of showing no workgroup.
        const QString error = ok ? QString() : OutcomeNotice::reason(data);
        State::instance()->setWorkgroupListError(error);
        if (ok)
            use(self, data.value(QStringLiteral("value")).toList());
    };
    userService->findUserAllBillEntity(whileAlive(read));
}

void UserInfoCtrl::fetchCreatedBilling(const QString& workgroupId)
{
    readBillEntities([workgroupId](UserInfoCtrl&, const QVariantList& items) {
        if (!State::instance()->workgroupInfo().contains(workgroupId))
            return; // deleted meanwhile: it stays gone
        for (const QVariant& item : items) {
            const BillEntity entity = BillEntity::fromMap(item.toMap());
            if (entity.entityType == QLatin1String("workgroup") && entity.workgroupId == workgroupId)
                updateWorkgroupRecord(workgroupId, [&entity](const QVariantMap& known) {
                    return WorkgroupInfo::withBilling(known, entity);
                });
        }
    });
}

void UserInfoCtrl::applyBillEntities(const QVariantList& items)
{
    const QVariantMap known = State::instance()->workgroupInfo();
    QVariantMap info;
    QString firstWorkgroup;
    for (const QVariant& item : items) {
        const BillEntity entity = BillEntity::fromMap(item.toMap());
        if (entity.entityType == QLatin1String("user")) {
            storeOwnEntity(entity);
            info.insert(entity.id, QVariantMap{{QStringLiteral("name"), tr("我自己")},
                                               {QStringLiteral("type"), WorkgroupInfo::myselfType()},
                                               {QStringLiteral("id"), entity.id}});
        } else if (entity.entityType == QLatin1String("workgroup")) {
            // Known under its workgroup id, which is also where it is stored again.
            info.insert(entity.workgroupId,
                        WorkgroupInfo::fromBillEntity(known.value(entity.workgroupId).toMap(), entity));
            if (firstWorkgroup.isEmpty())
                firstWorkgroup = entity.workgroupId;
        }
    }
    State::instance()->setWorkgroupInfo(info);
    selectWorkgroup(firstWorkgroup);
}

void UserInfoCtrl::fetchUserCostRecord(const QString& queryType, int start, int end)
{
    setBillRecordStatus(1);
    const QWeakPointer<UserInfoCtrl> weakSelf = sharedFromThis();
    const auto read = [weakSelf](bool ok, const QVariantMap& data) {
        // The page says why instead of showing no records.
        const QString error = ok ? QString() : OutcomeNotice::reason(data);
        State::instance()->setUserBillRecordError(error);
        setBillRecordStatus(0);
        if (!ok || !weakSelf.toStrongRef())
            return;
        QVariantList rows;
        for (const QVariant& item : data.value(QStringLiteral("cost_records")).toList())
            rows.append(BillRecord::fromMap(item.toMap()).toMap());
        State* state = State::instance();
        state->userBillHistory = rows;
        emit state->userBillHistoryChange(0);
    };
    userService->findUserCostRecord(queryType, start, end, User::whileLoginLasts("findUserCostRecord", read));
}

// ---- Workgroups ------------------------------------------------------------------------------

void UserInfoCtrl::fetchUserWorkgroup()
{
    const auto read = [](bool ok, const QVariantMap& data) {
        // The profile says why instead of "not set".
        State::instance()->setUserDefaultWorkgroupError(ok ? QString() : OutcomeNotice::reason(data));
        if (!ok)
            return;
        User::instance()->userDefaultWorkgroup = data.value(QStringLiteral("default_workgroup_id")).toString();
        emit State::instance()->userDefaultWorkgroupChange();
    };
    userService->findUserWorkgroup(User::whileLoginLasts("findUserWorkgroup", read));
}

void UserInfoCtrl::selectWorkgroup(const QString& workgroupId)
{
    setWorkgroupCurId(workgroupId);
    fetchWorkgroupInfo(workgroupId);
}

void UserInfoCtrl::fetchWorkgroupInfo(const QString& workgroupId)
{
    if (workgroupId.isEmpty())
        return;
    const auto read = [](UserInfoCtrl&, bool ok, const QVariantMap& data) {
        // A reply without a name (every failure among them) is no workgroup.
        if (!ok || data.value(QStringLiteral("name")).toString().isEmpty())
            return;
        const QString myId = User::instance()->userId;
        updateWorkgroupRecord(data.value(QStringLiteral("id")).toString(), [&](const QVariantMap& known) {
            return WorkgroupInfo::fromWorkgroupQuery(known, data, myId);
        });
    };
    userService->findWorkgroupInfo(workgroupId, whileAlive(read));
}

void UserInfoCtrl::updateDefaultWorkgroup(const QString& workgroupId)
{
    userService->updateDefaultWorkgroup(workgroupId,
                                        settingDone(
                                            [workgroupId] {
                                                User::instance()->userDefaultWorkgroup = workgroupId;
                                                emit State::instance()->userDefaultWorkgroupChange();
                                            },
                                            tr("设置默认工作组失败"),
                                            [](UserInfoCtrl& self) { self.fetchUserWorkgroup(); }));
}

void UserInfoCtrl::addWorkgroup(const QString& name)
{
    const User* user = User::instance();
    userService->addWorkgroup(
        name, user->userName, user->userId, whileAlive([](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
            if (!ok && NetworkFailure::outcomeUnknown(data)) {
                self.fetchBillEntities();
                return;
            }
            if (!ok)
                return;
            // A new workgroup is answered with its record; anything else created none.
            if (data.value(QStringLiteral("name")).toString().isEmpty()) {
                Account::sayRefused(tr("创建工作组失败"), kMain);
                return;
            }
            const QString key = data.value(QStringLiteral("id")).toString();
            const QString myId = User::instance()->userId;
            updateWorkgroupRecord(key, [&](const QVariantMap& known) {
                return WorkgroupInfo::fromCreation(known, data, myId);
            });
            // The first workgroup is shown; another one keeps the page where it is.
            const State* state = State::instance();
            if (state->workgroupCurId().isEmpty() || !state->workgroupInfo().contains(state->workgroupCurId()))
                setWorkgroupCurId(key);
            // The charge type and balance are the service's to say.
            self.fetchCreatedBilling(key);
        }));
}

void UserInfoCtrl::rmWorkgroup(const QString& workgroupId, const QString& name)
{
    confirm(tr("确认删除工作组「%1」吗？").arg(name), [workgroupId](UserInfoCtrl& self) {
        const QWeakPointer<UserInfoCtrl> weakSelf = self.sharedFromThis();
        const auto deleted = [weakSelf, workgroupId](bool ok, const QVariantMap& data) {
            if (!ok) {
                const QSharedPointer<UserInfoCtrl> self = weakSelf.toStrongRef();
                if (self && NetworkFailure::outcomeUnknown(data))
                    self->fetchBillEntities();
                return;
            }
            // The service answers whether it deleted anything; only a plain true removed it.
            if (!ServiceAnswer::confirmed(ok, data)) {
                const QString message = data.value(QStringLiteral("message")).toString();
                Hud::warning(tr("删除工作组失败"), message.isEmpty() ? tr("服务未删除该工作组，它仍然保留") : message,
                             kMain);
                return;
            }
            State* state = State::instance();
            QVariantMap info = state->workgroupInfo();
            info.remove(workgroupId);
            state->setWorkgroupInfo(info);
            // The page must not stay on a workgroup that is gone.
            const QSharedPointer<UserInfoCtrl> self = weakSelf.toStrongRef();
            if (self && state->workgroupCurId() == workgroupId)
                self->selectWorkgroup(WorkgroupInfo::firstWorkgroup(info));
        };
        self.userService->deleteWorkgroup(workgroupId, User::whileLoginLasts("deleteWorkgroup", deleted));
    });
}

ServiceCallback UserInfoCtrl::additionDone(const QString& workgroupId)
{
    return whileAlive([workgroupId](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
        const bool unknown = !ok && NetworkFailure::outcomeUnknown(data);
        if (ok || unknown)
            self.fetchWorkgroupInfo(workgroupId);
        if (ServiceAnswer::confirmed(ok, data))
            State::instance()->setRetcode(kAdditionDone);
        else
            failAddition(unknown ? OutcomeNotice::unknownMessage() : additionFailed(data));
    });
}

void UserInfoCtrl::removeAfterConfirm(const QString& question, const QString& workgroupId, const RemovalCall& send)
{
    confirm(question, [workgroupId, send](UserInfoCtrl& self) {
        send(*self.userService, self.whileAlive([workgroupId](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
            if (ServiceAnswer::refused(ok, data))
                Account::sayRefused(tr("移除失败"), kMain);
            if (ok || NetworkFailure::outcomeUnknown(data))
                self.fetchWorkgroupInfo(workgroupId);
        }));
    });
}

void UserInfoCtrl::addWorkgroupMem(const QString& workgroupId, const QString& userName)
{
    State::instance()->setRetcode(0);
    userService->isExistUserByName(
        userName, whileAlive([workgroupId, userName](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
            // Nothing was changed yet: the dialog may simply try again.
            if (!ok) {
                failAddition(additionFailed(data));
                return;
            }
            if (!ServiceAnswer::confirmed(ok, data)) {
                State::instance()->setRetcode(kNoSuchUser);
                Hud::warning(tr("该用户不存在"), QString(), kMain);
                return;
            }
            self.userService->addWorkgroupMembers(workgroupId, userName, self.additionDone(workgroupId));
        }));
}

void UserInfoCtrl::addWorkgroupIP(const QString& workgroupId, const QString& ip)
{
    State::instance()->setRetcode(0);
    userService->addWorkgroupIP(workgroupId, ip, additionDone(workgroupId));
}

void UserInfoCtrl::rmWorkgroupMem(const QString& workgroupId, const QString& userName)
{
    removeAfterConfirm(tr("确定移除用户「%1」吗？").arg(userName), workgroupId,
                       [workgroupId, userName](UserService& service, const ServiceCallback& done) {
                           service.deleteWorkgroupMembers(workgroupId, userName, done);
                       });
}

void UserInfoCtrl::rmWorkgroupIP(const QString& workgroupId, const QString& ip)
{
    removeAfterConfirm(tr("确定移除IP「%1」吗？").arg(ip), workgroupId,
                       [workgroupId, ip](UserService& service, const ServiceCallback& done) {
                           service.deleteWorkgroupIP(workgroupId, ip, done);
                       });
}

void UserInfoCtrl::updateWorkgroupAdmin(const QString& workgroupId, const QString& adminId, const QString& adminName)
{
    confirm(tr("确定转移管理员权限给用户「%1」吗？").arg(adminName), [=](UserInfoCtrl& self) {
        self.userService->updateWorkgroupAdminUser(
            workgroupId, adminName, self.whileAlive([=](UserInfoCtrl& self, bool ok, const QVariantMap& data) {
                if (!ok && NetworkFailure::outcomeUnknown(data)) {
                    self.fetchWorkgroupInfo(workgroupId);
                    return;
                }
                if (ServiceAnswer::refused(ok, data))
                    Account::sayRefused(tr("转移管理员失败"), kMain);
                if (!ServiceAnswer::confirmed(ok, data))
                    return;
                const QString myId = User::instance()->userId;
                updateWorkgroupRecord(workgroupId, [&](const QVariantMap& known) {
                    return WorkgroupInfo::withAdministrator(known, adminId, adminName, myId);
                });
            }));
    });
}
