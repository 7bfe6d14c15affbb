#include "platform/X11InputEventSource.h"

#include "platform/ProcessTree.h"
#include "platform/X11Keys.h"
#include "platform/X11SelectionReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QX11Info>

#include <xcb/record.h>
#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xfixes.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Recorded core device events are plain 32-byte events, one after the other.
const int kEventSize = 32;
// The reply category of intercepted server-to-client data (the others mark start, end, clients).
const std::uint8_t kCategoryFromServer = 0;
// Deeper than any real window tree; stops a loop on a tree that changes under us.
const int kMaxDepth = 32;
// Far more than a capture keeps, and no more: a selection may be a whole log file.
const int kSelectionBytes = 64 * 1024;
// An owner that does not answer by then is taken to have nothing.
const int kSelectionWaitMs = 300;
// Owner changes kept: more than a drag and its program's helpers make.
const int kOwnerChangesKept = 16;
// Windows remembered under the pointer below programs' windows since the last press: a drag's
// whole path, and more.
const int kBelowKept = 64;

template <typename Reply>
struct Freed {
    Reply* reply;
    explicit Freed(Reply* r) : reply(r) {}
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

std::uint32_t internAtom(xcb_connection_t* connection, const char* name)
{
    Freed<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : std::uint32_t(XCB_ATOM_NONE);
}

} // namespace

X11InputEventSource::X11InputEventSource(QObject* parent) : InputEventSource(parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        reportUnsupported(QStringLiteral("the platform is \"%1\", not \"xcb\"").arg(QGuiApplication::platformName()));
        return;
    }
    xcb_connection_t* qtConnection = QX11Info::connection();
    const xcb_query_extension_reply_t* record = xcb_get_extension_data(qtConnection, &xcb_record_id);
    if (!record || !record->present) {
        reportUnsupported(QStringLiteral("the X server has no RECORD extension"));
        return;
    }
    supported = true;
    keySymbols = xcb_key_symbols_alloc(qtConnection);
    wmStateAtom = internAtom(qtConnection, "WM_STATE");
    // The window manager of a screen owns this selection while it runs.
    wmSelectionAtom = internAtom(qtConnection, ("WM_S" + QByteArray::number(QX11Info::appScreen())).constData());
    clipboardAtom = internAtom(qtConnection, "CLIPBOARD");
}

X11InputEventSource::~X11InputEventSource()
{
    stop();
    if (keySymbols)
        xcb_key_symbols_free(keySymbols);
}

void X11InputEventSource::reportUnsupported(const QString& why)
{
    qInfo("Global mouse and keyboard events are unsupported: %s", qPrintable(why));
}

void X11InputEventSource::start()
{
    if (!supported)
        return;
    if (!openRecording()) {
        qWarning("Global mouse and keyboard events could not be recorded on this display");
        stop();
        return;
    }
    openWatching();
}

void X11InputEventSource::openWatching()
{
    watching = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(watching)) {
        xcb_disconnect(watching);
        watching = nullptr;
        return;
    }
    // Keyboard map changes reach every connection unasked; selection owners only when asked.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(watching, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        Freed<xcb_xfixes_query_version_reply_t> version(
            xcb_xfixes_query_version_reply(watching, xcb_xfixes_query_version(watching, 1, 0), nullptr));
        if (version) {
            xcb_xfixes_select_selection_input(watching, QX11Info::appRootWindow(), XCB_ATOM_PRIMARY,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
            xfixesFirstEvent = xfixes->first_event;
            selectionWatched = true;
        }
    }
    xcb_flush(watching);
    watchNotifier.reset(new QSocketNotifier(xcb_get_file_descriptor(watching), QSocketNotifier::Read));
    connect(watchNotifier.data(), &QSocketNotifier::activated, this, &X11InputEventSource::readWatched);
}

