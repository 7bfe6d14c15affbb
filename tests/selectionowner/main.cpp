// parlavine-selectionowner <PRIMARY|CLIPBOARD> <whole|parts|late|stalled|never> <text|@file> [--on-release [MS]]
// Another program's selection, answered as told: at once, in parts, 600 ms late, with its first part only,
// or never. With --on-release it shows a window and takes the selection when a button is released
// over it, as a program does when text is selected in it, MS milliseconds after the release when
// given (a busy program), at the release's time; otherwise it owns it from the start.
// Prints "shown" once its window is up, "owned" each time it has taken the selection,
// "answered" each time the server has its answer to a request, and "asked" for each request
// left unanswered.
#include "X11SelectionOwner.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class SelectArea : public QLabel
{
public:
    SelectArea(X11SelectionOwner& owner, int takingMs)
        : QLabel(QStringLiteral("select here")), owner(owner), takingMs(takingMs)
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const auto time = std::uint32_t(event->timestamp());
        QTimer::singleShot(takingMs, this, [this, time] {
            owner.own(time);
            say("owned");
        });
    }
    void showEvent(QShowEvent*) override
    {
        QTimer::singleShot(0, [] { say("shown"); });
    }

private:
    X11SelectionOwner& owner;
    const int takingMs;
};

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
    QByteArray text = arguments.at(3).toUtf8();
    if (text.startsWith('@')) { // more than a command line holds
        QFile file(QString::fromLocal8Bit(text.mid(1)));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        text = file.readAll();
    }
    // Parts of 16 bytes: a stalled owner has sent only the first of them.
    X11SelectionOwner owner(arguments.at(1).toUtf8(), text, X11SelectionOwner::Answer(answer), 16, "UTF8_STRING", !onRelease,
                            [](bool answered) { say(answered ? "answered" : "asked"); });
    std::unique_ptr<SelectArea> area;
    if (onRelease) {
        area = std::make_unique<SelectArea>(owner, arguments.value(onReleaseAt + 1).toInt());
        area->setWindowTitle(QStringLiteral("parlavine-selectionowner"));
        area->setGeometry(0, 400, 400, 80);
        area->show();
    } else {
        say("owned");
    }
    return app.exec();
}
