#pragma once

#include "core/HudCallbacks.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// Message boxes, questions and toasts: each is published to State's windowHud as a request map
// and answered from QML through State's windowHudSureTap / windowHudCancelTap / windowHudCloseTap.
class Hud : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    static Hud* instance();
    ~Hud() override;

    // Every operation returns the tag of the hud it shows. An empty window name means "main".
    int show(const QString& type, const QString& title, const QString& message, const QString& sureBtnText,
             const QString& cancelBtnText, const Callback& onSure, const Callback& onCancel, const QString& window);
    int showAsk(const QString& title, const QString& message, const QString& sureBtnText,
                const QString& cancelBtnText, const Callback& onSure, const Callback& onCancel,
                const QString& window);
    int askWithDefaults(const QString& title, const QString& message, const Callback& onSure,
                        const Callback& onCancel, const QString& window);
    // One button; onSure runs however the alert is closed.
    int showAlert(const QString& type, const QString& title, const QString& message, const Callback& onSure,
                  const QString& window);
    // A toast: no buttons, only the sure callback.
    int showInWindow(const QString& title, const QString& message, const QString& type, const Callback& onSure,
                     const QString& window);

    // A question that says what closing it unanswered means (onClose; onCancel when unset), for one
    // whose cancel button is a choice of its own. One that outlives its window is shown again by the
    // next window of that name until answered.
    struct Question
    {
        QString title;
        QString message;
        QString sureBtnText; // "确定" when empty
        QString cancelBtnText; // "取消" when empty
        Callback onSure;
        Callback onCancel;
        Callback onClose;
        bool outlivesWindow = false;
    };
    static int askQuestion(const Question& question, const QString& window);
    // Takes a hud back unanswered: its callbacks are dropped and its window closes it.
    static void withdraw(int tag);
    // A question about the signed-in account's data, with "确定" and "取消" (onCancel, or nothing): it
    // goes with the login it was asked in, withdrawn unanswered when that login ends, so the next
    // account never sees it.
    static int askAboutAccount(const QString& title, const QString& message, const Callback& onSure,
                               const QString& window, const Callback& onCancel = {});

    static int askStatic(const QString& title, const QString& message, const Callback& onSure,
                         const Callback& onCancel, const QString& window = QString());
    static int ask(const QString& title, const QString& message, const QString& sureBtnText,
                   const QString& cancelBtnText, const Callback& onSure, const Callback& onCancel,
                   const QString& window = QString());
    static int warning(const QString& title, const QString& message, const QString& window = QString());
    static int warningWithCallback(const QString& title, const QString& message, const Callback& onSure,
                                   const QString& window = QString());
    static int info(const QString& title, const QString& message, const QString& window = QString());
    static int infoWithCallback(const QString& title, const QString& message, const Callback& onSure,
                                const QString& window = QString());
    static int infoWithButton(const QString& title, const QString& message, const QString& sureBtnText,
                              const Callback& onSure, const QString& window = QString());
    static int infoInWindow(const QString& title, const QString& message, const Callback& onSure,
                            const QString& window = QString());
    static int warningInWindow(const QString& title, const QString& message, const Callback& onSure,
                               const QString& window = QString());
    static int error(const QString& title, const QString& message, const Callback& onSure,
                     const QString& window = QString());

public slots:
    void sureBtnTap(int tag);
    void cancelBtnTap(int tag);
    void closeTap(int tag);

private:
    explicit Hud(QObject* parent = nullptr);

    int publish(const QString& type, const QString& title, const QString& message, const QString& sureBtnText,
                const QString& cancelBtnText, const QString& window, bool lite, HudCallbacks answers,
                bool outlivesWindow = false);
    void answer(int tag, Callback HudCallbacks::*which);
    void withdrawAccountQuestions();

    int lastTag = 0;
    QMap<int, HudCallbacks> callbacks;
    QSet<int> accountQuestions; // still unanswered
};
