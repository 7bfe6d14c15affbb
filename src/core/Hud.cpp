#include "core/Hud.h"

#include "core/State.h"
#include "core/User.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <mutex>
#include <utility>

static Hud* s_hud = nullptr;
static std::once_flag s_hudOnce;

namespace {

const Hud::Callback kNothing = [] {};

QString translated(const char* source)
{
    return QCoreApplication::translate("QObject", source);
}

} // namespace

Hud* Hud::instance()
{
    // Created once; after exit has destroyed it, stays null.
    std::call_once(s_hudOnce, [] { s_hud = new Hud; });
    return s_hud;
}

Hud::Hud(QObject* parent) : QObject(parent)
{
    State* state = State::instance();
    connect(state, &State::windowHudSureTap, this, &Hud::sureBtnTap);
    connect(state, &State::windowHudCancelTap, this, &Hud::cancelBtnTap);
    connect(state, &State::windowHudCloseTap, this, &Hud::closeTap);
}

Hud::~Hud()
{
    s_hud = nullptr;
}

int Hud::publish(const QString& type, const QString& title, const QString& message, const QString& sureBtnText,
                 const QString& cancelBtnText, const QString& window, bool lite, HudCallbacks answers,
                 bool outlivesWindow)
{
    if (!answers.onClose)
        answers.onClose = answers.onCancel;
    const int tag = ++lastTag;
    State::instance()->addWindowHud({
        {QStringLiteral("title"), title},
        {QStringLiteral("type"), type},
        {QStringLiteral("message"), message},
        {QStringLiteral("sureBtnText"), sureBtnText},
        {QStringLiteral("cancelBtnText"), cancelBtnText},
        {QStringLiteral("window"), window.isEmpty() ? QStringLiteral("main") : window},
        {QStringLiteral("tag"), tag},
        {QStringLiteral("lite"), lite},
        {QStringLiteral("outlivesWindow"), outlivesWindow},
    });
    callbacks.insert(tag, answers);
    return tag;
}

int Hud::show(const QString& type, const QString& title, const QString& message, const QString& sureBtnText,
              const QString& cancelBtnText, const Callback& onSure, const Callback& onCancel, const QString& window)
{
    return publish(type, title, message, sureBtnText, cancelBtnText, window, false, {onSure, onCancel, {}});
}

int Hud::showAsk(const QString& title, const QString& message, const QString& sureBtnText,
                 const QString& cancelBtnText, const Callback& onSure, const Callback& onCancel,
                 const QString& window)
{
    return show(QStringLiteral("ask"), title, message, sureBtnText, cancelBtnText, onSure, onCancel, window);
}

int Hud::askWithDefaults(const QString& title, const QString& message, const Callback& onSure,
                         const Callback& onCancel, const QString& window)
{
    return showAsk(title, message, translated(QT_TRANSLATE_NOOP("QObject", "确定")),
                   translated(QT_TRANSLATE_NOOP("QObject", "取消")), onSure, onCancel, window);
}

int Hud::showAlert(const QString& type, const QString& title, const QString& message, const Callback& onSure,
                   const QString& window)
{
    // Its × and Escape are a reading of it too: whoever waits for the answer is let go.
    return show(type, title, message, translated(QT_TRANSLATE_NOOP("QObject", "好的")), QString(), onSure, onSure,
                window);
}

int Hud::showInWindow(const QString& title, const QString& message, const QString& type, const Callback& onSure,
                      const QString& window)
{
    return publish(type, title, message, QString(), QString(), window, true, {onSure, kNothing, {}});
}

int Hud::askQuestion(const Question& question, const QString& window)
{
    const QString sure = question.sureBtnText.isEmpty() ? translated(QT_TRANSLATE_NOOP("QObject", "确定"))
                                                        : question.sureBtnText;
    const QString cancel = question.cancelBtnText.isEmpty() ? translated(QT_TRANSLATE_NOOP("QObject", "取消"))
                                                            : question.cancelBtnText;
    return instance()->publish(QStringLiteral("ask"), question.title, question.message, sure, cancel, window, false,
                               {question.onSure, question.onCancel, question.onClose}, question.outlivesWindow);
}

