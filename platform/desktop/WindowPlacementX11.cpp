/*
 * Places top-level windows through an X server and reads back where they are. Centring takes two
 * steps: CentreOnScreen moves the window at once by the frame Qt knows, then hangs a
 * TFrameCentring on it, which waits for the window manager's frame extents, places the window
 * again and deletes itself. The other two functions ask or tell the server directly, converting
 * between its device pixels and Qt's. Without a connection only the first centring step is left.
 */
#include "platform/desktop/WindowPlacement.h"

#include "platform/desktop/DevicePixels.h"
#include "platform/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// The screen's available area, where a centred window goes.
std::optional<QRect> CentreArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::optional<QRect>(screen->availableGeometry()) : std::nullopt;
}

// Waits for the window manager to tell the size of the frame it puts a
// shown window in (_NET_FRAME_EXTENTS), then centres that frame. One show,
// one centring: a window that is hidden again is framed anew when it is
// next shown.
class TFrameCentring : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // winId() makes the native window if there is none yet, so events have an id to match. As a
    // child of the window, the filter is deleted with it.
    TFrameCentring(QWidget& window, xcb_connection_t* connection)
        : QObject(&window), FWindow(window), FConnection(connection), FId(static_cast<xcb_window_t>(window.winId()))
    {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        const TReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr));
        // No event names XCB_ATOM_NONE, so after a failed reply the filter matches nothing.
        FExtents = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        qGuiApp->installNativeEventFilter(this);
    }
    ~TFrameCentring() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event another client sent; masked off, 156 reads as 28, a
        // property change.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window != FId || property->atom != FExtents || property->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const TReply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
            FConnection, xcb_get_property(FConnection, false, FId, FExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        const std::optional<QRect> area = CentreArea();
        // The length is in bytes: four 32-bit values. On a mismatch the filter stays and waits for
        // the next change.
        if (!extents || xcb_get_property_value_length(extents.get()) != 4 * 4 || !area)
            return false;
        // Left, right, top, bottom.
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
        const qreal ratio = FWindow.devicePixelRatioF();
        // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3. At ratio 2, sides
        // of 4, 4, 60, 4 give margins 2, 30, 2, 2.
        const QMargins margins{qRound(sides[0] / ratio), qRound(sides[2] / ratio), qRound(sides[1] / ratio),
            qRound(sides[3] / ratio)};
        // With those margins a 400x300 window has a 404x332 frame; centred on 1920x1080 at 0,0 its
        // corner is 758,374 and the window's 760,404.
        QRect frame(QPoint(), FWindow.size().grownBy(margins));
        frame.moveCenter(area->center());
        // The window itself is placed: its frame goes where the window
        // manager puts it around the window.
        const QPoint place = frame.topLeft() + QPoint(margins.left(), margins.top());
        // Runs from the event loop, after this event is handled. It captures the window, not the
        // filter, which may be gone by then.
        QTimer::singleShot(0, &FWindow, [&window = FWindow, place] { window.setGeometry(QRect(place, window.size())); });
        deleteLater();
        return false;
    }

private:
    QWidget& FWindow;
    xcb_connection_t* FConnection;
    xcb_window_t FId;
    xcb_atom_t FExtents;
};

} // namespace

std::optional<QRect> WindowFrameGeometry(const QWidget& window)
{
    xcb_connection_t* connection = XConnection();
    // internalWinId() does not create a native window, as winId() would.
    if (!connection || !window.internalWinId())
        return std::nullopt;
    const auto outer = Geometry(connection, OuterWindow(connection, static_cast<xcb_window_t>(window.internalWinId())));
    if (!outer)
        return std::nullopt;
    // X leaves the border out of width and height, so both sides are added.
    const int border = 2 * outer->border_width;
    return FromDevicePixels(QRect(outer->x, outer->y, outer->width + border, outer->height + border), window);
}

void CentreOnScreen(QWidget& window)
{
    if (const std::optional<QRect> area = CentreArea()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(area->center());
        window.move(frame.topLeft());
    }
    xcb_connection_t* connection = XConnection();
    // Calls repeated before the extents arrive share one waiting filter.
    if (connection && window.isWindow()
        && !window.findChild<TFrameCentring*>(QString(), Qt::FindDirectChildrenOnly))
        new TFrameCentring(window, connection);
}

bool MoveOnWindowSystem(QWidget& window, QPoint place)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || !window.isWindow() || !window.internalWinId())
        return false;
    const QPoint device = ToDevicePixels(place, window);
    // A negative coordinate keeps its bits in the cast, and the server reads it as signed again.
    const uint32_t values[] = {static_cast<uint32_t>(device.x()), static_cast<uint32_t>(device.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.internalWinId()),
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
    // True means the request was sent, not that a window manager granted it.
    return true;
}

#include "WindowPlacementX11.moc"
