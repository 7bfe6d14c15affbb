#pragma once

#include <QVariantMap>

// How a caller reads the answer to a call whose success is a plain JSON true in "value".
namespace ServiceAnswer {

// The service answered and said true: nothing else is a success, neither the text "true" nor a
// number nor an object.
bool confirmed(bool ok, const QVariantMap& data);
// The service answered but not with a plain true (false in any form, null, a missing value, a value
// of another type): the change was not made. A call that failed is no refusal; its caller reads
// the failure.
bool refused(bool ok, const QVariantMap& data);
// A create answered with the record it made; any other answer (false in any form, null, no value)
// made nothing.
bool madeRecord(bool ok, const QVariantMap& data);

} // namespace ServiceAnswer