bool X11InputEventSource::openRecording()
{
    recording = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(recording))
        return false;
    Freed<xcb_record_query_version_reply_t> version(xcb_record_query_version_reply(
        recording, xcb_record_query_version(recording, XCB_RECORD_MAJOR_VERSION, XCB_RECORD_MINOR_VERSION), nullptr));
    if (!version)
        return false;

    const xcb_record_context_t context = xcb_generate_id(recording);
    xcb_record_range_t range{};
    range.device_events.first = XCB_KEY_PRESS;
    range.device_events.last = XCB_MOTION_NOTIFY;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_generic_error_t* error = xcb_request_check(
        recording, xcb_record_create_context_checked(recording, context, 0, 1, 1, &clients, &range));
    if (error) {
        std::free(error);
        return false;
    }
    // From here on the server streams replies to this one request until the connection closes;
    // the context goes with the connection.
    enableSequence = xcb_record_enable_context(recording, context).sequence;
    xcb_flush(recording);
    notifier.reset(new QSocketNotifier(xcb_get_file_descriptor(recording), QSocketNotifier::Read));
    connect(notifier.data(), &QSocketNotifier::activated, this, &X11InputEventSource::readRecorded);
    return true;
}

void X11InputEventSource::stop()
{
    notifier.reset();
    if (recording) {
        xcb_disconnect(recording);
        recording = nullptr;
    }
    watchNotifier.reset();
    if (watching) {
        xcb_disconnect(watching);
        watching = nullptr;
    }
    selectionWatched = false;
    ownerChanges.clear();
    below.clear();
}

void X11InputEventSource::readWatched()
{
    while (watching) {
        xcb_generic_event_t* event = xcb_poll_for_event(watching);
        if (!event)
            break;
        const std::uint8_t type = event->response_type & 0x7f;
        if (selectionWatched && type == xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            if (ownerChanges.size() == kOwnerChangesKept)
                ownerChanges.removeFirst();
            ownerChanges.append({notify->timestamp, notify->owner});
            emit selectionChanged(notify->timestamp, notify->owner);
        } else if (type == XCB_MAPPING_NOTIFY
                   && reinterpret_cast<const xcb_mapping_notify_event_t*>(event)->request == XCB_MAPPING_KEYBOARD) {
            // A new layout: the cached map would still name the old layout's keys.
            xcb_key_symbols_free(keySymbols);
            keySymbols = xcb_key_symbols_alloc(QX11Info::connection());
        }
        std::free(event);
    }
    if (watching && xcb_connection_has_error(watching)) {
        qWarning("Selection and keyboard map changes are no longer heard: the connection broke");
        watchNotifier.reset();
        xcb_disconnect(watching);
        watching = nullptr;
        selectionWatched = false;
    }
}

void X11InputEventSource::readRecorded()
{
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    while (recording && xcb_poll_for_reply(recording, enableSequence, &reply, &error)) {
        std::free(error);
        error = nullptr;
        auto* recorded = static_cast<xcb_record_enable_context_reply_t*>(reply);
        if (recorded && recorded->category == kCategoryFromServer)
            translate(xcb_record_enable_context_data(recorded), xcb_record_enable_context_data_length(recorded));
        std::free(reply);
        reply = nullptr;
    }
    if (recording && xcb_connection_has_error(recording)) {
        qWarning("Global mouse and keyboard events stopped: the recording connection broke");
        stop();
    }
}

void X11InputEventSource::translate(const std::uint8_t* data, int length)
{
    for (int offset = 0; offset + kEventSize <= length; offset += kEventSize) {
        // Press, release and motion events of keys and buttons share one layout.
        const auto* raw = reinterpret_cast<const xcb_key_press_event_t*>(data + offset);
        InputEvent event;
        event.time = raw->time;
        event.pos = QPoint(raw->root_x, raw->root_y);
        switch (raw->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            readWatched(); // a keyboard map change announced before the key applies to it
            event.type = (raw->response_type & 0x7f) == XCB_KEY_PRESS ? InputEvent::KeyPress : InputEvent::KeyRelease;
            event.key = X11Keys::keyOf(xcb_key_symbols_get_keysym(keySymbols, raw->detail, 0));
            break;
        case XCB_BUTTON_PRESS:
            // A press begins another gesture: what lay under the pointer before is the last one's.
            below.clear();
            event.type = InputEvent::ButtonPress;
            event.button = raw->detail;
            break;
        case XCB_BUTTON_RELEASE:
            event.type = InputEvent::ButtonRelease;
            event.button = raw->detail;
            break;
        case XCB_MOTION_NOTIFY:
            event.type = InputEvent::Motion;
            break;
        default:
            return; // nothing else was asked for; an unknown size ends the block
        }
        deliver(event);
    }
}

