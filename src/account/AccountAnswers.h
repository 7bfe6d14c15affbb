#pragma once

#include <QString>
#include <QVariantMap>

// How the account forms read what the service answered to a change.
namespace Account {

// Says a refusal in window, under title: nothing was changed.
void sayRefused(const QString& title, const QString& window);
// White space around an e-mail address is never part of it; pasted addresses often carry some.
QString address(const QString& typed);

} // namespace Account
