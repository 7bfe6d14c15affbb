#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

struct xcb_connection_t;

// Owns an X selection on a connection and thread of its own, as another program would: answers
// requests for its one target (UTF-8 text unless told) with its text in one piece, in parts of `part` bytes (the INCR protocol), in
// one piece after `delayMs`, with the first part only and then nothing more, or never.
class X11SelectionOwner
{
public:
    enum Answer { Whole, InParts, Late, Stalled, Never };

    // Owns the selection named `selection` ("PRIMARY", "CLIPBOARD", or one of the test's own) from
    // the start unless told to wait for own(). `onRequest` runs on the owner's thread after each
    // answer (true), and for an owner that never answers as each request comes (false).
    X11SelectionOwner(const QByteArray& selection, const QByteArray& text, Answer answer, int part = 64 * 1024,
                      const QByteArray& target = "UTF8_STRING", bool ownNow = true,
                      std::function<void(bool answered)> onRequest = {});
    ~X11SelectionOwner();
    X11SelectionOwner(const X11SelectionOwner&) = delete;
    X11SelectionOwner& operator=(const X11SelectionOwner&) = delete;

    std::uint32_t selection() const { return m_selection; }
    // Takes the selection at an X server time (0: the current time); done once the server has it.
    void own(std::uint32_t time = 0);
    // Requests answered so far, each counted once the server has its answer.
    int answered() const { return m_answered; }

private:
    struct Request {
        std::uint32_t requestor = 0;
        std::uint32_t selection = 0;
        std::uint32_t target = 0;
        std::uint32_t property = 0;
        std::uint32_t time = 0;
    };

    void serve();
    void answer(const Request& request);
    void nextPart(std::uint32_t window, std::uint32_t property, std::uint8_t state);
    void put(std::uint32_t window, std::uint32_t property, const QByteArray& bytes);
    void roundTrip();

    const QByteArray m_text;
    const Answer m_answer;
    const int m_part;
    const std::function<void(bool answered)> m_onRequest;
    xcb_connection_t* m_connection;
    std::uint32_t m_window = 0;
    std::uint32_t m_selection = 0;
    std::uint32_t m_target = 0;
    std::uint32_t m_incr = 0;
    std::uint32_t m_requestor = 0;
    std::uint32_t m_property = 0;
    int m_sent = -1;
    Request m_pending;
    std::chrono::steady_clock::time_point m_due;
    std::atomic<int> m_answered{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