WId X11InputEventSource::windowAt(const QPoint& pos)
{
    if (!supported)
        return 0;
    // A reparenting window manager puts a frame between the root and the program's window; the
    // program's window is the one that carries WM_STATE. Without a manager nobody sets WM_STATE,
    // and the top-level window is the program's; with one, a top-level window without it is a
    // program's pop-up or the manager's own (a title bar, its menu), which is no program's. The
    // walk goes on to the deepest window: another program may be embedded in this one's, as
    // tabbed hosts embed terminals.
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = QX11Info::appRootWindow();
    QVector<std::uint32_t> path;
    int program = -1;
    for (xcb_window_t current = root; path.size() < kMaxDepth;) {
        Freed<xcb_translate_coordinates_reply_t> step(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, root, current, pos.x(), pos.y()), nullptr));
        if (!step || step->child == XCB_WINDOW_NONE)
            break;
        current = step->child;
        path.append(current);
        if (program < 0 && hasWmState(current))
            program = path.size() - 1;
    }
    if (path.isEmpty())
        return 0;
    if (program < 0) {
        if (belongsToWindowManager(path.first()))
            return 0;
        program = 0;
    }
    rememberBelow(path.at(program), path.mid(program + 1));
    return path.at(program);
}

bool X11InputEventSource::belongsToWindowManager(std::uint32_t window)
{
    if (wmSelectionAtom == XCB_ATOM_NONE)
        return false;
    xcb_connection_t* connection = QX11Info::connection();
    Freed<xcb_get_selection_owner_reply_t> manager(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, wmSelectionAtom), nullptr));
    return manager && manager->owner != XCB_WINDOW_NONE && clientOf(manager->owner) == clientOf(window);
}

// The program's own windows below its window add nothing to what its window tells.
void X11InputEventSource::rememberBelow(std::uint32_t program, const QVector<std::uint32_t>& windows)
{
    for (const std::uint32_t window : windows) {
        if (clientOf(window) == clientOf(program))
            continue;
        const auto seen = std::find_if(below.begin(), below.end(), [&](const Below& known) {
            return known.program == program && known.window == window;
        });
        if (seen != below.end())
            below.erase(seen);
        else if (below.size() == kBelowKept)
            below.removeFirst();
        below.append({program, window});
    }
}

// A remembered window counts while it still lies inside the program's: once it has gone the
// server gives its client's ids to the next client that connects, and one moved out is shown by
// itself.
QVector<std::uint32_t> X11InputEventSource::windowsOfProgram(std::uint32_t program)
{
    QVector<std::uint32_t> windows{program};
    for (const Below& known : below) {
        if (known.program == program && liesInside(known.window, program))
            windows.append(known.window);
    }
    return windows;
}

bool X11InputEventSource::liesInside(std::uint32_t window, std::uint32_t ancestor)
{
    xcb_connection_t* connection = QX11Info::connection();
    for (int depth = 0; depth < kMaxDepth && window != XCB_WINDOW_NONE; ++depth) {
        // Asked for, a window that has gone is an answer here, not an error for Qt to report.
        xcb_generic_error_t* error = nullptr;
        Freed<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error));
        std::free(error);
        if (!tree)
            return false;
        if (tree->parent == ancestor)
            return true;
        window = tree->parent;
    }
    return false;
}

bool X11InputEventSource::hasWmState(std::uint32_t window)
{
    if (wmStateAtom == XCB_ATOM_NONE)
        return false;
    xcb_connection_t* connection = QX11Info::connection();
    Freed<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmStateAtom, XCB_ATOM_ANY, 0, 0), nullptr));
    return property && property->type != XCB_ATOM_NONE;
}

SelectionText X11InputEventSource::selectionText()
{
    // The drag already put the text on PRIMARY: read there, neither Ctrl+C (it would interrupt
    // whatever runs in a terminal) nor the clipboard (it is the user's).
    return read(XCB_ATOM_PRIMARY, QClipboard::Selection);
}

// Not through QClipboard: it waits five seconds for an owner that does not answer, with the whole
// program stopped.
SelectionText X11InputEventSource::clipboardText()
{
    return clipboardAtom == XCB_ATOM_NONE ? SelectionText() : read(clipboardAtom, QClipboard::Clipboard);
}

