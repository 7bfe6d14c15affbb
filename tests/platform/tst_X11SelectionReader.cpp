// PARLAVINE_TEST_NEEDS_DISPLAY: a real X server and a selection owner of our own.
#include "TestMain.h"
#include "X11SelectionOwner.h"
#include "platform/X11SelectionReader.h"

namespace {

// A selection of this process alone, not PRIMARY, which a program left on the display could take
// over mid-read.
QByteArray ownSelection()
{
    return "PARLAVINE_TEST_SELECTION_" + QByteArray::number(QCoreApplication::applicationPid());
}

const QByteArray kLine = QByteArrayLiteral("Grüße aus der Ferne. ");

} // namespace

class TestX11SelectionReader : public QObject
{
    Q_OBJECT
private slots:
    void readsBigSelectionsOnlyInPart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("in one piece") << int(X11SelectionOwner::Whole);
        QTest::newRow("in parts") << int(X11SelectionOwner::InParts);
    }

    // Two megabytes selected: the reader keeps its limit's worth, cut at a character.
    void readsBigSelectionsOnlyInPart()
    {
        QFETCH(int, answer);
        const QByteArray big = kLine.repeated(2 * 1024 * 1024 / kLine.size());
        X11SelectionOwner owner(ownSelection(), big, X11SelectionOwner::Answer(answer));
        X11SelectionReader reader;
        const SelectionText read = reader.read(owner.selection(), 10000, 5000);
        QVERIFY(read.whole);
        const QString& text = read.text;
        QVERIFY2(text.size() > 9000 && text.size() <= 10000, qPrintable(QString::number(text.size())));
        QVERIFY(QString::fromUtf8(big).startsWith(text));
    }

    void readsWhatEachOwnerOffers_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QByteArray nul("ab\0cd", 5);
        QTest::newRow("UTF-8") << QByteArray("UTF8_STRING") << int(X11SelectionOwner::Whole) << kLine
                               << QString::fromUtf8(kLine);
        QTest::newRow("Latin-1 only") << QByteArray("STRING") << int(X11SelectionOwner::Whole)
                                      << QByteArray("Gr\xfc\xdf") << QString::fromLatin1("Gr\xfc\xdf");
        QTest::newRow("its MIME type only") << QByteArray("text/plain;charset=utf-8") << int(X11SelectionOwner::Whole)
                                            << kLine << QString::fromUtf8(kLine);
        QTest::newRow("no text") << QByteArray("image/png") << int(X11SelectionOwner::Whole) << kLine << QString();
        QTest::newRow("a NUL inside") << QByteArray("UTF8_STRING") << int(X11SelectionOwner::Whole) << nul
                                      << QString::fromUtf8(nul.constData(), nul.size());
        QTest::newRow("a NUL inside, in parts") << QByteArray("UTF8_STRING") << int(X11SelectionOwner::InParts) << nul
                                                << QString::fromUtf8(nul.constData(), nul.size());
        QTest::newRow("a NUL inside, Latin-1") << QByteArray("STRING") << int(X11SelectionOwner::Whole) << nul
                                               << QString::fromLatin1(nul.constData(), nul.size());
    }

    // Whatever text target the owner offers is read, and read to its end.
    void readsWhatEachOwnerOffers()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, answer);
        QFETCH(QByteArray, bytes);
        X11SelectionOwner owner(ownSelection(), bytes, X11SelectionOwner::Answer(answer), 2, target);
        X11SelectionReader reader;
        const SelectionText read = reader.read(owner.selection(), 1000, 5000);
        QTEST(read.text, "text");
        QVERIFY(read.whole);
    }

    void ownerThatGivesUpLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("never") << int(X11SelectionOwner::Never);
        QTest::newRow("after the read gave up") << int(X11SelectionOwner::Late);
    }

    // An owner that answers never, or after the read gave up, gives nothing; its answer, when it
    // comes, is not taken for the next owner's: every later read has its own.
    void ownerThatGivesUpLeavesNothingBehind()
    {
        QFETCH(int, answer);
        X11SelectionReader reader;
        {
            X11SelectionOwner gone(ownSelection(), "too late", X11SelectionOwner::Answer(answer));
            QCOMPARE(reader.read(gone.selection(), 1000, 300).text, QString());
            if (answer == X11SelectionOwner::Late)
                QTRY_COMPARE(gone.answered(), 1);
        }
        for (const QByteArray text : {"Hello", "Good morning", "Bye"}) {
            X11SelectionOwner owner(ownSelection(), text, X11SelectionOwner::InParts, 2);
            const SelectionText read = reader.read(owner.selection(), 1000, 5000);
            QCOMPARE(read.text, QString::fromUtf8(text));
            QVERIFY(read.whole);
        }
    }

    // An owner that stops sending part way gives the part that came, said not to be whole; past
    // the limit, the part kept is all a read takes anyway.
    void stalledTransferIsNotWhole()
    {
        X11SelectionReader reader;
        X11SelectionOwner owner(ownSelection(), kLine.repeated(10), X11SelectionOwner::Stalled, kLine.size() + 3);
        const SelectionText read = reader.read(owner.selection(), 1000, 500);
        // The part ends inside the "ü" of the second line, which goes.
        QCOMPARE(read.text, QString::fromUtf8(kLine + "Gr"));
        QVERIFY(!read.whole);

        const SelectionText enough = reader.read(owner.selection(), 10, 500);
        QCOMPARE(enough.text, QString::fromUtf8(kLine.left(10)));
        QVERIFY(enough.whole);
    }

    void decodesCutReads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("text");
        const QByteArray wen = QString::fromUtf8("文").toUtf8();
        const QByteArray grin = QString::fromUtf8("😀").toUtf8();
        const QByteArray replacement = QString(QChar::ReplacementCharacter).toUtf8();
        QTest::newRow("two of three bytes") << "中" + wen.left(2) << true << QString::fromUtf8("中");
        QTest::newRow("one of three bytes") << "中" + wen.left(1) << true << QString::fromUtf8("中");
        QTest::newRow("three of four bytes") << "a" + grin.left(3) << true << QStringLiteral("a");
        QTest::newRow("one of two bytes") << QByteArray("Gr\xc3") << true << QStringLiteral("Gr");
        QTest::newRow("cut after a whole four-byte character")
            << "a" + grin << true << QString::fromUtf8("a😀");
        QTest::newRow("replacement character sent at the end")
            << "a" + replacement << true << QString::fromUtf8("a\uFFFD");
        QTest::newRow("sent replacement before a cut character")
            << "a" + replacement + wen.left(2) << true << QString::fromUtf8("a\uFFFD");
        QTest::newRow("Latin-1 keeps its high bytes") << QByteArray("Gr\xe4") << false
                                                      << QString::fromLatin1("Gr\xe4");
        QTest::newRow("a NUL before the cut") << QByteArray("a\0b\xc3", 4) << true << QString::fromUtf8("a\0b", 3);
    }

    // A read that stopped inside a character ends at the last whole one, not in U+FFFD the owner
    // never sent.
    void decodesCutReads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QTEST(X11SelectionReader::decode(bytes, true, utf8), "text");
    }
};

PARLAVINE_GUILESS_TEST_MAIN(TestX11SelectionReader)
#include "tst_X11SelectionReader.moc"
