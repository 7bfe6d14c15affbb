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

QStringList dragAlongArguments(int y)
{
    const QString row = QString::number(y);
    return {"mousemove", "2", row, "mousedown", "1", "mousemove", "150", row, "mousemove", "340", row, "mouseup", "1"};
}

bool dragAlong(int y)
{
    return xdotool(dragAlongArguments(y));
}

// Our event loop runs while the mouse moves, as the client's does: waiting for xdotool to end
// would give the program all the time it needs before we hear of the release.
void startDragAlong(QProcess& drag, int y)
{
    drag.start(QStringLiteral("xdotool"), dragAlongArguments(y));
}

// A listener on a source of its own, and what the tests watch of it.
struct WatchedListener
{
    X11InputEventSource source;
    WinCopyTransListener listener{false, &source};
    QSignalSpy starts{&listener, &WinCopyTransListener::startCopy};
    QSignalSpy ups{&listener, &WinCopyTransListener::mouseUp};
    int changes = 0;

    WatchedListener()
    {
        QObject::connect(&source, &InputEventSource::selectionChanged, &source, [this] { ++changes; });
    }
    // The copy has looked and found nothing new: it waits for the drag's program.
    bool copyHasLooked() const
    {
        const Debounce* look = listener.findChild<Debounce*>();
        return look && look->isIdle();
    }
};

// What a reparenting window manager makes, on a connection of its own: its selection, and a frame
// with a title bar above the program's window it manages.
class FakeWindowManager
{
public:
    static const int kTitleHeight = 20;

    explicit FakeWindowManager(const QRect& frameGeometry)
    {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_window_t support = create(root, QRect(-1, -1, 1, 1));
        xcb_set_selection_owner(connection, support, atom("WM_S" + QByteArray::number(screenNumber)), XCB_CURRENT_TIME);
        frame = create(root, frameGeometry);
        xcb_map_window(connection, create(frame, QRect(0, 0, frameGeometry.width(), kTitleHeight)));
        xcb_map_window(connection, frame);
        roundTrip();
    }
    ~FakeWindowManager() { xcb_disconnect(connection); }
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    // Takes the window into the frame, below the title bar; it goes back to the root when we end.
    void manage(xcb_window_t window)
    {
        xcb_change_save_set(connection, XCB_SET_MODE_INSERT, window);
        xcb_reparent_window(connection, window, frame, 0, kTitleHeight);
        const xcb_atom_t wmState = atom("WM_STATE");
        const std::uint32_t normal[] = {1, XCB_WINDOW_NONE};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, normal);
        roundTrip();
    }

