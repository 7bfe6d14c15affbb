// Text selected in another program is translated by the real client: PARLAVINE_TEST_NEEDS_DISPLAY
// (an xterm to select in, xdotool for the mouse and keys).
#include "AppProcess.h"
#include "StandinProcess.h"
#include "TestMain.h"
#include "RememberedUser.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <memory>

namespace {

const QString kMarker = QStringLiteral("Hello world");
const QString kTrigger = QStringLiteral("^Parlavine_CopyTransTrigger$");
const QString kDetail = QStringLiteral("^Parlavine_CopyTrans$");

// Every line the client logged after the prefix, in order.
QStringList logged(const QString& logFile, const QString& prefix)
{
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList found;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const int at = line.indexOf(prefix);
        if (at >= 0)
            found << line.mid(at + prefix.size());
    }
    return found;
}

// Another program holding a selection (see tests/selectionowner), once it owns it.
bool startOwner(ChildProcess& owner, const QStringList& arguments)
{
    return owner.start(QStringLiteral(PARLAVINE_SELECTIONOWNER_BINARY), arguments,
                       QProcessEnvironment::systemEnvironment())
           && owner.readLine(10000) == (arguments.contains("--on-release") ? "shown" : "owned");
}

void dragOverTerminal()
{
    ChildProcess::output("xdotool", {"mousemove", "2", "208", "mousedown", "1", "mousemove", "150", "208", "mousemove",
                                     "340", "208", "mouseup", "1"});
}

// The stand-in marks each translated sentence with its target language: "[en] …".
bool translated(const QString& text)
{
    static const QRegularExpression marked(QStringLiteral("^\\[[a-z]{2}(-[A-Za-z]+)?\\] \\S"));
    return marked.match(text).hasMatch();
}

} // namespace

class TestClientCopyTrans : public QObject
{
    Q_OBJECT

    StandinProcess standin;
    std::unique_ptr<AppProcess> app;
    ChildProcess xterm;

    QString logFile() const { return app->logFile(); }

    QStringList results() { return logged(logFile(), QStringLiteral("copyTrans result: ")); }
    // The texts sent for translation: a stale or wrong capture shows here.
    QStringList requested() { return logged(logFile(), QStringLiteral("copyTrans requestTrans: ")); }
    QStringList shown() { return logged(logFile(), QStringLiteral("copyTrans showTrigger: ")); }

    // The user works in the terminal: it has the focus, the client's windows are inactive (there
    // is no window manager to move the focus on a click).
    bool focusTerminal()
    {
        const QString terminal = ChildProcess::findWindows({"--sync", "--onlyvisible", "--class", "xterm"});
        if (terminal.isEmpty())
            return false;
        ChildProcess::output("xdotool", {"windowfocus", "--sync", terminal.section('\n', 0, 0)});
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display: run it through scripts/test");
        QVERIFY(standin.start());
    }

    void init()
    {
        QVERIFY(standin.reset());
        app = std::make_unique<AppProcess>();
        QVERIFY2(RememberedUser::startSignedIn(*app, standin, {{"copy_trans", "1"}}), app->errorOutput().constData());

        // A terminal whose program would end on a Ctrl+C, away from the client's window and low enough
        // for the trigger to show above the selection.
        QVERIFY(xterm.start(QStringLiteral("xterm"),
                            {"-geometry", "40x3+0+200", "-fa", "DejaVu Sans Mono", "-fs", "12", "-e", "sh", "-c",
                             QStringLiteral("echo %1; exec sleep 600").arg(kMarker)},
                            QProcessEnvironment::systemEnvironment()));
        QTest::qWait(500);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            qInfo("client log: %s", qPrintable(logged(logFile(), QString()).join('\n')));
        xterm.stop();
        const int exitCode = app->stop(20000);
        app.reset();
        QCOMPARE(exitCode, 0);
        QCOMPARE(standin.violations(), QStringList());
    }

    void cleanupTestCase() { QCOMPARE(standin.stop(), 0); }

