#include "account/UserLoginCtrl.h"

#include "account/AccountAnswers.h"
#include "account/UserInfoCtrl.h"
#include "account/UserService.h"
#include "core/Dispatch.h"
#include "core/Hud.h"
#include "core/Log.h"
#include "core/OutcomeNotice.h"
#include "core/State.h"
#include "core/User.h"
#include "core/Util.h"
#include "network/NetworkFailure.h"
#include "network/ServiceAnswer.h"
#include "shell/GlobalCtrl.h"
#include "texttrans/TextTransStorage.h"

#include <QHash>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const QString kMain = QStringLiteral("main");
const QString kLogin = QStringLiteral("login");

void setShowLoginWindow(bool show)
{
    State::instance()->setShowLoginWindow(show);
}

// The first empty field names what is missing, in the form's own window.
bool allFilled(const QList<QPair<QString, QString>>& fields)
{
    for (const auto& field : fields) {
        if (field.first.isEmpty()) {
            Hud::info(field.second, QString(), kLogin);
            return false;
        }
    }
    return true;
}

// The tags of the dialogs still open: one login failure per window and one question about a
// link, however many arrive.
QHash<QString, int> s_failureShown;
int s_linkQuestion = 0;

// Links handed over while a login was on its way, oldest first; each is used once the login
// before it has ended.
QStringList s_waitingLinks;
QMetaObject::Connection s_linkWait;

// Counts the logins begun: an answer to any but the last was overtaken. The remembered login's
// check holds the one it took.
quint64 s_loginTicket = 0;
quint64 s_autoLoginTicket = 0;

bool isHudOpen(int tag)
{
    if (tag == 0)
        return false;
    for (const QVariant& hud : State::instance()->windowHud()) {
        if (hud.toMap().value(QStringLiteral("tag")).toInt() == tag)
            return true;
    }
    return false;
}

void sayLoginFailed(const QString& message, const QString& wanted)
{
    // A link logs in from the main window: the login window may not be there to say it.
    const QString window = wanted == kLogin && !State::instance()->showLoginWindow() ? kMain : wanted;
    if (isHudOpen(s_failureShown.value(window)))
        return;
    s_failureShown.insert(window, Hud::warning(UserLoginCtrl::tr("登录失败"), message, window));
}

// The transport's own code for a call that outlived its deadline.
constexpr int kTimedOut = -100;

// Whether the call may have done its work with no answer saying so; a body cut after a success
// status says no more than a lost answer does.
bool answerLost(const QVariantMap& failure)
{
    return NetworkFailure::outcomeUnknown(failure);
}

QString unreadable()
{
    return UserLoginCtrl::tr("服务器的回复无法识别，请稍后重试");
}

// Why a call failed, in words: the transport's failure, the server's own message, or a reply
// that could not be read.
QString failureReason(const QVariantMap& failure)
{
    if (NetworkFailure::fromTransport(failure)) {
        const int code = failure.value(QStringLiteral("errorCode")).toInt();
        const int status = failure.value(QStringLiteral("httpStatus")).toInt();
        if (code == NetworkFailure::UnreadableAnswer)
            return unreadable();
        // A gateway's status is no broken connection.
        if (code != kTimedOut && status < 300 && answerLost(failure))
            return UserLoginCtrl::tr("连接中断，没有收到服务器的完整答复");
        // Only the transport's words: each caller says itself what an unknown outcome means.
        const QString what = NetworkFailure::text(code);
        return status > 0 ? UserLoginCtrl::tr("%1（HTTP %2）").arg(what).arg(status) : what;
    }
    const QString message = failure.value(QStringLiteral("message")).toString();
    if (!message.isEmpty())
        return message;
    if (failure.contains(QStringLiteral("status")))
        return UserLoginCtrl::tr("服务器未能完成请求，请稍后重试");
    return unreadable();
}

// A new account is answered with its record, a reset with a plain true; any other answer made
// nothing.
bool submitted(int pending, bool ok, const QVariantMap& data)
{
    if (pending == UserLoginCtrl::Registering && ServiceAnswer::madeRecord(ok, data))
        return true;
    return ServiceAnswer::confirmed(ok, data);
}

// A scheme text carries its one-time code as "token"; one without is said to be broken.
bool hasLoginToken(const QVariantMap& query)
{
    if (!query.value(QStringLiteral("token")).toString().isEmpty())
        return true;
    sayLoginFailed(UserLoginCtrl::tr("登录链接无效"), kMain);
    return false;
}

