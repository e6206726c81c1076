/*
 * Borrows Qt's X connection and makes requests on it. The queries send and then wait for the
 * server's answer, handing it over as a TReply that frees it. A failed query gives a null reply
 * with the error dropped, so callers must test it.
 */
#include "platform/desktop/X11Connection.h"

#include <QGuiApplication>
#include <vector>

xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

TReply<xcb_get_window_attributes_reply_t> Attributes(xcb_connection_t* connection, xcb_window_t window)
{
    return TReply<xcb_get_window_attributes_reply_t>(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
}

TReply<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* connection, xcb_window_t window)
{
    return TReply<xcb_get_geometry_reply_t>(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
}

xcb_window_t OuterWindow(xcb_connection_t* connection, xcb_window_t window)
{
    // Climbs one parent per query: a client inside a frame on the root first yields the frame,
    // then stops there because the frame's parent is the root. A failed query ends the climb at
    // the window reached so far.
    for (;;) {
        const TReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

void SendShape(xcb_connection_t* connection, xcb_window_t window, xcb_shape_kind_t kind, const QRegion& shape)
{
    if (shape.isEmpty()) {
        // Setting no mask removes the shape; an empty rectangle list would leave an empty region
        // instead.
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, kind, window, 0, 0, XCB_PIXMAP_NONE);
        return;
    }
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<std::size_t>(shape.rectCount()));
    for (const QRect& rect : shape)
        rects.push_back({static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
            static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height())});
    // A region's rectangles come in bands from the top, each from the left.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
        static_cast<uint32_t>(rects.size()), rects.data());
}
