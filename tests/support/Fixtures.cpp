#include "Fixtures.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

QString Fixtures::path(const QString& name)
{
    return QStringLiteral(PARLAVINE_FIXTURES_DIR "/") + name;
}

QJsonObject Fixtures::json(const QString& name)
{
    QFile file(path(name));
    QJsonParseError error;
    const QJsonDocument doc = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error)
                                                             : QJsonDocument();
    if (!doc.isObject())
        QTest::qFail(qPrintable(QStringLiteral("fixture %1 is missing or not a JSON object").arg(name)), __FILE__,
                     __LINE__);
    return doc.object();
}

QByteArray Fixtures::arArchive(const QList<QPair<QByteArray, QByteArray>>& members)
{
    QByteArray archive = "!<arch>\n";
    for (const auto& [name, data] : members) {
        archive += name.leftJustified(16, ' ') + QByteArray("0").leftJustified(12, ' ') + QByteArray("0     0     100644  ")
                   + QByteArray::number(data.size()).leftJustified(10, ' ') + "`\n" + data
                   + (data.size() % 2 ? QByteArray("\n") : QByteArray());
    }
    return archive;
}

QByteArray Fixtures::debPackage(int dataBytes)
{
    QByteArray data(dataBytes, Qt::Uninitialized);
    for (int i = 0; i < dataBytes; ++i)
        data[i] = char((i * 131 + i / 7) & 0xff);
    return arArchive({{"debian-binary", "2.0\n"}, {"control.tar.xz", "control bytes"}, {"data.tar.xz", data}});
}
