// PARLAVINE_TEST_NEEDS_DISPLAY: a real X server, another X client (an xterm) and xdotool.
#include "ChildProcess.h"
#include "TestMain.h"
#include "X11SelectionOwner.h"
#include "core/Debounce.h"
#include "platform/X11InputEventSource.h"
#include "quicktrans/WinCopyTransListener.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace {

const QString kMarker = QStringLiteral("parlavine selected words");
const std::uint32_t kKeysymC = 0x63;
const std::uint32_t kKeysymX = 0x78;

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

bool dragAlong(int y)
{
    const QString row = QString::number(y);
    return xdotool({"mousemove", "2", row, "mousedown", "1", "mousemove", "150", row, "mousemove", "340", row,
                    "mouseup", "1"});
}

// The keyboard map, with two keys swapped for the test's life.
class SwappedKeys
{
public:
    SwappedKeys(std::uint32_t first, std::uint32_t second)
    {
        xcb_connection_t* connection = QX11Info::connection();
        const xcb_setup_t* setup = xcb_get_setup(connection);
        minKeycode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, minKeycode, count), nullptr);
        if (!reply)
            return;
        perKeycode = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        original.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        std::free(reply);
        firstCode = codeOf(first);
        secondCode = codeOf(second);
        if (firstCode >= 0 && secondCode >= 0) {
            write(firstCode, secondCode);
            write(secondCode, firstCode);
        }
    }
    ~SwappedKeys()
    {
        if (swapped()) {
            write(firstCode, firstCode);
            write(secondCode, secondCode);
        }
    }
    bool swapped() const { return firstCode >= 0 && secondCode >= 0; }

private:
    int codeOf(std::uint32_t keysym) const
    {
        for (size_t i = 0; perKeycode > 0 && i < original.size(); i += perKeycode) {
            if (original[i] == keysym)
                return int(i / perKeycode);
        }
        return -1;
    }
    // Gives the key at `index` the keysyms the key at `from` had.
    void write(int index, int from)
    {
        xcb_connection_t* connection = QX11Info::connection();
        xcb_change_keyboard_mapping(connection, 1, xcb_keycode_t(minKeycode + index), perKeycode,
                                    original.data() + from * perKeycode);
        xcb_flush(connection);
    }

    std::vector<xcb_keysym_t> original;
    int minKeycode = 0;
    int perKeycode = 0;
    int firstCode = -1;
    int secondCode = -1;
};

} // namespace

class TestX11InputEventSource : public QObject
{
    Q_OBJECT
    ChildProcess xterm;

    // A terminal whose program ends on a Ctrl+C, with a line of text to select.
    void startTerminal(X11InputEventSource& source)
    {
        QVERIFY(xterm.start(QStringLiteral("xterm"),
                            {"-geometry", "40x3+0+0", "-fa", "DejaVu Sans Mono", "-fs", "12", "-e", "sh", "-c",
                             QStringLiteral("echo %1; exec sleep 600").arg(kMarker)},
                            QProcessEnvironment::systemEnvironment()));
        QTRY_VERIFY_WITH_TIMEOUT(source.windowAt(QPoint(20, 8)) != 0, 10000);
    }

private slots:
    void cleanup() { xterm.stop(); }

    // The selection is read from PRIMARY: no Ctrl+C reaches the terminal, and the clipboard
    // keeps its owner, so no clipboard manager sees the selected text.
    void dragInAnotherClientReadsTheSelectionAndLeavesTheClipboardAlone()
    {
        X11InputEventSource source;
        QVERIFY(source.isSupported());
        startTerminal(source);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("the user's clipboard"));

