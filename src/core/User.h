#pragma once

#include "core/WeakOwner.h"

#include <QObject>
#include <QString>

#include <utility>

// Who is signed in, with what session, from which device. The account controllers and the
// backend write the fields directly; State reads them live and emits its own change signals.
class User : public QObject
{
    Q_OBJECT
public:
    static User* instance(); // created on first call; null once destroyed at exit
    ~User() override;

    QString deviceId();             // "desktop-" + 32 hex digits, created once and kept
    bool loadAutoLogin();           // restores a remembered login whose check code matches
    void saveAutoLogin(bool enable); // writes or forgets the remembered login
    void setSessionKey(const QString& newSession);
    void setLogo(const QString& logo);
    void clear();                   // signs the user out; device id, login type and record stay
    bool isLoggedOut() const;

    // The login a request was sent for. A reply is applied only while that login is still on:
    // another user may have signed in, or the same one again, meanwhile. A renewed session is
    // the same login. A call sent with nobody signed in carried no session, so its answer holds no
    // account's data: whileLoginLasts lets it through to whoever is signed in when it comes, while
    // isStill stays strict for what must never cross a login (a renewed session).
    struct Signature
    {
        QString userId;
        quint64 login = 0;
    };
    Signature signature() const;
    bool isStill(const Signature& sent) const;
    // What an answer for an ended login does unless told: nothing.
    struct IgnoreAnswer
    {
        template <class... Args>
        void operator()(Args&&...) const
        {
        }
    };
    // An answer's handler bound to the login on now: fn(args...) while that login lasts; once it
    // has ended the answer changes nothing of the next login, ended(args...) runs instead and the
    // log says "<what>: reply for an earlier login dropped". With nobody signed in now, fn always
    // runs.
    template <class Fn, class Ended = IgnoreAnswer>
    static auto whileLoginLasts(const char* what, Fn fn, Ended ended = {});
    // The same for a handler of owner: fn(owner, args...), and only while owner also lives.
    template <class Owner, class Fn>
    static auto whileLoginLasts(const char* what, QWeakPointer<Owner> owner, Fn fn)
    {
        return whileLoginLasts(what, WeakOwner::ifAlive(std::move(owner), std::move(fn)));
    }
    // Only a web picture may be shown as the avatar: the entry is not covered by the record's
    // check code, and a local path or inline data must never be read.
    static bool isWebPicture(const QString& url);

    QString userName;
    QString userLogo;
    QString userEmail;
    QString userApiToken;
    QString userApiTokenId;
    QString userId;
    QString clientKey; // the device id
    QString session;
    double userBalance = -1.0; // -1.0 until known
    bool profileLoaded = false;
    QString userChargeType;
    int userDiscount = 0;
    int userCost = 0;
    int userPrePayLimit = 0;
    int userPostPayLimit = 0;
    QString userDefaultWorkgroup;
    int userLoginType = 0; // 0 password, 1 Zolomi, 2 kx
    bool isUserAutoLogin = false;
    bool userSessionUpdating = false;

signals:
    void sessionUpdateFinished();
    // The login on until now has ended: signed out, expired, or another begins.
    void loginEnded();

private:
    explicit User(QObject* parent = nullptr);
    static bool stillOn(const Signature& sent, const char* what);
    void endLogin();

    // Counts the logins begun and ended here: every clear() and every restored record.
    quint64 m_login = 0;
};

template <class Fn, class Ended>
auto User::whileLoginLasts(const char* what, Fn fn, Ended ended)
{
    const User* user = instance();
    const Signature sentFor = user ? user->signature() : Signature();
    return [sentFor, what, fn = std::move(fn), ended = std::move(ended)](auto&&... args) {
        if (stillOn(sentFor, what))
            fn(std::forward<decltype(args)>(args)...);
        else
            ended(std::forward<decltype(args)>(args)...);
    };
}
