#include "X11SelectionOwner.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

const auto kLateBy = std::chrono::milliseconds(600);

xcb_atom_t atomNamed(xcb_connection_t* connection, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

X11SelectionOwner::X11SelectionOwner(const QByteArray& selection, const QByteArray& text, Answer answer, int part,
                                     const QByteArray& target, bool ownNow,
                                     std::function<void(bool answered)> onRequest)
    : m_text(text), m_answer(answer), m_part(part), m_onRequest(std::move(onRequest)),
      m_connection(xcb_connect(nullptr, nullptr))
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    m_target = atomNamed(m_connection, target);
    m_incr = atomNamed(m_connection, "INCR");
    m_selection = atomNamed(m_connection, selection);
    if (ownNow)
        own();
    m_thread = std::thread([this] { serve(); });
}

X11SelectionOwner::~X11SelectionOwner()
{
    m_stop = true;
    m_thread.join();
    xcb_disconnect(m_connection);
}

void X11SelectionOwner::own(std::uint32_t time)
{
    xcb_set_selection_owner(m_connection, m_window, m_selection, time);
    // The server handles each connection's requests in its own order: without a round trip a
    // reader's request could come first and find no owner.
    roundTrip();
}

void X11SelectionOwner::roundTrip()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11SelectionOwner::serve()
{
    while (!m_stop) {
        pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&readable, 1, 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_SELECTION_REQUEST && m_answer == Never) {
                if (m_onRequest)
                    m_onRequest(false);
            } else if (type == XCB_SELECTION_REQUEST) {
                const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
                const Request asked{request->requestor, request->selection, request->target, request->property,
                                    request->time};
                if (m_answer == Late) {
                    m_pending = asked;
                    m_due = std::chrono::steady_clock::now() + kLateBy;
                } else {
                    answer(asked);
                }
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                nextPart(notify->window, notify->atom, notify->state);
            }
            std::free(event);
        }
        if (m_pending.requestor != 0 && std::chrono::steady_clock::now() >= m_due) {
            answer(m_pending);
            m_pending = Request();
        }
    }
}

void X11SelectionOwner::answer(const Request& request)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_ATOM_NONE;
    if (request.target == m_target) {
        notify.property = request.property;
        if (m_answer == Whole || m_answer == Late) {
            put(request.requestor, request.property, m_text);
        } else {
            // Told when the reader deletes a part, the cue for the next one.
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_connection, request.requestor, XCB_CW_EVENT_MASK, &events);
            const std::uint32_t size = std::uint32_t(m_text.size());
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_incr, 32,
                                1, &size);
            m_requestor = request.requestor;
            m_property = request.property;
            m_sent = 0;
        }
    }
    xcb_send_event(m_connection, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
    roundTrip();
    ++m_answered;
    if (m_onRequest)
        m_onRequest(true);
}

void X11SelectionOwner::nextPart(std::uint32_t window, std::uint32_t property, std::uint8_t state)
{
    if (window != m_requestor || property != m_property || state != XCB_PROPERTY_DELETE || m_sent < 0)
        return;
    // A stalled owner sends its first part and nothing after.
    if (m_answer == Stalled && m_sent > 0)
        return;
    const QByteArray part = m_text.mid(m_sent, m_part);
    put(m_requestor, m_property, part);
    m_sent = part.isEmpty() ? -1 : m_sent + int(part.size()); // the empty part ends it
    xcb_flush(m_connection);
}

void X11SelectionOwner::put(std::uint32_t window, std::uint32_t property, const QByteArray& bytes)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, m_target, 8,
                        std::uint32_t(bytes.size()), bytes.constData());
}
