#pragma once

#include <QString>
#include <QVariantMap>

// Words every list page uses about a call that failed or whose answer never came.
namespace OutcomeNotice {

// Why the call failed (NetworkFailure::describe), or words saying no reason was given: a failure is
// never shown as nothing.
QString reason(const QVariantMap& failure);
// A change whose answer never came may have been made; the caller has asked the service again.
QString unknownMessage();

} // namespace OutcomeNotice
