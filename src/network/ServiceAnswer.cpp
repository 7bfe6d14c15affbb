#include "network/ServiceAnswer.h"

namespace ServiceAnswer {

bool confirmed(bool ok, const QVariantMap& data)
{
    const QVariant value = data.value(QStringLiteral("value"));
    return ok && value.userType() == QMetaType::Bool && value.toBool();
}

bool refused(bool ok, const QVariantMap& data)
{
    return ok && !confirmed(ok, data);
}

bool madeRecord(bool ok, const QVariantMap& data)
{
    return ok && !data.contains(QStringLiteral("value"));
}

} // namespace ServiceAnswer