SelectionText X11InputEventSource::read(std::uint32_t selection, QClipboard::Mode mode)
{
    if (!supported)
        return {};
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Our own selection is served by our own event loop, which the reader's wait would block.
    if (mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard())
        return {clipboard->text(mode), true};
    if (!selectionReader)
        selectionReader.reset(new X11SelectionReader);
    return selectionReader->read(selection, kSelectionBytes, kSelectionWaitMs);
}

bool X11InputEventSource::selectionTakenSince(quint32 time, WId window)
{
    if (!selectionWatched)
        return true;
    // After a round trip every owner change the server made before it is in the queue.
    std::free(xcb_get_input_focus_reply(watching, xcb_get_input_focus(watching), nullptr));
    readWatched();
    if (!selectionWatched)
        return true; // the connection broke meanwhile
    const QVector<OwnerChange> changes = ownerChanges;
    for (const OwnerChange& change : changes) {
        // Event times wrap: compared as a signed distance.
        if (qint32(change.time - time) >= 0 && sameProgram(change.owner, window))
            return true;
    }
    return false;
}

// Every resource a client makes carries the client's id base in the bits outside the server's
// resource mask: the owner's window and a window of the program come from one connection when
// those bits agree.
std::uint32_t X11InputEventSource::clientOf(std::uint32_t resource) const
{
    return resource & ~xcb_get_setup(QX11Info::connection())->resource_id_mask;
}

bool X11InputEventSource::sameProgram(WId owner, WId window)
{
    if (!supported || owner == XCB_WINDOW_NONE || window == XCB_WINDOW_NONE)
        return false;
    const QVector<std::uint32_t> windows = windowsOfProgram(std::uint32_t(window));
    const std::uint32_t ownerClient = clientOf(std::uint32_t(owner));
    for (const std::uint32_t candidate : windows) {
        if (clientOf(candidate) == ownerClient)
            return true;
    }
    return openClientIds() && sameProcessTree(std::uint32_t(owner), windows);
}

// A program may hold its selection on a connection of its own, or leave it to a program it runs;
// the X-Resource extension tells the process of each client on this machine. An owner whose
// process is unknown is nobody's.
bool X11InputEventSource::sameProcessTree(std::uint32_t owner, const QVector<std::uint32_t>& windows)
{
    const QHash<std::uint32_t, std::uint32_t> processes = processesOf(QVector<std::uint32_t>{owner} + windows);
    const std::uint32_t ownerProcess = processes.value(clientOf(owner));
    if (ownerProcess == 0)
        return false;
    QSet<std::uint32_t> programs;
    for (const std::uint32_t window : windows) {
        if (const std::uint32_t process = processes.value(clientOf(window)))
            programs.insert(process);
    }
    return ProcessTree().descendsFrom(ownerProcess, programs);
}

bool X11InputEventSource::openClientIds()
{
    if (clientIdsAsked)
        return clientIdsKnown;
    clientIdsAsked = true;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(connection, &xcb_res_id);
    if (!res || !res->present)
        return false;
    // Client ids came with version 1.2.
    Freed<xcb_res_query_version_reply_t> version(
        xcb_res_query_version_reply(connection, xcb_res_query_version(connection, 1, 2), nullptr));
    clientIdsKnown = version && (version->server_major > 1 || version->server_minor >= 2);
    return clientIdsKnown;
}

// The process id of each client that made one of the resources, by the client's id base, in one
// round trip; a client that has gone or runs on another host is missing.
QHash<std::uint32_t, std::uint32_t> X11InputEventSource::processesOf(const QVector<std::uint32_t>& resources)
{
    QVector<xcb_res_client_id_spec_t> specs;
    for (const std::uint32_t resource : resources)
        specs.append({resource, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID});
    xcb_connection_t* connection = QX11Info::connection();
    Freed<xcb_res_query_client_ids_reply_t> ids(xcb_res_query_client_ids_reply(
        connection, xcb_res_query_client_ids(connection, std::uint32_t(specs.size()), specs.constData()), nullptr));
    QHash<std::uint32_t, std::uint32_t> processes;
    if (!ids)
        return processes;
    for (auto it = xcb_res_query_client_ids_ids_iterator(ids.reply); it.rem > 0; xcb_res_client_id_value_next(&it)) {
        const bool pid = it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID;
        if (pid && xcb_res_client_id_value_value_length(it.data) == 1)
            processes.insert(clientOf(it.data->spec.client), *xcb_res_client_id_value_value(it.data));
    }
    return processes;
}
