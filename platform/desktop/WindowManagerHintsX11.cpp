#include "platform/desktop/WindowManagerHints.h"

#include "platform/desktop/X11Connection.h"

#include <QDeadlineTimer>
#include <QList>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The EWMH's desktop number for "every desktop".
constexpr uint32_t AllDesktops = 0xFFFFFFFF;
// How a request tells the window manager who asks: a program, not a pager.
constexpr uint32_t FromApplication = 1;
// ICCCM's states of a window its window manager manages.
constexpr uint32_t NormalState = 1;
constexpr uint32_t IconicState = 3;

// A top-level window on the X server, through the program's own connection.
struct TXWindow {
    xcb_connection_t* Connection;
    xcb_window_t Id;

    xcb_atom_t Atom(const char* name) const
    {
        const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            Connection, xcb_intern_atom(Connection, false, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The 32-bit values of a property of `window`; empty where it has none.
    QList<uint32_t> Values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            Connection, xcb_get_property(Connection, false, window, property, type, 0, 1024), nullptr));
        if (!reply || reply->format != 32 || reply->type != type)
            return {};
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        return QList<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }

    xcb_window_t Root() const
    {
        const TReply<xcb_get_geometry_reply_t> geometry = Geometry(Connection, Id);
        return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    }

    // A window manager that has taken the window in has given it a state
    // (WM_STATE); until then the window's own properties are what it reads
    // when it does, and once it has, it keeps them itself.
    bool Managed() const
    {
        const xcb_atom_t state = Atom("WM_STATE");
        const QList<uint32_t> values = Values(Id, state, state);
        return !values.isEmpty() && (values.front() == NormalState || values.front() == IconicState);
    }

    // A request to the window manager about the window, sent to the root
    // window as the EWMH has a program send it.
    void Ask(xcb_atom_t type, const std::array<uint32_t, 5>& data) const
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = Id;
        message.type = type;
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(Connection, false, Root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&message));
    }
};

std::optional<TXWindow> XWindow(const QWidget& window)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || !window.isWindow() || !window.internalWinId())
        return std::nullopt;
    return TXWindow{connection, static_cast<xcb_window_t>(window.internalWinId())};
}

// Adds the states of _NET_WM_STATE named, or takes them away.
void SetStates(const TXWindow& window, std::initializer_list<const char*> names, bool set)
{
    const xcb_atom_t property = window.Atom("_NET_WM_STATE");
    QList<xcb_atom_t> states;
    for (const char* name : names)
        states << window.Atom(name);
    if (window.Managed()) {
        // Two states a request.
        for (qsizetype i = 0; i < states.size(); i += 2)
            window.Ask(property,
                {set ? 1u : 0u, states[i], i + 1 < states.size() ? states[i + 1] : xcb_atom_t(XCB_ATOM_NONE),
                    FromApplication, 0});
        return;
    }
    // Qt adds its own states to those the window has when it maps it.
    QList<xcb_atom_t> held = window.Values(window.Id, property, XCB_ATOM_ATOM);
    for (const xcb_atom_t state : states) {
        held.removeAll(state);
        if (set)
            held << state;
    }
    if (held.isEmpty())
        xcb_delete_property(window.Connection, window.Id, property);
    else
        xcb_change_property(window.Connection, XCB_PROP_MODE_REPLACE, window.Id, property, XCB_ATOM_ATOM, 32,
            static_cast<uint32_t>(held.size()), held.constData());
}

} // namespace

void ShowOnAllWorkspaces(QWidget& widget, bool all)
{
    const std::optional<TXWindow> window = XWindow(widget);
    if (!window)
        return;
    SetStates(*window, {"_NET_WM_STATE_STICKY"}, all);
    const xcb_atom_t desktop = window->Atom("_NET_WM_DESKTOP");
    if (window->Managed()) {
        const QList<uint32_t> current
            = window->Values(window->Root(), window->Atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
        window->Ask(desktop, {all ? AllDesktops : current.value(0, 0), FromApplication, 0, 0, 0});
    } else if (all) {
        xcb_change_property(
            window->Connection, XCB_PROP_MODE_REPLACE, window->Id, desktop, XCB_ATOM_CARDINAL, 32, 1, &AllDesktops);
    } else {
        // The window manager puts it on the current one.
        xcb_delete_property(window->Connection, window->Id, desktop);
    }
    xcb_flush(window->Connection);
}

void ShowInTaskLists(QWidget& widget, bool shown)
{
    if (const std::optional<TXWindow> window = XWindow(widget)) {
        SetStates(*window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}, !shown);
        xcb_flush(window->Connection);
    }
}

void TakeBackAttention(QWidget& widget)
{
    if (const std::optional<TXWindow> window = XWindow(widget)) {
        SetStates(*window, {"_NET_WM_STATE_DEMANDS_ATTENTION"}, false);
        xcb_flush(window->Connection);
    }
}

void Withdraw(QWidget& widget, std::chrono::milliseconds wait)
{
    const std::optional<TXWindow> window = XWindow(widget);
    widget.hide();
    if (!window)
        return;
    xcb_flush(window->Connection);
    const QDeadlineTimer deadline(wait);
    while (window->Managed() && !deadline.hasExpired())
        QThread::msleep(2);
}