private:
    xcb_window_t create(xcb_window_t parent, const QRect& geometry)
    {
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, std::int16_t(geometry.x()),
                          std::int16_t(geometry.y()), std::uint16_t(geometry.width()), std::uint16_t(geometry.height()),
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        return window;
    }
    xcb_atom_t atom(const QByteArray& name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    void roundTrip() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_connection_t* connection = nullptr;
    xcb_window_t frame = XCB_WINDOW_NONE;
};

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
        WatchedListener watched;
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
        QTRY_VERIFY_WITH_TIMEOUT(watched.source.windowAt(QPoint(2, 440)) != 0, 10000);
        QProcess drag;
        startDragAlong(drag, 440);
        QVERIFY(watched.ups.wait(5000));
        QProcess goOn;
        if (then == QLatin1String("other")) {
            QTRY_VERIFY_WITH_TIMEOUT(watched.copyHasLooked(), 5000);
            other.own();
        } else if (!then.isEmpty()) {
            goOn.start(QStringLiteral("xdotool"), then.split(QLatin1Char(' ')));
        }
        if (copies > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(watched.starts.count(), 1, 5000);
        } else {
            // The change comes first; the listener has heard it by the time the spy has.
            QTRY_VERIFY_WITH_TIMEOUT(watched.changes > 0, 10000);
            QCOMPARE(watched.starts.count(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(drag.state(), QProcess::NotRunning, 10000);
        QCOMPARE(drag.exitCode(), 0);
        if (goOn.state() != QProcess::NotRunning)
            QVERIFY(goOn.waitForFinished(10000));
        if (then != QLatin1String("other")) {
            QCOMPARE(owner.readLine(10000), QByteArray("owned"));
            QCOMPARE(watched.listener.selectionText().text, QStringLiteral("taken at the release"));
        }
    }

    void underAWindowManager_data()
    {
        QTest::addColumn<int>("y"); // of the drag
        QTest::addColumn<int>("copies");
        QTest::newRow("in the window it manages") << 440 << 1;
        QTest::newRow("along the title bar, a window move") << 390 << 0;
    }

    // The manager's frame and title bar are no program's window: a program it started taking the
    // selection during a window move has selected nothing there. The managed program's own
    // selection still counts.
    void underAWindowManager()
    {
        QFETCH(int, y);
        QFETCH(int, copies);
        WatchedListener watched;
        FakeWindowManager manager(QRect(0, 400 - FakeWindowManager::kTitleHeight, 400, 100));
        // Started by the manager: this process.
        QProcess managersProgram;
        managersProgram.start(QStringLiteral(PARLAVINE_SELECTIONOWNER_BINARY),
                              {"PRIMARY", "whole", "the window manager's program's", "--when-told"});
        QVERIFY(managersProgram.waitForStarted(10000));
        ChildProcess managed;
        QVERIFY(managed.start(QStringLiteral(PARLAVINE_SELECTIONOWNER_BINARY),
                              {"PRIMARY", "whole", "taken at the release", "--on-release", "0"},
                              QProcessEnvironment::systemEnvironment()));
        QCOMPARE(managed.readLine(10000), QByteArray("shown"));
        QTRY_VERIFY_WITH_TIMEOUT(watched.source.windowAt(QPoint(2, 440)) != 0, 10000);
        const WId managedWindow = watched.source.windowAt(QPoint(2, 440));
        manager.manage(std::uint32_t(managedWindow));
        QCOMPARE(watched.source.windowAt(QPoint(2, 440)), managedWindow);

        QProcess drag;
        startDragAlong(drag, y);
        QVERIFY(watched.ups.wait(5000));
        if (copies > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(watched.starts.count(), 1, 5000);
            QCOMPARE(managed.readLine(10000), QByteArray("owned"));
            QCOMPARE(watched.listener.selectionText().text, QStringLiteral("taken at the release"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(watched.copyHasLooked(), 5000);
            managersProgram.write("0\n");
            // The change comes first; the listener has heard it by the time the spy has.
            QTRY_VERIFY_WITH_TIMEOUT(watched.changes > 0, 10000);
            QCOMPARE(watched.starts.count(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(drag.state(), QProcess::NotRunning, 10000);
        managersProgram.closeWriteChannel();
        QVERIFY(managersProgram.waitForFinished(10000));
    }

    void embeddedProgramCountsWhileInside_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("it ends") << "end";
        QTest::newRow("it is moved out") << "move out";
        QTest::newRow("another press, elsewhere") << "press";
    }

    // A program shown inside another's window counts as that one while it is there. Not once it
    // has ended: the server gives its client's ids, the owner's here, to the next client that
    // connects. Nor once it has been moved out to be shown by itself, nor at the next press: only
    // what lies under the pointer during a drag is that drag's.
    void embeddedProgramCountsWhileInside()
    {
        QFETCH(QString, then);
        X11InputEventSource source;
        ChildProcess host;
        QVERIFY(host.start(QStringLiteral(PARLAVINE_SELECTIONOWNER_BINARY), {"PRIMARY", "whole", "", "--host"},
                           QProcessEnvironment::systemEnvironment()));
        const QByteArray hostLine = host.readLine(10000);
        QVERIFY2(hostLine.startsWith("window "), hostLine.constData());
        QCOMPARE(host.readLine(10000), QByteArray("shown"));
        ChildProcess embedded;
        QVERIFY(embedded.start(QStringLiteral(PARLAVINE_SELECTIONOWNER_BINARY),
                               {"PRIMARY", "whole", "", "--host", "--into", QString::fromLatin1(hostLine.mid(7))},
                               QProcessEnvironment::systemEnvironment()));
        const QByteArray embeddedLine = embedded.readLine(10000);
        QVERIFY2(embeddedLine.startsWith("window "), embeddedLine.constData());
        QCOMPARE(embedded.readLine(10000), QByteArray("shown"));
        const WId hostWindow = hostLine.mid(7).toULongLong();
        const WId embeddedWindow = embeddedLine.mid(7).toULongLong();
        // Seen under the pointer inside the host's window.
        QTRY_VERIFY_WITH_TIMEOUT(source.windowAt(QPoint(2, 440)) == hostWindow
                                     && source.sameProgram(embeddedWindow, hostWindow),
                                 10000);

        if (then == QLatin1String("end")) {
            embedded.stop();
        } else if (then == QLatin1String("press")) {
            bool pressed = false;
            connect(&source, &InputEventSource::inputEvent, this, [&](const InputEvent& event) {
                pressed = pressed || event.type == InputEvent::ButtonPress;
            });
            source.acquire();
            QVERIFY(xdotool({"mousemove", "1910", "1070", "click", "1"}));
            QTRY_VERIFY_WITH_TIMEOUT(pressed, 10000);
            QVERIFY(!source.sameProgram(embeddedWindow, hostWindow));
            source.release();
            return;
        } else {
            xcb_connection_t* connection = QX11Info::connection();
            xcb_reparent_window(connection, xcb_window_t(embeddedWindow), xcb_window_t(QX11Info::appRootWindow()), 0,
                                600);
            xcb_flush(connection);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!source.sameProgram(embeddedWindow, hostWindow), 10000);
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
