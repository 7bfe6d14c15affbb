#include "platform/X11SelectionReader.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Freed = std::unique_ptr<T, FreeReply>;

std::uint32_t internAtom(xcb_connection_t* connection, const char* name, std::uint16_t length)
{
    Freed<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr));
    return atom ? atom->atom : std::uint32_t(XCB_ATOM_NONE);
}

struct DestroyedAtEnd {
    xcb_connection_t* connection;
    std::uint32_t window;
    ~DestroyedAtEnd()
    {
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }
};

// The next event the predicate accepts, or null once the deadline has passed; others are dropped
// (this connection asks for nothing else).
xcb_generic_event_t* waitFor(xcb_connection_t* connection, const QDeadlineTimer& deadline,
                             const std::function<bool(const xcb_generic_event_t*)>& wanted)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if (wanted(event))
                return event;
            std::free(event);
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || xcb_connection_has_error(connection))
            return nullptr;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, int(left));
    }
}

// How many bytes a UTF-8 sequence opened by `lead` takes; 1 for a byte that opens none.
int sequenceLength(uchar lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// The bytes up to the end of the last whole sequence: a sequence is at most four bytes long, so
// its lead lies among the last four.
int wholeSequencesLength(const QByteArray& bytes)
{
    const int size = bytes.size();
    for (int back = 1; back <= std::min(4, size); ++back) {
        const auto byte = uchar(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue;
        return sequenceLength(byte) > back ? size - back : size;
    }
    return size;
}

} // namespace

// The cut goes before decoding: Qt puts a U+FFFD for every byte of an unfinished sequence, and
// chopping those afterwards could not tell them from one the owner sent.
QString X11SelectionReader::decode(const QByteArray& bytes, bool cut, bool utf8)
{
    // With their length: Qt 5 reads a QByteArray only up to its first NUL.
    if (!utf8)
        return QString::fromLatin1(bytes.constData(), bytes.size());
    return QString::fromUtf8(bytes.constData(), cut ? wholeSequencesLength(bytes) : bytes.size());
}

X11SelectionReader::~X11SelectionReader()
{
    if (connection)
        xcb_disconnect(connection);
}

bool X11SelectionReader::open()
{
    if (connection && !xcb_connection_has_error(connection))
        return true;
    if (connection)
        xcb_disconnect(connection);
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return false;
    root = screens.data->root;
    static const char propertyName[] = "PARLAVINE_SELECTION";
    static const char utf8Name[] = "UTF8_STRING";
    static const char incrName[] = "INCR";
    static const char plainUtf8Name[] = "text/plain;charset=utf-8";
    property = internAtom(connection, propertyName, sizeof propertyName - 1);
    utf8Atom = internAtom(connection, utf8Name, sizeof utf8Name - 1);
    incrAtom = internAtom(connection, incrName, sizeof incrName - 1);
    plainUtf8Atom = internAtom(connection, plainUtf8Name, sizeof plainUtf8Name - 1);
    return property != XCB_ATOM_NONE && utf8Atom != XCB_ATOM_NONE && incrAtom != XCB_ATOM_NONE
           && plainUtf8Atom != XCB_ATOM_NONE;
}

// Every request has a window of its own, destroyed once it is answered or given up: an answer
// that comes after its read gave up finds no window, and cannot pass for a later request's.
std::uint32_t X11SelectionReader::createRequestor()
{
    const std::uint32_t requestor = xcb_generate_id(connection);
    // Told when an owner sending in parts has put the next part.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return requestor;
}

SelectionText X11SelectionReader::read(std::uint32_t selection, int maxBytes, int timeoutMs)
{
    if (!open())
        return {};
    const QDeadlineTimer deadline(timeoutMs);
    // An older owner may offer Latin-1 only; some toolkits name their text by its MIME type only.
    const struct {
        std::uint32_t target;
        bool utf8;
    } targets[] = {{utf8Atom, true}, {XCB_ATOM_STRING, false}, {plainUtf8Atom, true}};
    for (const auto& asked : targets) {
        const Answer answer = convert(selection, asked.target, maxBytes, deadline);
        if (answer.refused)
            continue;
        const bool cut = !answer.whole || answer.bytes.size() >= maxBytes;
        return {decode(answer.bytes, cut, asked.utf8), answer.whole};
    }
    return {};
}

X11SelectionReader::Answer X11SelectionReader::convert(std::uint32_t selection, std::uint32_t target, int maxBytes,
                                                       const QDeadlineTimer& deadline)
{
    const std::uint32_t requestor = createRequestor();
    const DestroyedAtEnd destroyed{connection, requestor};
    xcb_convert_selection(connection, requestor, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const std::uint32_t name = property;
    xcb_generic_event_t* event =
        waitFor(connection, deadline, [requestor, selection, target, name](const xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            return notify->requestor == requestor && notify->selection == selection && notify->target == target
                   && (notify->property == name || notify->property == XCB_ATOM_NONE);
        });
    Answer answer;
    if (!event)
        return answer;
    answer.refused = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE;
    std::free(event);
    if (answer.refused)
        return answer;
    const std::uint32_t words = std::uint32_t(maxBytes) / 4 + 1;
    Freed<xcb_get_property_reply_t> value(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, words),
        nullptr));
    if (!value)
        return answer;
    // Deleting the property is also the owner's signal to send the first part.
    xcb_delete_property(connection, requestor, property);
    xcb_flush(connection);
    if (value->type == incrAtom)
        return readIncrementally(requestor, maxBytes, deadline);
    answer.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                              xcb_get_property_value_length(value.get()))
                       .left(maxBytes);
    return answer;
}

X11SelectionReader::Answer X11SelectionReader::readIncrementally(std::uint32_t requestor, int maxBytes,
                                                                 const QDeadlineTimer& deadline)
{
    Answer answer;
    QByteArray& bytes = answer.bytes;
    const std::uint32_t name = property;
    // Every part is taken, so the owner finishes; only the first maxBytes are kept. An owner that
    // stops before those leaves the text not whole.
    for (;;) {
        xcb_generic_event_t* event = waitFor(connection, deadline, [requestor, name](const xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            return notify->window == requestor && notify->atom == name && notify->state == XCB_PROPERTY_NEW_VALUE;
        });
        Freed<xcb_get_property_reply_t> part(
            event ? xcb_get_property_reply(connection,
                                           xcb_get_property(connection, 1, requestor, property,
                                                            XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                            std::numeric_limits<std::uint32_t>::max() / 4),
                                           nullptr)
                  : nullptr);
        std::free(event);
        xcb_flush(connection);
        if (!part) {
            answer.whole = bytes.size() >= maxBytes;
            return answer;
        }
        const int length = xcb_get_property_value_length(part.get());
        if (length == 0)
            return answer; // the empty part ends the transfer
        if (bytes.size() < maxBytes)
            bytes.append(static_cast<const char*>(xcb_get_property_value(part.get())),
                         std::min(length, maxBytes - bytes.size()));
    }
}
