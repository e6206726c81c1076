#include "platform/desktop/WindowManager.h"

#include "platform/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <optional>

namespace {

// Qt learns where a top-level window is from the configure events it gets,
// asking the server for the place as it handles one. A window manager takes
// a new window into a frame first and places the frame after: an event
// handled in between gives Qt the frame's first place (0,0 under openbox),
// and moving the frame tells the window nothing. So the frame is watched,
// and Qt is told the true place the way a window manager tells it, by a
// configure event sent to the window.
class TWindowManagerWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    TWindowManagerWatch(QWindow& window, xcb_connection_t* connection)
        : QObject(&window), FWindow(window), FConnection(connection), FId(static_cast<xcb_window_t>(window.winId()))
    {
        window.installEventFilter(this);
        qGuiApp->installNativeEventFilter(this);
        FMapCheck.setInterval(MapCheckInterval);
        connect(&FMapCheck, &QTimer::timeout, this, [this] { CheckMapped(); });
        WatchFrame();
    }
    ~TWindowManagerWatch() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY:
            if (reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == FId) {
                WatchFrame();
                TellPlace();
            }
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (FFrame != XCB_WINDOW_NONE && configure->event == FFrame && configure->window == FFrame) {
                TellPlace();
            } else if (configure->event == FId && configure->window == FId && (event->response_type & 0x80)) {
                // A window manager's word on the place may be out of date
                // by the time it is read: one sent while it was still
                // placing the frame names the frame's first place, or size.
                const std::optional<QRect> actual = Actual();
                if (actual && *actual != QRect(configure->x, configure->y, configure->width, configure->height)) {
                    TellPlace();
                    return true;
                }
            }
            break;
        }
        }
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            FMapChecks = 0;
            FMapCheck.start();
        }
        return false;
    }

private:
    // A window manager that is starting can take the request to map a
    // window and never act on it; asked again, it does.
    static constexpr int MapCheckInterval = 250;
    static constexpr int MapChecks = 20;

    QWindow& FWindow;
    xcb_connection_t* FConnection;
    xcb_window_t FId;
    xcb_window_t FFrame = XCB_WINDOW_NONE;
    QTimer FMapCheck;
    int FMapChecks = 0;

    void WatchFrame()
    {
        const xcb_window_t outer = OuterWindow(FConnection, FId);
        const xcb_window_t frame = outer == FId ? xcb_window_t(XCB_WINDOW_NONE) : outer;
        if (frame == FFrame)
            return;
        FFrame = frame;
        if (frame == XCB_WINDOW_NONE)
            return;
        // The frame is the window manager's and may be gone already.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        std::free(xcb_request_check(FConnection, xcb_change_window_attributes_checked(FConnection, frame, XCB_CW_EVENT_MASK, &mask)));
    }

    // Where the window is and how large, on the screen.
    std::optional<QRect> Actual() const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        const TReply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
            FConnection, xcb_translate_coordinates(FConnection, FId, root, 0, 0), nullptr));
        const auto geometry = Geometry(FConnection, FId);
        if (!place || !geometry)
            return std::nullopt;
        return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
    }

    void TellPlace()
    {
        // Told whatever Qt may have heard last: what it has heard may not
        // have reached the window yet.
        const std::optional<QRect> actual = Actual();
        if (!actual)
            return;
        xcb_configure_notify_event_t configure{};
        configure.response_type = XCB_CONFIGURE_NOTIFY;
        configure.event = FId;
        configure.window = FId;
        configure.above_sibling = XCB_WINDOW_NONE;
        configure.x = static_cast<int16_t>(actual->x());
        configure.y = static_cast<int16_t>(actual->y());
        configure.width = static_cast<uint16_t>(actual->width());
        configure.height = static_cast<uint16_t>(actual->height());
        // Every event goes out as 32 bytes.
        char buffer[32] = {};
        static_assert(sizeof configure <= sizeof buffer);
        std::memcpy(buffer, &configure, sizeof configure);
        xcb_send_event(FConnection, false, FId, XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
        xcb_flush(FConnection);
    }

    void CheckMapped()
    {
        const auto attributes = Attributes(FConnection, FId);
        if (!FWindow.isVisible() || !attributes || attributes->map_state == XCB_MAP_STATE_VIEWABLE
            || ++FMapChecks > MapChecks) {
            FMapCheck.stop();
            return;
        }
        if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
            xcb_map_window(FConnection, FId);
            xcb_flush(FConnection);
        }
    }
};

} // namespace

void FollowWindowManager(QWidget& window)
{
    xcb_connection_t* connection = XConnection();
    QWindow* handle = window.windowHandle();
    if (!connection || !handle || !window.isWindow())
        return;
    if (!handle->findChild<TWindowManagerWatch*>(QString(), Qt::FindDirectChildrenOnly))
        new TWindowManagerWatch(*handle, connection);
}

#include "WindowManagerX11.moc"
