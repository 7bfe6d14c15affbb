#include "TestMain.h"
#include "platform/ProcessTree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestProcessTree : public QObject
{
    Q_OBJECT
    QTemporaryDir proc;

    void write(std::uint32_t pid, const QByteArray& stat)
    {
        QDir(proc.path()).mkdir(QString::number(pid));
        QFile file(QStringLiteral("%1/%2/stat").arg(proc.path()).arg(pid));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stat);
    }

private slots:
    // A process table as the kernel writes it: a terminal whose name holds parentheses and
    // spaces, its shell, an editor run in it, two processes each other's parent (a table read
    // while it changed), and one whose parent has gone.
    void initTestCase()
    {
        QVERIFY(proc.isValid());
        write(10, "10 (session) S 1 10 10 0 -1\n");
        write(50, "50 (x (term) ) 1) S 10 50 50 0 -1\n");
        write(60, "60 (sh) S 50 60 60 0 -1\n");
        write(70, "70 (vim) S 60 60 60 0 -1\n");
        write(200, "200 (a) S 201 200 200 0 -1\n");
        write(201, "201 (b) S 200 200 200 0 -1\n");
        write(300, "300 (orphaned) S 999 300 300 0 -1\n");
        write(400, "400 (cut off\n");
    }

    void descendsFrom_data()
    {
        QTest::addColumn<uint>("pid");
        QTest::addColumn<QList<uint>>("ancestors");
        QTest::addColumn<bool>("descends");
        QTest::newRow("itself") << 70u << QList<uint>{70} << true;
        QTest::newRow("through a shell") << 70u << QList<uint>{50} << true;
        QTest::newRow("one of several") << 70u << QList<uint>{300, 10} << true;
        QTest::newRow("its parent is not its child") << 50u << QList<uint>{70} << false;
        QTest::newRow("a sibling's") << 60u << QList<uint>{300} << false;
        QTest::newRow("the first process adopts everyone") << 70u << QList<uint>{1} << false;
        QTest::newRow("a loop ends") << 200u << QList<uint>{999} << false;
        QTest::newRow("a parent gone") << 300u << QList<uint>{10} << false;
        QTest::newRow("an unreadable entry") << 400u << QList<uint>{10} << false;
        QTest::newRow("no such process") << 12345u << QList<uint>{10} << false;
    }

    void descendsFrom()
    {
        QFETCH(uint, pid);
        QFETCH(QList<uint>, ancestors);
        QFETCH(bool, descends);
        QSet<std::uint32_t> set;
        for (const uint ancestor : ancestors)
            set.insert(ancestor);
        QCOMPARE(ProcessTree(proc.path()).descendsFrom(pid, set), descends);
    }

    // The real table: this test was started by its parent, never the other way round.
    void readsTheSystemsTable()
    {
        const ProcessTree tree;
        const auto self = std::uint32_t(QCoreApplication::applicationPid());
        const std::uint32_t parent = tree.parentOf(self);
        QVERIFY(parent > 0);
        QVERIFY(tree.descendsFrom(self, {parent}));
        QVERIFY(!tree.descendsFrom(parent, {self}));
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestProcessTree)
#include "tst_ProcessTree.moc"