    // Select → the trigger appears → its click opens the translation; the terminal's program runs
    // on, and the clipboard was never taken from its owner (a clipboard manager would have seen
    // the selection).
    void selectionIsTranslated()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("the user's clipboard"));
        QVERIFY(focusTerminal());
        // The xterm may still be drawing its first line: drag again until a trigger shows. A new
        // drag hides a trigger on its way, so a busy machine gets a while before the next one.
        for (int attempt = 0; attempt < 3 && app->visibleWindow(kTrigger).isEmpty(); ++attempt) {
            dragOverTerminal();
            app->waitForVisibleWindow(kTrigger, 10000);
        }
        const QString trigger = app->visibleWindow(kTrigger);
        QVERIFY2(!trigger.isEmpty(), "no trigger window after a drag over the terminal's text");

        const QStringList geometry = ChildProcess::output("xdotool", {"getwindowgeometry", "--shell", trigger})
                                         .split('\n')
                                         .filter(QRegularExpression("^(X|Y|WIDTH|HEIGHT)="));
        QCOMPARE(geometry.size(), 4);
        const auto value = [&](int i) { return geometry.at(i).section('=', 1).toInt(); };
        ChildProcess::output("xdotool", {"mousemove", QString::number(value(0) + value(2) / 2),
                                         QString::number(value(1) + value(3) / 2), "click", "1"});
        QVERIFY2(app->waitForVisibleWindow(kDetail), "the trigger's click opened no detail window");
        QTRY_VERIFY_WITH_TIMEOUT(!results().isEmpty(), 20000);
        QVERIFY2(translated(results().last()), qPrintable(results().last()));
        QCOMPARE(requested().last(), kMarker);
        QVERIFY(xterm.isRunning());
        QVERIFY(clipboard->ownsClipboard());
        QCOMPARE(clipboard->text(), QStringLiteral("the user's clipboard"));
    }

    // A program that answers only after the client gave up on its selection leaves no answer
    // behind: every later selection in the terminal is captured, with its own text.
    void lateOwnerLeavesLaterSelectionsAlone()
    {
        QVERIFY(focusTerminal());
        for (int attempt = 0; attempt < 3; ++attempt) {
            dragOverTerminal();
            if (QTest::qWaitFor([&] { return shown().contains(kMarker); }, 10000))
                break;
        }
        QVERIFY2(shown().contains(kMarker), "no capture of the terminal's text");

        ChildProcess late;
        QVERIFY(startOwner(late, {"PRIMARY", "late", "too late", "--on-release"}));
        QVERIFY(!ChildProcess::findWindows({"--sync", "--onlyvisible", "--name", "^parlavine-selectionowner$"}).isEmpty());
        ChildProcess::output("xdotool", {"mousemove", "2", "440", "mousedown", "1", "mousemove", "150", "440",
                                         "mousemove", "340", "440", "mouseup", "1"});
        QCOMPARE(late.readLine(10000), QByteArray("owned"));
        QCOMPARE(late.readLine(10000), QByteArray("answered"));
        QVERIFY(!shown().contains(QStringLiteral("too late")));

        for (int selection = 1; selection <= 5; ++selection) {
            const int before = shown().size();
            dragOverTerminal();
            QVERIFY2(QTest::qWaitFor([&] { return shown().size() > before; }, 10000),
                     qPrintable(QStringLiteral("selection %1 after the late owner was not captured").arg(selection)));
            QCOMPARE(shown().last(), kMarker);
        }
        late.stop();
    }

    // Ctrl+C twice in another window opens the detail window with what was copied. Another
    // program holds the clipboard: the client reads it without waiting on this test's own loop.
    void doubleCtrlCOpensTheDetail()
    {
        ChildProcess copied;
        QVERIFY(startOwner(copied, {"CLIPBOARD", "whole", "Good morning"}));
        // Over the empty desktop, so the keys reach no program.
        ChildProcess::output("xdotool", {"mousemove", "1910", "1070"});
        // Back to back: the two presses count within 300 ms of the X server's clock, and a pause of
        // xdotool's own between them stretches as long as a loaded machine keeps it waiting.
        ChildProcess::output("xdotool", {"key", "--delay", "0", "ctrl+c", "ctrl+c"});
        QVERIFY2(app->waitForVisibleWindow(kDetail), "double Ctrl+C opened no detail window");
        QVERIFY(app->visibleWindow(kTrigger).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!results().isEmpty(), 20000);
        QVERIFY2(translated(results().last()), qPrintable(results().last()));
        QCOMPARE(requested().last(), QStringLiteral("Good morning"));
        QVERIFY(xterm.isRunning());
    }

    // A program that takes the clipboard and never answers is asked once, by the double Ctrl+C: the
    // client's text fields do not ask it what it holds (Qt waits five seconds on each, with the
    // client stopped), and the next double Ctrl+C, with an owner that answers, works.
    void silentClipboardOwnerIsAskedOnlyByTheGesture()
    {
        ChildProcess silent;
        QVERIFY(startOwner(silent, {"CLIPBOARD", "never", "never sent"}));
        ChildProcess::output("xdotool", {"mousemove", "1910", "1070"});
        ChildProcess::output("xdotool", {"key", "--delay", "0", "ctrl+c", "ctrl+c"});
        QCOMPARE(silent.readLine(10000), QByteArray("asked"));

        ChildProcess copied;
        QVERIFY(startOwner(copied, {"CLIPBOARD", "whole", "Good morning"}));
        ChildProcess::output("xdotool", {"key", "--delay", "0", "ctrl+c", "ctrl+c"});
        QVERIFY2(app->waitForVisibleWindow(kDetail), "no detail window after the silent owner");
        QTRY_VERIFY_WITH_TIMEOUT(requested().contains(QStringLiteral("Good morning")), 20000);
        QCOMPARE(requested(), QStringList{QStringLiteral("Good morning")});
        // The client has handled all it did before: any other request of its own has reached the
        // owner, which says so at once.
        QCOMPARE(silent.readLine(500), QByteArray());
    }

    // Megabytes copied reach the detail window and the service cut to the main page's limit.
    void bigDoubleCtrlCIsCut()
    {
        QTemporaryFile big;
        QVERIFY(big.open());
        big.write(QByteArray("Hello world. ").repeated(2 * 1024 * 1024 / 13));
        big.close();
        ChildProcess copied;
        QVERIFY(startOwner(copied, {"CLIPBOARD", "whole", "@" + big.fileName()}));
        ChildProcess::output("xdotool", {"mousemove", "1910", "1070"});
        ChildProcess::output("xdotool", {"key", "--delay", "80", "ctrl+c", "ctrl+c"});
        QVERIFY2(app->waitForVisibleWindow(kDetail), "double Ctrl+C opened no detail window");
        QTRY_VERIFY_WITH_TIMEOUT(!results().isEmpty(), 20000);
        // The log shortens a long text and says how long it was.
        const QString sent = requested().last();
        QVERIFY2(sent.startsWith(QStringLiteral("Hello world. Hello")) && sent.endsWith(QStringLiteral("(5000 chars)")),
                 qPrintable(sent));
    }

    // Another program destroys the detail window: the next double Ctrl+C opens a window of its own.
    void destroyedDetailWindowIsMadeAnew()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("Good morning"));
        ChildProcess::output("xdotool", {"mousemove", "1910", "1070"});
        ChildProcess::output("xdotool", {"key", "--delay", "0", "ctrl+c", "ctrl+c"});
        QVERIFY2(app->waitForVisibleWindow(kDetail), "double Ctrl+C opened no detail window");
        const QString destroyed = app->visibleWindow(kDetail);
        QTRY_VERIFY_WITH_TIMEOUT(!results().isEmpty(), 20000);
        ChildProcess::output("xdotool", {"windowclose", destroyed});

        QGuiApplication::clipboard()->setText(QStringLiteral("Good evening"));
        ChildProcess::output("xdotool", {"key", "--delay", "0", "ctrl+c", "ctrl+c"});
        QVERIFY2(app->waitForVisibleWindow(kDetail), "no detail window after the first was destroyed");
        QVERIFY(app->visibleWindow(kDetail) != destroyed);
        QTRY_COMPARE_WITH_TIMEOUT(requested().last(), QStringLiteral("Good evening"), 20000);
    }
};

PARLAVINE_TEST_MAIN(TestClientCopyTrans)
#include "tst_ClientCopyTrans.moc"