// The controllers that show only the signed-in account's data; their pages close with the
// session, and their calls still on the way die with them.
constexpr int kAccountControllers[] = {Dispatch::Ctrl_UserInfo, Dispatch::Ctrl_Term, Dispatch::Ctrl_TermSent,
                                       Dispatch::Ctrl_FileTrans};

// What a signed-out client shows of an account: nothing, and no answer for it fills a view again.
void forgetAccount()
{
    User* user = User::instance();
    State* state = State::instance();
    user->saveAutoLogin(false);
    user->clear();
    state->forgetAccountData();
    if (Dispatch* dispatch = Dispatch::instance()) {
        for (const int id : kAccountControllers)
            dispatch->releaseController(id);
    }
    emit state->isUserAutoLoginChange();
    state->setLoginCurPage(kLogin);
    state->notifyUserInfo();
    emit state->userBalanceChange();
    emit state->userChargeTypeChange();
    emit state->userDefaultWorkgroupChange();
    emit state->userLoginedChange();
    GlobalCtrl::instance()->stopSessionTimer();
    TextTransStorage::clear();
}

// Tells the service, then ends the session here at once: a service out of reach is no reason to
// stay signed in on what may be a shared computer. afterCall runs once the call has ended, however.
// The user chose to leave: what was typed and translated goes too, which an expiry keeps.
void endSession(UserService& service, const std::function<void()>& afterCall = {})
{
    const User* user = User::instance();
    service.logout(user->userId, user->clientKey, user->session, [afterCall](bool ok, const QVariantMap&) {
        if (!ok)
            log(QStringLiteral("logout: the service did not confirm it; signed out here all the same"));
        if (afterCall)
            afterCall();
    });
    forgetAccount();
    State::instance()->dropTranslations();
}

} // namespace

UserLoginCtrl::UserLoginCtrl(QObject* parent)
    : QObject(parent), userService(new UserService), userInfoCtrl(new UserInfoCtrl)
{
}

UserLoginCtrl::~UserLoginCtrl() = default;

void UserLoginCtrl::init()
{
    // The password page creates this controller for a signed-in user, whose session must
    // still be renewed; only a login to come restarts the timer.
    if (User::instance()->isLoggedOut())
        GlobalCtrl::instance()->stopSessionTimer();
    State* state = State::instance();
    const QString pending = state->loginSchemeQuery;
    state->loginSchemeQuery.clear();
    if (!pending.isEmpty() && mayUseLink(pending))
        loginWithScheme(pending);
}

void UserLoginCtrl::handOverLoginScheme(const QString& text)
{
    if (mayUseLink(text))
        loginWithLink(text);
}

void UserLoginCtrl::loginWithLink(const QString& text)
{
    Dispatch* dispatch = Dispatch::instance();
    dispatch->initController(Dispatch::Ctrl_UserLogin);
    const auto self = qSharedPointerObjectCast<UserLoginCtrl>(dispatch->controller(Dispatch::Ctrl_UserLogin));
    if (self)
        self->loginWithScheme(text);
}

// Any page or program can open a link: it never takes the place of a signed-in account unless
// the user says so.
bool UserLoginCtrl::mayUseLink(const QString& text)
{
    if (!hasLoginToken(parseUrlQuery(text)))
        return false;
    // A remembered login the service has not confirmed gives way (loginWithScheme); one the user
    // sent is waited for.
    if (State::instance()->userLoginStatus() == 1 && s_loginTicket != s_autoLoginTicket) {
        waitForPendingLogin(text);
        return false;
    }
    const User* user = User::instance();
    if (user->isLoggedOut())
        return true;
    if (isHudOpen(s_linkQuestion))
        return false;
    log(QStringLiteral("login link: asking before leaving the signed-in account"));
    GlobalCtrl::instance()->raiseWindow(kMain);
    // The link's account is known only once its code is used.
    s_linkQuestion = Hud::askStatic(
        tr("退出当前账号？"),
        tr("一个登录链接要登录另一个账号。确定后将退出当前账号「%1」，再用该链接登录。").arg(user->userName),
        [text] {
            s_linkQuestion = 0;
            switchAccount(text);
        },
        [] { s_linkQuestion = 0; }, kMain);
    return false;
}

