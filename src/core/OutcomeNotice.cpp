#include "core/OutcomeNotice.h"

#include "network/NetworkFailure.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("OutcomeNotice", source);
}

} // namespace

QString OutcomeNotice::reason(const QVariantMap& failure)
{
    const QString given = NetworkFailure::describe(failure);
    return given.isEmpty() ? text(QT_TRANSLATE_NOOP("OutcomeNotice", "服务未给出原因")) : given;
}

QString OutcomeNotice::unknownMessage()
{
    return text(QT_TRANSLATE_NOOP("OutcomeNotice", "操作可能已经完成，列表已从服务重新读取，请核对后再操作。"));
}
