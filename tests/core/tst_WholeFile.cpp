#include "core/WholeFile.h"

#include "FileSizeLimit.h"
#include "TestMain.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestWholeFile : public QObject
{
    Q_OBJECT

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

private slots:
    // On a disk with room for only part of the new content, the old file stays as it was and no
    // temporary file is left beside it, whether the bytes sat in Qt's buffer or went straight on.
    void replacesAllOrNothing_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("room"); // bytes a file may hold; 0: no limit
        QTest::addColumn<bool>("streamed");
        QTest::addColumn<bool>("beside"); // streamed into a file of its own, then moved onto the name
        QTest::addColumn<bool>("replaced");
        QTest::newRow("room enough") << 100 << 0 << false << false << true;
        QTest::newRow("small, buffered, no room") << 100 << 16 << false << false << false;
        QTest::newRow("large, written through, no room") << 200'000 << 50'000 << false << false << false;
        QTest::newRow("streamed, room enough") << 3000 << 0 << true << false << true;
        QTest::newRow("streamed, buffered, no room") << 3000 << 1000 << true << false << false;
        QTest::newRow("beside, room enough") << 3000 << 0 << true << true << true;
        QTest::newRow("beside, buffered, no room") << 3000 << 1000 << true << true << false;
    }
    void replacesAllOrNothing()
    {
        QFETCH(int, size);
        QFETCH(int, room);
        QFETCH(bool, streamed);
        QFETCH(bool, beside);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString path = dir.filePath("report.txt");
        const QByteArray old(32, 'o');
        QVERIFY(WholeFile::replace(path, old));
        const QByteArray content(size, 'n');
        QString error;
        bool ok = false;
        {
            std::unique_ptr<FileSizeLimit> full(room > 0 ? new FileSizeLimit(rlim_t(room)) : nullptr);
            QVERIFY(!full || full->isSet());
            if (streamed) {
                QSaveFile saveFile(path);
                QFile besideFile(dir.filePath("report.txt.part"));
                QFileDevice& file = beside ? static_cast<QFileDevice&>(besideFile) : saveFile;
                QVERIFY(file.open(QIODevice::WriteOnly));
                for (int at = 0; at < size; at += 100)
                    file.write(content.mid(at, 100));
                ok = beside ? WholeFile::commitOnto(besideFile, path, &error) : WholeFile::commit(saveFile, &error);
            } else {
                ok = WholeFile::replace(path, content, &error);
            }
        }
        QCOMPARE(ok, replaced);
        QCOMPARE(contentOf(path), replaced ? content : old);
        QCOMPARE(error.isEmpty(), replaced);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
    }

    void unwritableFolderSaysWhy()
    {
        QString error;
        QVERIFY(!WholeFile::replace("/nonexistent-folder/a.txt", "x", &error));
        QVERIFY(!error.isEmpty());
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestWholeFile)
#include "tst_WholeFile.moc"