// Two logins at once would leave one session signed in here and the other live at the service:
// the link is used as if it came after the login on its way, asked about if that one signs in.
void UserLoginCtrl::waitForPendingLogin(const QString& text)
{
    log(QStringLiteral("login link: waits for the login on its way"));
    s_waitingLinks.append(text);
    if (s_linkWait)
        return;
    State* state = State::instance();
    s_linkWait = connect(state, &State::userLoginStatusChange, state, [] {
        if (State::instance()->userLoginStatus() == 1)
            return;
        QObject::disconnect(s_linkWait);
        // After the step that ended the login has run to its end.
        QTimer::singleShot(0, State::instance(), [] {
            const QStringList links = std::exchange(s_waitingLinks, {});
            for (const QString& link : links)
                handOverLoginScheme(link);
        });
    });
}

// The whole logout first, so nothing of the old account is left under the new name.
void UserLoginCtrl::switchAccount(const QString& text)
{
    if (User::instance()->isLoggedOut()) {
        handOverLoginScheme(text);
        return;
    }
    // The link's login follows the logout's answer, so the service ends one session before the next.
    // The user may have signed in again meanwhile: the link is then asked about anew.
    UserService service;
    endSession(service, [text] { handOverLoginScheme(text); });
}

void UserLoginCtrl::handOverWebLogin(const QString& address)
{
    const QVariantMap query = parseUrlQuery(address);
    const QString code = query.value(QStringLiteral("code")).toString();
    if (code.isEmpty())
        return;
    QString type = query.value(query.contains(QStringLiteral("type")) ? QStringLiteral("type") : QStringLiteral("login_type"))
                       .toString();
    if (type == QLatin1String("zl"))
        type = QStringLiteral("zolomi");
    const QString autoLogin = query.value(QStringLiteral("auto")).toString();
    Dispatch* dispatch = Dispatch::instance();
    dispatch->initController(Dispatch::Ctrl_UserLogin);
    if (const auto self = qSharedPointerObjectCast<UserLoginCtrl>(dispatch->controller(Dispatch::Ctrl_UserLogin)))
        self->loginWithCode(code, type, autoLogin == QLatin1String("1") || autoLogin == QLatin1String("true"));
}

void UserLoginCtrl::loginWithScheme(const QString& text)
{
    // A remembered login the service has not confirmed yet gives way, its record kept; a confirmed
    // one is ended at the service too.
    if (!User::instance()->isLoggedOut())
        endSession(*userService);
    else if (!User::instance()->session.isEmpty())
        leaveUnconfirmedLogin();
    const QVariantMap query = parseUrlQuery(text);
    const bool autoLogin = query.value(QStringLiteral("auto")).toString() == QLatin1String("1");
    GlobalCtrl::instance()->raiseWindow(kMain);
    loginWithCode(query.value(QStringLiteral("token")).toString(), query.value(QStringLiteral("type")).toString(),
                  autoLogin);
}

// ---- Logins ------------------------------------------------------------------------------

void UserLoginCtrl::login(const QString& typedName, const QString& password, bool autoLogin)
{
    State* state = State::instance();
    // Each try counts against the account: a second submit while one is pending sends nothing.
    if (state->userLoginStatus() == 1)
        return;
    state->setUserLoginStatus(1);
    const QString nameOrEmail = Account::address(typedName);
    const QWeakPointer<UserLoginCtrl> weakSelf = sharedFromThis();
    const quint64 ticket = ++s_loginTicket;
    userService->userLogin(nameOrEmail, password, autoLogin,
                           [weakSelf, nameOrEmail, autoLogin, ticket](bool ok, const QVariantMap& data) {
                               if (!wasOvertaken(ticket, ok, data))
                                   onLoginReply(weakSelf.toStrongRef(), nameOrEmail, autoLogin, ok, data);
                           });
}

// A login another one overtook signs nobody in; a session it opened is ended at the service.
bool UserLoginCtrl::wasOvertaken(quint64 ticket, bool ok, const QVariantMap& data)
{
    if (ticket == s_loginTicket)
        return false;
    log(QStringLiteral("login: an answer overtaken by a later login dropped"));
    const QString session = data.value(QStringLiteral("session")).toString();
    if (ok && !session.isEmpty()) {
        UserService service;
        service.logout(data.value(QStringLiteral("user_id")).toString(), User::instance()->deviceId(), session,
                       [](bool, const QVariantMap&) {});
    }
    return true;
}

