#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// Files under tests/fixtures/, named relative to it ("standin/two_sentences.json").
namespace Fixtures {
QString path(const QString& name);
// The JSON object in the file; fails the running test when it is missing or not an object.
QJsonObject json(const QString& name);
// An ar archive of the members, in order (odd sizes get their padding byte).
QByteArray arArchive(const QList<QPair<QByteArray, QByteArray>>& members);
// A Debian package as the update downloads it: "debian-binary", a short "control.tar.xz" and a
// "data.tar.xz" of dataBytes patterned bytes.
QByteArray debPackage(int dataBytes);
} // namespace Fixtures
