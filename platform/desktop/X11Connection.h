#pragma once

// What the X11 implementations of the window system's units share: the
// program's own connection to the X server, its replies, and the requests
// more than one of them makes.

#include <QRegion>
#include <cstdlib>
#include <memory>
#include <xcb/shape.h>
#include <xcb/xcb.h>

// The connection Qt shows the program's windows through; null where Qt does
// not run on X11 (Qt's offscreen platform, say).
xcb_connection_t* XConnection();

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFree>;

TReply<xcb_get_window_attributes_reply_t> Attributes(xcb_connection_t* connection, xcb_window_t window);
TReply<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* connection, xcb_window_t window);

// The window's ancestor that is a child of the root: the outermost frame a
// window manager put it in, or the window itself.
xcb_window_t OuterWindow(xcb_connection_t* connection, xcb_window_t window);

// The shape of a window in its device pixels; an empty region shows all of it.
void SendShape(xcb_connection_t* connection, xcb_window_t window, xcb_shape_kind_t kind, const QRegion& shape);
