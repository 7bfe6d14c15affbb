// parlavine-selectionowner <PRIMARY|CLIPBOARD> <whole|parts|late|stalled|never> <text|@file>
//                          [--on-release [MS] [--by-child] [--into WINDOW] | --when-told | --host]
// Another program's selection, answered as told: at once, in parts, 600 ms late, with its first part only,
// or never. With --on-release it shows a window and takes the selection when a button is released
// over it, as a program does when text is selected in it, MS milliseconds after the release when
// given (a busy program), at the release's time; otherwise it owns it from the start.
// --by-child leaves taking it to a process it started, as a terminal leaves it to the editor run in
// it; --into shows the window inside another program's window, as an embedded program does.
// --when-told shows nothing and takes the selection at each time read from its input, and ends with
// its input. --host only shows a window for another program to be shown in, and prints
// "window ID" before "shown".
// Prints "shown" once its window has been drawn, "owned" each time it (or its child) has taken the
// selection, "answered" each time the server has its answer to a request, and "asked" for each
// request left unanswered.
#include "X11SelectionOwner.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class SelectArea : public QLabel
{
public:
    SelectArea(std::function<void(std::uint32_t)> take, int takingMs)
        : QLabel(QStringLiteral("select here")), take(std::move(take)), takingMs(takingMs)
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const auto time = std::uint32_t(event->timestamp());
        QTimer::singleShot(takingMs, this, [this, time] { take(time); });
    }
    // Drawn: the server has mapped the window, and a click on it reaches it.
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!drawn)
            QTimer::singleShot(0, [] { say("shown"); });
        drawn = true;
    }

private:
    const std::function<void(std::uint32_t)> take;
    const int takingMs;
    bool drawn = false;
};

// Starts this program again to take the selection when told, and passes on what it says.
QProcess* startTaker(const QStringList& arguments)
{
    auto* child = new QProcess(qApp);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(child, &QProcess::readyReadStandardOutput, child, [child] {
        while (child->canReadLine())
            say(child->readLine().trimmed().constData());
    });
    child->start(QCoreApplication::applicationFilePath(),
                 {arguments.at(1), arguments.at(2), arguments.at(3), QStringLiteral("--when-told")});
    return child;
}

// Takes the selection at each time read from the standard input; quits when it ends.
void takeWhenTold(X11SelectionOwner& owner)
{
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, input, [&owner, input, pending] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending->append(buffer, int(got));
        for (int end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
            owner.own(pending->left(end).toUInt());
            say("owned");
            pending->remove(0, end + 1);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // In the order of X11SelectionOwner::Answer.
    const QStringList answers = {"whole", "parts", "late", "stalled", "never"};
    const int answer = arguments.size() >= 4 ? answers.indexOf(arguments.at(2)) : -1;
    if (answer < 0)
        return 2;
    const int onReleaseAt = arguments.indexOf(QStringLiteral("--on-release"));
    const bool onRelease = onReleaseAt >= 0;
    const bool whenTold = arguments.contains(QStringLiteral("--when-told"));
    const bool byChild = arguments.contains(QStringLiteral("--by-child"));
    const int intoAt = arguments.indexOf(QStringLiteral("--into"));
    const bool host = arguments.contains(QStringLiteral("--host"));
    QByteArray text = arguments.at(3).toUtf8();
    if (text.startsWith('@')) { // more than a command line holds
        QFile file(QString::fromLocal8Bit(text.mid(1)));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        text = file.readAll();
    }
    // Parts of 16 bytes: a stalled owner has sent only the first of them.
    std::unique_ptr<X11SelectionOwner> owner;
    std::function<void(std::uint32_t)> take;
    if (host) {
        take = [](std::uint32_t) {};
    } else if (byChild) {
        QProcess* child = startTaker(arguments);
        take = [child](std::uint32_t time) { child->write(QByteArray::number(time) + '\n'); };
    } else {
        owner = std::make_unique<X11SelectionOwner>(arguments.at(1).toUtf8(), text, X11SelectionOwner::Answer(answer),
                                                    16, "UTF8_STRING", !onRelease && !whenTold,
                                                    [](bool answered) { say(answered ? "answered" : "asked"); });
        take = [&owner](std::uint32_t time) {
            owner->own(time);
            say("owned");
        };
    }
    if (whenTold) {
        takeWhenTold(*owner);
        return app.exec();
    }
    std::unique_ptr<SelectArea> area;
    if (onRelease || host) {
        area = std::make_unique<SelectArea>(take, onRelease ? arguments.value(onReleaseAt + 1).toInt() : 0);
        area->setWindowTitle(QStringLiteral("parlavine-selectionowner"));
        if (intoAt >= 0) {
            area->winId();
            area->windowHandle()->setParent(QWindow::fromWinId(WId(arguments.value(intoAt + 1).toULongLong())));
            area->setGeometry(0, 0, 400, 80);
        } else {
            area->setGeometry(0, 400, 400, 80);
        }
        area->show();
        if (host)
            say(QByteArray("window " + QByteArray::number(area->winId())).constData());
    } else {
        say("owned");
    }
    return app.exec();
}
