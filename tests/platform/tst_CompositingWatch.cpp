// PARLAVINE_TEST_NEEDS_DISPLAY: the compositing selection on a real X server.
#include "TestMain.h"
#include "platform/CompositingWatch.h"

#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <dlfcn.h>
#include <functional>

namespace {

// A compositing manager of our own: another client owning the selection.
class Compositor
{
public:
    Compositor() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~Compositor() { xcb_disconnect(m_connection); }

    void start()
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        static const char name[] = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
        xcb_set_selection_owner(m_connection, window, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        // a round trip: the server has given it the selection when this returns
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    xcb_connection_t* m_connection;
};

// Qt follows the selection on its own connection, from a window of its own; its notices would reach
// the watch's filter and cover for a watch that subscribes too late, so it stops here.
void stopQtFollowing(xcb_atom_t selection)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, QX11Info::appRootWindow()), nullptr);
    QVERIFY(tree);
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        xcb_xfixes_select_selection_input(connection, children[i], selection, 0);
    std::free(tree);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

xcb_atom_t compositingSelection()
{
    xcb_connection_t* connection = QX11Info::connection();
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Runs once right after the next answer to "who owns a selection" has arrived.
std::function<void()> afterOwnerAnswer;

} // namespace

// Stands in for libxcb's own, which it calls: the moment between the watch's question and what it
// does next, where a compositing manager starting at login lands.
extern "C" xcb_get_selection_owner_reply_t* xcb_get_selection_owner_reply(xcb_connection_t* c,
                                                                        xcb_get_selection_owner_cookie_t cookie,
                                                                        xcb_generic_error_t** e)
{
    using Real = xcb_get_selection_owner_reply_t* (*)(xcb_connection_t*, xcb_get_selection_owner_cookie_t,
                                                      xcb_generic_error_t**);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "xcb_get_selection_owner_reply"));
    xcb_get_selection_owner_reply_t* reply = real(c, cookie, e);
    if (afterOwnerAnswer) {
        afterOwnerAnswer();
        afterOwnerAnswer = nullptr;
    }
    return reply;
}

class TestCompositingWatch : public QObject
{
    Q_OBJECT
private slots:
    void compositorStartingWhileTheWatchBeginsIsSeen()
    {
        QVERIFY(QX11Info::isPlatformX11());
        stopQtFollowing(compositingSelection());
        Compositor compositor;
        afterOwnerAnswer = [&compositor] { compositor.start(); };
        CompositingWatch watch;
        QVERIFY(!afterOwnerAnswer);
        QTRY_VERIFY(watch.running());
    }
};

PARLAVINE_TEST_MAIN(TestCompositingWatch)
#include "tst_CompositingWatch.moc"
