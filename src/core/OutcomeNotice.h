#pragma once

#include <QString>

// Words every list page uses about a call that failed or whose answer never came.
namespace OutcomeNotice {

// The reason given, or words saying there was none: a failure is never shown as nothing.
QString reason(const QString& given);
// A change whose answer never came may have been made; the caller has asked the service again.
QString unknownMessage();

} // namespace OutcomeNotice
