#include "account/AccountAnswers.h"

#include "core/Hud.h"

#include <QCoreApplication>

namespace Account {

bool refused(bool ok, const QVariantMap& data)
{
    const QVariant value = data.value(QStringLiteral("value"));
    return ok && value.userType() == QMetaType::Bool && !value.toBool();
}

void sayRefused(const QString& title, const QString& window)
{
    Hud::warning(title, QCoreApplication::translate("Account", "服务没有接受这项更改，原来的设置不变"), window);
}

QString address(const QString& typed)
{
    return typed.trimmed();
}

} // namespace Account
