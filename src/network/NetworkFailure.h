#pragma once

#include <QString>
#include <QVariantMap>

// What a failed transfer is called where the user reads it: Qt's error enum (and the transport's
// own -100 for a time-out, -200 for a refused certificate) in words, never as a number.
namespace NetworkFailure {

QString text(int code);
// What went wrong with a call, from the map a failed call hands its callback: the transport's
// failure in words, else the server's own message (empty when it sent none).
QString describe(const QVariantMap& error);
// Whether a failed call may still have done its work: the request may have reached the service
// but no answer said what became of it (answer lost, connection dropped, time-out). A change whose
// outcome is unknown is never repeated blindly: the caller reads back what the service holds.
bool outcomeUnknown(const QVariantMap& error);

} // namespace NetworkFailure
