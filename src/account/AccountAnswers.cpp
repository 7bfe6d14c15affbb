#include "account/AccountAnswers.h"

#include "core/Hud.h"

#include <QCoreApplication>

namespace Account {

void sayRefused(const QString& title, const QString& window)
{
    Hud::warning(title, QCoreApplication::translate("Account", "服务没有接受这项更改，原来的设置不变"), window);
}

QString address(const QString& typed)
{
    return typed.trimmed();
}

} // namespace Account
