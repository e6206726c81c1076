/*
 * Asks an X server about its windows over an xcb connection of its own and turns the answers into
 * Qt values. Each query sends its request and waits at once for the reply, which a TReply frees on
 * return, so results are copied out before that. A request that fails, as for a window that is
 * gone, gives a null reply, and the query then answers with an empty or fallback value. AskToClose
 * sends an event and waits for nothing; Showing works on a captured image alone.
 */
#include "e2e/XView.h"

#include <xcb/shape.h>

#include <cstring>

// xcb_connect returns an object even when it fails, so the error has to be tested before the setup
// data is read. An empty name becomes null, which makes xcb use DISPLAY. The root is that of the
// first screen.
TXView::TXView(const QByteArray& display)
    : FConnection(xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr))
{
    // A server that is not there has no root: every question gets no answer.
    FRoot = xcb_connection_has_error(FConnection) ? xcb_window_t(XCB_WINDOW_NONE)
                                                  : xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
}

TXView::~TXView()
{
    xcb_disconnect(FConnection);
}

xcb_atom_t TXView::Atom(const char* name) const
{
    // The 0 lets the server create an unknown name, so XCB_ATOM_NONE here means a failed request,
    // not an unused name.
    const auto atom = Reply(xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray TXView::Property(xcb_window_t window, const char* name, xcb_atom_t type) const
{
    // The length limit counts 32-bit units: 1 << 20 of them is 4 MiB. The first 0 keeps the
    // property from being deleted by the read.
    const auto reply = Reply(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, window, Atom(name), type, 0, 1u << 20), nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
}

QList<quint32> TXView::Values(xcb_window_t window, const char* name, xcb_atom_t type) const
{
    const auto reply = Reply(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, window, Atom(name), type, 0, 1u << 20), nullptr));
    // A property that does not exist is still answered, with format 0, so this test covers it too.
    if (!reply || reply->format != 32)
        return {};
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values.
    return QList<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

QString TXView::Title(xcb_window_t window) const
{
    return QString::fromUtf8(Property(window, "_NET_WM_NAME"));
}

bool TXView::Viewable(xcb_window_t window) const
{
    const auto attributes = Reply(
        xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
    // Viewable also needs every ancestor mapped, so a mapped window in an unmapped frame gives
    // false.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QPoint TXView::Place(xcb_window_t window) const
{
    const auto place = Reply(xcb_translate_coordinates_reply(
        FConnection, xcb_translate_coordinates(FConnection, window, FRoot, 0, 0), nullptr));
    return place ? QPoint(place->dst_x, place->dst_y) : QPoint(-1, -1);
}

QRect TXView::Geometry(xcb_window_t window) const
{
    const auto geometry = Reply(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
    // Geometry's own x and y are relative to the parent, which is the frame once a window is
    // managed, so the position comes from translating the window's origin to the root.
    const auto place = Reply(xcb_translate_coordinates_reply(
        FConnection, xcb_translate_coordinates(FConnection, window, FRoot, 0, 0), nullptr));
    if (!geometry || !place)
        return {};
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

QRegion TXView::Shape(xcb_window_t window, xcb_shape_kind_t kind) const
{
    const auto reply = Reply(xcb_shape_get_rectangles_reply(
        FConnection, xcb_shape_get_rectangles(FConnection, window, kind), nullptr));
    QRegion shape;
    if (!reply)
        return shape;
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        shape += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    return shape;
}

// The image first points into the reply's memory; the copy has to be made before the reply is
// freed. An area reaching beyond the root makes the request fail and gives a null image.
QImage TXView::Screen(QRect area) const
{
    const auto reply = Reply(xcb_get_image_reply(FConnection,
        xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot, static_cast<int16_t>(area.x()),
            static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()),
            ~0u),
        nullptr));
    if (!reply)
        return {};
    // Depth 24 comes as 32 bits a pixel, rows unpadded.
    return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), QImage::Format_RGB32).copy();
}

xcb_window_t TXView::TopLevel(xcb_window_t window) const
{
    // Climbs one parent at a time. If a window disappears on the way, the last one reached is
    // returned.
    for (;;) {
        const auto tree = Reply(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, window), nullptr));
        if (!tree || tree->parent == FRoot)
            return window;
        window = tree->parent;
    }
}

QRect TXView::Frame(xcb_window_t window) const
{
    // The size leaves the border out: width 300 with border 1 gives 302.
    const auto geometry
        = Reply(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, TopLevel(window)), nullptr));
    return geometry ? QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                            geometry->height + 2 * geometry->border_width)
                    : QRect();
}

std::vector<xcb_window_t> TXView::Stacking() const
{
    const auto tree = Reply(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, FRoot), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

QRegion Showing(const QImage& screen, QRgb color)
{
    // The mask drops alpha, so 0xff102030 matches 0x00102030.
    QRegion showing;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if ((screen.pixel(x, y) & RGB_MASK) == (color & RGB_MASK))
                showing += QRect(x, y, 1, 1);
    return showing;
}

void TXView::AskToClose(xcb_window_t window) const
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the server delivers the event to the client that created the window.
    xcb_send_event(Connection(), false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // No reply is awaited that would push the request out, so it must be flushed.
    xcb_flush(Connection());
}