void UserLoginCtrl::onLoginReply(const QSharedPointer<UserLoginCtrl>& self, const QString& nameOrEmail,
                                 bool autoLogin, bool ok, const QVariantMap& data)
{
    if (!ok) {
        loginFailed(data);
        return;
    }
    if (!isWholeLogin(data))
        return;
    User* user = User::instance();
    user->clear();
    user->userName = nameOrEmail;
    user->userLoginType = 0;
    user->userId = data.value(QStringLiteral("user_id")).toString();
    user->session = data.value(QStringLiteral("session")).toString();
    completeLogin(self, autoLogin, false);
}

// The user's latest wish: a login on its way is overtaken.
void UserLoginCtrl::loginWithCode(const QString& code, const QString& type, bool autoLogin)
{
    State::instance()->setUserLoginStatus(1);
    const QWeakPointer<UserLoginCtrl> weakSelf = sharedFromThis();
    const quint64 ticket = ++s_loginTicket;
    userService->userLoginWithCode(code, type, autoLogin,
                                   [weakSelf, type, autoLogin, ticket](bool ok, const QVariantMap& data) {
                                       if (!wasOvertaken(ticket, ok, data))
                                           onCodeLoginReply(weakSelf.toStrongRef(), type, autoLogin, ok, data);
                                   });
}

void UserLoginCtrl::onCodeLoginReply(const QSharedPointer<UserLoginCtrl>& self, const QString& type, bool autoLogin,
                                     bool ok, const QVariantMap& data)
{
    if (!ok) {
        loginFailed(data);
        return;
    }
    if (!isWholeLogin(data))
        return;
    User* user = User::instance();
    user->clear();
    user->userName = data.value(QStringLiteral("user_name")).toString();
    user->userId = data.value(QStringLiteral("user_id")).toString();
    user->session = data.value(QStringLiteral("session")).toString();
    if (type == QLatin1String("zolomi"))
        user->userLoginType = 1;
    else if (type == QLatin1String("kx"))
        user->userLoginType = 2;
    completeLogin(self, autoLogin, true);
}

void UserLoginCtrl::loginFailed(const QVariantMap& data)
{
    State::instance()->setUserLoginStatus(0);
    sayLoginFailed(failureReason(data), kLogin);
}

// A reply that says success but names no user or no session signs nobody in.
bool UserLoginCtrl::isWholeLogin(const QVariantMap& data)
{
    if (!data.value(QStringLiteral("user_id")).toString().isEmpty()
        && !data.value(QStringLiteral("session")).toString().isEmpty())
        return true;
    State::instance()->setUserLoginStatus(0);
    sayLoginFailed(tr("服务的回复缺少账号或会话"), kLogin);
    return false;
}

// The profile, then the remembered login and the shell: a login without its profile leaves
// nothing behind. Without the controller a private profile reader does the fetch, so a reply that
// outlived the login window still ends the login.
void UserLoginCtrl::completeLogin(const QSharedPointer<UserLoginCtrl>& self, bool autoLogin, bool codeLogin)
{
    const QSharedPointer<UserInfoCtrl> reader = self ? self->userInfoCtrl : QSharedPointer<UserInfoCtrl>::create();
    const auto onProfile = [autoLogin, codeLogin](bool ok, int code, const QVariantMap& failure) {
        // Whoever took this login's place has ended it.
        if (code == UserInfoCtrl::OtherLogin)
            return;
        User* user = User::instance();
        if (!ok || !user->profileLoaded) {
            abandonLogin(failure);
            return;
        }
        user->saveAutoLogin(autoLogin);
        // The picture came before the record it is kept with.
        user->setLogo(user->userLogo);
        emit State::instance()->isUserAutoLoginChange();
        finishLogin(codeLogin);
    };
    // Said by the login itself, where the user is looking.
    reader->fetchUserInfo(onProfile, QString());
}

void UserLoginCtrl::abandonLogin(const QVariantMap& failure)
{
    User::instance()->clear();
    State* state = State::instance();
    state->setUserLoginStatus(0);
    state->notifyUserInfo();
    emit state->userLoginedChange();
    sayLoginFailed(tr("无法读取账号资料：%1").arg(failureReason(failure)), kLogin);
}

void UserLoginCtrl::finishLogin(bool codeLogin)
{
    State* state = State::instance();
    state->setUserLoginStatus(0);
    if (codeLogin)
        state->setRetcode(0);
    setShowLoginWindow(false);
    if (!User::instance()->session.isEmpty()) {
        GlobalCtrl* shell = GlobalCtrl::instance();
        shell->init();
        shell->startSessionTimer();
        state->setLoginCurPage(kLogin);
    }
    emit state->userLoginedChange();
}