void Hud::withdraw(int tag)
{
    if (Hud* hud = instance()) {
        hud->callbacks.remove(tag);
        hud->accountQuestions.remove(tag);
    }
    State::instance()->removeWindowHud(tag);
}

int Hud::askAboutAccount(const QString& title, const QString& message, const Callback& onSure,
                         const QString& window, const Callback& onCancel)
{
    Hud* hud = instance();
    const int tag = hud->askWithDefaults(title, message, onSure, onCancel ? onCancel : kNothing, window);
    hud->accountQuestions.insert(tag);
    if (User* user = User::instance())
        connect(user, &User::loginEnded, hud, &Hud::withdrawAccountQuestions, Qt::UniqueConnection);
    return tag;
}

void Hud::withdrawAccountQuestions()
{
    const QSet<int> asked = std::exchange(accountQuestions, {});
    for (const int tag : asked)
        withdraw(tag);
}

int Hud::askStatic(const QString& title, const QString& message, const Callback& onSure,
                   const Callback& onCancel, const QString& window)
{
    return instance()->askWithDefaults(title, message, onSure, onCancel, window);
}

int Hud::ask(const QString& title, const QString& message, const QString& sureBtnText,
             const QString& cancelBtnText, const Callback& onSure, const Callback& onCancel, const QString& window)
{
    return instance()->showAsk(title, message, sureBtnText, cancelBtnText, onSure, onCancel, window);
}

int Hud::warning(const QString& title, const QString& message, const QString& window)
{
    return warningWithCallback(title, message, kNothing, window);
}

int Hud::warningWithCallback(const QString& title, const QString& message, const Callback& onSure,
                             const QString& window)
{
    return instance()->showAlert(QStringLiteral("warning"), title, message, onSure, window);
}

int Hud::info(const QString& title, const QString& message, const QString& window)
{
    return infoWithCallback(title, message, kNothing, window);
}

int Hud::infoWithCallback(const QString& title, const QString& message, const Callback& onSure,
                          const QString& window)
{
    return instance()->showAlert(QStringLiteral("info"), title, message, onSure, window);
}

int Hud::infoWithButton(const QString& title, const QString& message, const QString& sureBtnText,
                        const Callback& onSure, const QString& window)
{
    return instance()->show(QStringLiteral("info"), title, message, sureBtnText, QString(), onSure, kNothing,
                            window);
}

int Hud::infoInWindow(const QString& title, const QString& message, const Callback& onSure, const QString& window)
{
    return instance()->showInWindow(title, message, QStringLiteral("info"), onSure, window);
}

int Hud::warningInWindow(const QString& title, const QString& message, const Callback& onSure,
                         const QString& window)
{
    return instance()->showInWindow(title, message, QStringLiteral("warning"), onSure, window);
}

int Hud::error(const QString& title, const QString& message, const Callback& onSure, const QString& window)
{
    return instance()->showInWindow(title, message, QStringLiteral("error"), onSure, window);
}

void Hud::sureBtnTap(int tag)
{
    answer(tag, &HudCallbacks::onSure);
}

void Hud::cancelBtnTap(int tag)
{
    answer(tag, &HudCallbacks::onCancel);
}

void Hud::closeTap(int tag)
{
    answer(tag, &HudCallbacks::onClose);
}

void Hud::answer(int tag, Callback HudCallbacks::*which)
{
    accountQuestions.remove(tag);
    // Taken out before it runs: an answer arriving again meanwhile finds nothing to run.
    if (callbacks.contains(tag)) {
        const Callback run = callbacks.take(tag).*which;
        if (run)
            run();
    }
    State::instance()->removeWindowHud(tag);
}