        WinCopyTransListener listener(false, &source);
        QSignalSpy starts(&listener, &WinCopyTransListener::startCopy);
        // The xterm may still be drawing its first line: drag again until the text is there.
        for (int attempt = 0; attempt < 10 && !listener.selectionText().text.contains(kMarker); ++attempt) {
            QVERIFY(dragAlong(8));
            QVERIFY2(starts.wait(3000), "no startCopy after a 340 px drag");
        }
        QVERIFY2(listener.selectionText().text.contains(kMarker), qPrintable(listener.selectionText().text));
        QVERIFY(xterm.isRunning());
        QVERIFY(clipboard->ownsClipboard());
        QCOMPARE(clipboard->text(), QStringLiteral("the user's clipboard"));
    }

    // A clipboard owner that never answers costs a double Ctrl+C a moment, not the five seconds
    // with the program stopped that Qt's clipboard waits; the next reads are answered at once.
    void silentClipboardOwnerHoldsNobodyUp()
    {
        X11InputEventSource source;
        QClipboard* clipboard = QGuiApplication::clipboard();
        {
            X11SelectionOwner silent("CLIPBOARD", "never sent", X11SelectionOwner::Never);
            QTRY_VERIFY(!clipboard->ownsClipboard()); // Qt has heard that it lost the clipboard
            QElapsedTimer waited;
            waited.start();
            QCOMPARE(source.clipboardText().text, QString());
            QVERIFY2(waited.elapsed() < 2000, qPrintable(QString::number(waited.elapsed())));
        }
        X11SelectionOwner copied("CLIPBOARD", "Good morning", X11SelectionOwner::InParts, 4);
        X11SelectionOwner selected("PRIMARY", "Hello world", X11SelectionOwner::Whole);
        QTRY_VERIFY(!clipboard->ownsSelection());
        QCOMPARE(source.clipboardText().text, QStringLiteral("Good morning"));
        QCOMPARE(source.selectionText().text, QStringLiteral("Hello world"));
    }

    // A drag over a window that selects nothing (a title bar, a slider) leaves the terminal's
    // older selection on PRIMARY: that is no capture.
    void aDragThatSelectsNothingCapturesNothing()
    {
        X11InputEventSource source;
        startTerminal(source);
        QRasterWindow plain;
        plain.setGeometry(0, 300, 400, 100);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));

        WinCopyTransListener listener(false, &source);
        QSignalSpy starts(&listener, &WinCopyTransListener::startCopy);
        for (int attempt = 0; attempt < 10 && !listener.selectionText().text.contains(kMarker); ++attempt) {
            QVERIFY(dragAlong(8));
            QVERIFY(starts.wait(3000));
        }
        QVERIFY(listener.selectionText().text.contains(kMarker));

        quint32 pressedAt = 0;
        connect(&source, &InputEventSource::inputEvent, this, [&](const InputEvent& event) {
            if (event.type == InputEvent::ButtonPress)
                pressedAt = event.time;
        });
        QSignalSpy ups(&listener, &WinCopyTransListener::mouseUp);
        starts.clear();
        QVERIFY(dragAlong(350));
        QVERIFY(ups.wait(3000));
        QVERIFY(!starts.wait(1000));
        QVERIFY(!source.selectionTakenSince(pressedAt, plain.winId()));
        // A selection the window's own program takes after the press counts.
        QGuiApplication::clipboard()->setText(QStringLiteral("new"), QClipboard::Selection);
        QTRY_VERIFY(source.selectionTakenSince(pressedAt, plain.winId()));
    }

    void selectionAfterTheRelease_data()
    {
        QTest::addColumn<QString>("takingMs"); // when the drag's program takes the selection
        QTest::addColumn<QString>("taker");    // who takes it for the program the drag was in
        QTest::addColumn<QString>("then");     // what happens once the release is heard
        QTest::addColumn<int>("copies");
        QTest::newRow("taken at once") << "0" << "itself" << "" << 1;
        QTest::newRow("busy for 300 ms") << "300" << "itself" << "" << 1;
        QTest::newRow("busy for 1900 ms") << "1900" << "itself" << "" << 1;
        // An editor run in a terminal, on a connection of its own.
        QTest::newRow("taken by a process it started") << "0" << "its child" << "" << 1;
        QTest::newRow("a process it started, busy for 1900 ms") << "1900" << "its child" << "" << 1;
        // A terminal shown inside another program's window (a tabbed host's): the window found
        // under the pointer is the host's.
        QTest::newRow("taken by a program embedded in it") << "0" << "embedded" << "" << 1;
        QTest::newRow("another program takes it") << "60000" << "itself" << "other" << 0;
        // Still within the wait, and late enough for the button or key to come first.
        QTest::newRow("a right click ends the wait") << "1900" << "itself" << "click 3" << 0;
        QTest::newRow("a wheel turn ends the wait") << "1900" << "itself" << "click 5" << 0;
        QTest::newRow("a key ends the wait") << "1900" << "itself" << "key shift" << 0;
    }

    // A program takes the selection when the button is released over it, as text fields do; one
    // just started or busy does so late, and its selection is read all the same. Only that
    // program's selection is the drag's, or that of a program it runs or that is shown inside its
    // window: not one that another program (a clipboard manager, a script, the one that started
    // it) sets meanwhile, nor one taken after the user went on with a button or a key.
    void selectionAfterTheRelease()
    {
        QFETCH(QString, takingMs);
        QFETCH(QString, taker);
        QFETCH(QString, then);
        QFETCH(int, copies);
        X11InputEventSource source;
        WinCopyTransListener listener(false, &source);
        QSignalSpy starts(&listener, &WinCopyTransListener::startCopy);
        QSignalSpy ups(&listener, &WinCopyTransListener::mouseUp);
        int changes = 0;
        connect(&source, &InputEventSource::selectionChanged, this, [&changes] { ++changes; });
        // Another program in all but its process: this test's own, on a connection of its own.
        X11SelectionOwner other("PRIMARY", "another program's", X11SelectionOwner::Whole, 64 * 1024, "UTF8_STRING",
                                false);
        QStringList arguments{"PRIMARY", "whole", "taken at the release", "--on-release", takingMs};
        if (taker == QLatin1String("its child"))
            arguments << "--by-child";
        // The host did not start the program shown in its window: only the window tree ties them.
        ChildProcess host;
        if (taker == QLatin1String("embedded")) {
            QVERIFY(host.start(QStringLiteral(PARLAVINE_SELECTIONOWNER_BINARY), {"PRIMARY", "whole", "", "--host"},
                               QProcessEnvironment::systemEnvironment()));
            const QByteArray window = host.readLine(10000);
            QVERIFY2(window.startsWith("window "), window.constData());
            QCOMPARE(host.readLine(10000), QByteArray("shown"));
            arguments << "--into" << QString::fromLatin1(window.mid(7));
        }
        ChildProcess owner;
        QVERIFY(owner.start(QStringLiteral(PARLAVINE_SELECTIONOWNER_BINARY), arguments,
                            QProcessEnvironment::systemEnvironment()));
        QCOMPARE(owner.readLine(10000), QByteArray("shown"));
        QTRY_VERIFY_WITH_TIMEOUT(source.windowAt(QPoint(2, 440)) != 0, 10000);
        // Our event loop runs while the mouse moves, as the client's does: waiting for xdotool to
        // end would give the program all the time it needs before we hear of the release.
        QProcess drag;
        drag.start(QStringLiteral("xdotool"), {"mousemove", "2", "440", "mousedown", "1", "mousemove", "150", "440",
                                               "mousemove", "340", "440", "mouseup", "1"});
        QVERIFY(ups.wait(5000));
        QProcess goOn;
        if (then == QLatin1String("other")) {
            // Once the copy has looked and found nothing new: it waits for the drag's program.
            const Debounce* look = listener.findChild<Debounce*>();
            QVERIFY(look);
            QTRY_VERIFY_WITH_TIMEOUT(look->isIdle(), 5000);
            other.own();
        } else if (!then.isEmpty()) {
            goOn.start(QStringLiteral("xdotool"), then.split(QLatin1Char(' ')));
        }
        if (copies > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(starts.count(), 1, 5000);
        } else {
            // The change comes first; the listener has heard it by the time the spy has.
            QTRY_VERIFY_WITH_TIMEOUT(changes > 0, 10000);
            QCOMPARE(starts.count(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(drag.state(), QProcess::NotRunning, 10000);
        QCOMPARE(drag.exitCode(), 0);
        if (goOn.state() != QProcess::NotRunning)
            QVERIFY(goOn.waitForFinished(10000));
        if (then != QLatin1String("other")) {
            QCOMPARE(owner.readLine(10000), QByteArray("owned"));
            QCOMPARE(listener.selectionText().text, QStringLiteral("taken at the release"));
        }
    }

    // After a layout change the C key is where the new map puts it.
    void keysFollowTheKeyboardMapWhenItChanges()
    {
        X11InputEventSource source;
        QList<int> pressed;
        connect(&source, &InputEventSource::inputEvent, this, [&](const InputEvent& event) {
            if (event.type == InputEvent::KeyPress)
                pressed.append(event.key);
        });
        source.acquire();
        QVERIFY(xdotool({"mousemove", "1910", "1070", "key", "c"}));
        QTRY_COMPARE(pressed, QList<int>{InputKey::C});
        {
            SwappedKeys swap(kKeysymC, kKeysymX);
            QVERIFY(swap.swapped());
            pressed.clear();
            // xdotool types "x" with the key that now makes it: the one that made "c" before.
            QVERIFY(xdotool({"key", "x", "c"}));
            QTRY_COMPARE(pressed.size(), 2);
            QCOMPARE(pressed, (QList<int>{int('X'), InputKey::C}));
        }
        source.release();
    }
};

PARLAVINE_TEST_MAIN(TestX11InputEventSource)
#include "tst_X11InputEventSource.moc"