void UserLoginCtrl::logout()
{
    endSession(*userService);
}

void UserLoginCtrl::endExpiredSession()
{
    signOutExpired(User::instance()->userName);
}

// The password form comes next, with the name of a password login filled in.
void UserLoginCtrl::signOutExpired(const QString& userName)
{
    State* state = State::instance();
    if (User::instance()->userLoginType == 0)
        state->setLoginName(userName);
    state->setUserLoginStatus(0);
    forgetAccount();
    Hud::warning(tr("登录态过期，请重新登录"), QString(), kLogin);
}

// ---- Automatic login ---------------------------------------------------------------------

void UserLoginCtrl::autoLoginIfNeeded(bool releaseWhenDone)
{
    User* user = User::instance();
    State* state = State::instance();
    // A link given at start is already logging in: the user chose it over the remembered login.
    if (state->userLoginStatus() == 1)
        return;
    const bool loaded = user->loadAutoLogin();
    emit state->isUserAutoLoginChange();
    if (!loaded)
        return;
    GlobalCtrl::instance()->raiseWindow(kLogin);
    emit state->userLoginedChange();
    emit state->userNameChange();
    state->setUserLoginStatus(1);
    s_autoLoginTicket = ++s_loginTicket;
    // Kept apart: an expired session clears User before the fetch reports.
    const QString userName = user->userName;
    const QWeakPointer<UserLoginCtrl> weakSelf = sharedFromThis();
    // Its failures are said in the login window, which shows this try.
    userInfoCtrl->fetchUserInfo(
        [weakSelf, releaseWhenDone, userName](bool ok, int code, const QVariantMap& failure) {
            // Whoever took this login's place has ended it.
            if (code != UserInfoCtrl::OtherLogin)
                onAutoLoginFetched(weakSelf.toStrongRef(), releaseWhenDone, userName, ok, failure);
        },
        kLogin);
}

void UserLoginCtrl::onAutoLoginFetched(const QSharedPointer<UserLoginCtrl>& self, bool releaseWhenDone,
                                       const QString& userName, bool ok, const QVariantMap& failure)
{
    User* user = User::instance();
    State* state = State::instance();
    // Only the service's own "Session-Out" ends the session; any other refusal (a frozen account)
    // is said in its words and leaves the remembered login for a retry.
    const bool expired = !ok && failure.value(QStringLiteral("status")).toInt() == 401
        && failure.value(QStringLiteral("error")).toString() == QLatin1String("Session-Out");
    if (ok && user->profileLoaded) {
        state->setUserLoginStatus(0);
        state->setRetcode(0);
        emit state->userLoginTypeChange();
        setShowLoginWindow(false);
        if (!user->session.isEmpty()) {
            GlobalCtrl* shell = GlobalCtrl::instance();
            shell->init();
            shell->startSessionTimer();
            state->setLoginCurPage(kLogin);
            if (self)
                self->userService->updateUserSession(
                    [](bool, const QVariantMap&) { emit State::instance()->userLoginedChange(); });
            else
                emit state->userLoginedChange();
        }
    } else if (expired) {
        // The request layer tells of no session that never counted as signed in: said here.
        signOutExpired(userName);
    } else {
        state->setAutoLoginFailure(failureReason(failure));
        user->userLogo.clear();
        emit state->userLogoChange();
        state->setUserLoginStatus(-1);
    }
    // `self` keeps the controller alive until this callback has returned.
    Dispatch* dispatch = Dispatch::instance();
    if (releaseWhenDone && self && !state->showLoginWindow() && dispatch
        && dispatch->controller(Dispatch::Ctrl_UserLogin) == self)
        dispatch->releaseController(Dispatch::Ctrl_UserLogin);
}

// Nothing the service has not confirmed stays signed in; the remembered login is kept for the
// next start.
void UserLoginCtrl::cancelAutoLogin()
{
    leaveUnconfirmedLogin();
}

void UserLoginCtrl::leaveUnconfirmedLogin()
{
    User* user = User::instance();
    State* state = State::instance();
    user->clear();
    user->isUserAutoLogin = false;
    state->setUserLoginStatus(0);
    emit state->isUserAutoLoginChange();
    state->notifyUserInfo();
    emit state->userLoginedChange();
}

// ---- Registration and passwords ----------------------------------------------------------

// A form's request goes once: while it is unanswered the form's next submit sends nothing, and
// "retcode" says `pending`.
bool UserLoginCtrl::beginSubmit(int pending)
{
    if (m_submitting.contains(pending))
        return false;
    m_submitting.insert(pending);
    State::instance()->setRetcode(pending);
    return true;
}

