#pragma once

#include <QString>
#include <QVariantMap>

// What a failed transfer is called where the user reads it: Qt's error enum (and the transport's
// own -100 for a time-out, -200 for a refused certificate) in words, never as a number.
namespace NetworkFailure {

// The transport's code for an answer under a success status that is no answer of the service: a
// proxy's or portal's page, or a body cut where no length was declared.
constexpr int UnreadableAnswer = -303;

QString text(int code);
// Whether the map a failed call hands its callback tells a transport failure ({"errorCode",
// "httpStatus"}, plus "changes": true for a call that changes something) rather than a reply of
// the service, which may carry an "errorCode" and a "message" of its own.
bool fromTransport(const QVariantMap& error);
// What went wrong with a call: the transport's failure in words (saying, for a change whose
// outcome is unknown, that it may have been made), else the service's own message (empty when
// it sent none).
QString describe(const QVariantMap& error);
// Whether a failed call may still have done its work: the request may have reached the service
// but no answer said what became of it (answer lost, connection dropped, time-out, a success
// status whose body broke off, stalled or cannot be read, a gateway's time-out or bad gateway,
// which may have passed the request on). A change whose
// outcome is unknown is never repeated blindly: the caller reads back what the service holds.
bool outcomeUnknown(const QVariantMap& error);

} // namespace NetworkFailure
