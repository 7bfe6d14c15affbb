#pragma once

#include <QString>
#include <QVariantMap>

// How the account forms read what the service answered to a change.
namespace Account {

// The service answered but did not make the change: its "value" is false. A call that failed
// is no refusal; its caller reads the failure.
bool refused(bool ok, const QVariantMap& data);
// Says a refusal in window, under title: nothing was changed.
void sayRefused(const QString& title, const QString& window);
// White space around an e-mail address is never part of it; pasted addresses often carry some.
QString address(const QString& typed);

} // namespace Account