// The answer frees the form before handing on; `done` on success, else "retcode" leaves `pending`
// for 0 unless something else moved it meanwhile. A refusal is said under refusedTitle.
ServiceCallback UserLoginCtrl::endSubmit(int pending, int done, const QString& refusedTitle)
{
    const QWeakPointer<UserLoginCtrl> weakSelf = sharedFromThis();
    return [weakSelf, pending, done, refusedTitle](bool ok, const QVariantMap& data) {
        if (const auto self = weakSelf.toStrongRef())
            self->m_submitting.remove(pending);
        State* state = State::instance();
        if (submitted(pending, ok, data)) {
            state->setRetcode(done);
            return;
        }
        if (ok)
            Account::sayRefused(refusedTitle, kLogin);
        if (state->retcode() == pending)
            state->setRetcode(0);
    };
}

void UserLoginCtrl::addRegisterUser(const QString& name, const QString& typedEmail, const QString& verifyCode,
                                    const QString& password)
{
    const QString email = Account::address(typedEmail);
    if (!allFilled({{name, tr("请输入用户名")},
                    {email, tr("请输入邮箱")},
                    {verifyCode, tr("请输入验证码")},
                    {password, tr("请输入密码")}})
        || !beginSubmit(Registering))
        return;
    userService->addRegisterUser(name, email, verifyCode, password, endSubmit(Registering, 300, tr("注册失败")));
}

void UserLoginCtrl::resetPasswdByCode(const QString& typedName, const QString& verifyCode,
                                      const QString& password, const QString& confirm)
{
    const QString nameOrEmail = Account::address(typedName);
    if (!allFilled({{nameOrEmail, tr("请输入用户名/邮箱")}, {verifyCode, tr("请输入验证码")}, {password, tr("请输入密码")}}))
        return;
    if (password != confirm) {
        Hud::info(tr("两次密码不一致，请重新输入"), QString(), kLogin);
        return;
    }
    if (!beginSubmit(Resetting))
        return;
    userService->updatePasswdByCode(nameOrEmail, password, verifyCode, endSubmit(Resetting, 100, tr("重置密码失败")));
}

void UserLoginCtrl::updatePasswd(const QString& oldPassword, const QString& newPassword)
{
    if (!beginSubmit(ChangingPassword))
        return;
    const QWeakPointer<UserLoginCtrl> weakSelf = sharedFromThis();
    userService->updatePasswd(User::instance()->userId, oldPassword, newPassword,
                              [weakSelf](bool ok, const QVariantMap& data) {
                                  if (const auto self = weakSelf.toStrongRef())
                                      self->m_submitting.remove(ChangingPassword);
                                  onPasswdChanged(ok, data);
                              });
}

void UserLoginCtrl::onPasswdChanged(bool ok, const QVariantMap& data)
{
    State* state = State::instance();
    if (ServiceAnswer::confirmed(ok, data)) {
        state->setRetcode(200);
        return;
    }
    // Nothing tells whether the service made the change, and no call reads it back: say so, and
    // leave the next step to the user.
    if (answerLost(data))
        Hud::warning(tr("无法确认密码是否已修改"),
                     tr("%1。新密码可能已经生效：下次登录时请先试新密码，不行再用原密码。").arg(failureReason(data)),
                     kMain);
    else
        Hud::info(tr("密码修改失败"), ok ? QString() : failureReason(data), kMain);
    state->setRetcode(0);
}

// A mailed code moves "retcode" on to `done`, or back to 0 when it could not be sent.
static ServiceCallback codeResult(int done)
{
    return [done](bool ok, const QVariantMap& data) {
        const bool sent = ServiceAnswer::confirmed(ok, data);
        if (ok && !sent)
            Hud::warning(UserLoginCtrl::tr("验证码发送失败"), OutcomeNotice::reason(data), kLogin);
        State::instance()->setRetcode(sent ? done : 0);
    };
}

void UserLoginCtrl::sendAddUserVerifyCode(const QString& email)
{
    State::instance()->setRetcode(101);
    userService->sendAddUserVerifyCode(Account::address(email), codeResult(110));
}

void UserLoginCtrl::sendAddBindEmailCode(const QString& email)
{
    State::instance()->setRetcode(301);
    userService->addEmailVerifyCode(Account::address(email), false, codeResult(310));
}
