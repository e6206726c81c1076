#include "platform/desktop/WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <vector>
#include <xcb/shape.h>
#include <xcb/sync.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace {

xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFree>;

TReply<xcb_get_window_attributes_reply_t> Attributes(xcb_connection_t* connection, xcb_window_t window)
{
    return TReply<xcb_get_window_attributes_reply_t>(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
}

void ReportExposures(xcb_connection_t* connection, xcb_window_t window, bool report)
{
    const auto attributes = Attributes(connection, window);
    if (!attributes)
        return;
    uint32_t mask = attributes->your_event_mask;
    mask = report ? mask | XCB_EVENT_MASK_EXPOSURE : mask & ~uint32_t(XCB_EVENT_MASK_EXPOSURE);
    if (mask != attributes->your_event_mask)
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

// Each report of a newly visible part would wake the program only to be
// told what the server has painted already. Qt needs them to learn that a
// window is shown, so they are asked for whenever it is not.
class TExposureSwitch : public QObject {
    Q_OBJECT

public:
    explicit TExposureSwitch(QWindow& window) : QObject(&window), FWindow(window)
    {
        window.installEventFilter(this);
        Update();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            Update();
        return false;
    }

private:
    void Update()
    {
        if (xcb_connection_t* connection = XConnection())
            ReportExposures(connection, static_cast<xcb_window_t>(FWindow.winId()), !FWindow.isExposed());
    }

    QWindow& FWindow;
};

TReply<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* connection, xcb_window_t window)
{
    return TReply<xcb_get_geometry_reply_t>(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
}

// The window's ancestor that is a child of the root: the outermost frame a
// window manager put it in, or the window itself.
xcb_window_t OuterWindow(xcb_connection_t* connection, xcb_window_t window)
{
    for (;;) {
        const TReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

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

// The window system counts device pixels; Qt places windows in device-
// independent ones.
QRect FromDevicePixels(const QRect& rect, const QWidget& window)
{
    // The screen the rectangle's centre is on, as the window system lays
    // screens out: each keeps its corner and is its ratio times larger
    // than Qt's size of it.
    const QScreen* on = window.screen();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const QRect device(geometry.topLeft(), (QSizeF(geometry.size()) * screen->devicePixelRatio()).toSize());
        if (device.contains(rect.center())) {
            on = screen;
            break;
        }
    }
    if (!on)
        return rect;
    const qreal ratio = on->devicePixelRatio();
    const QPoint origin = on->geometry().topLeft();
    return QRect(origin + (rect.topLeft() - origin) / ratio, (QSizeF(rect.size()) / ratio).toSize());
}

// The other way: a place Qt counts in the window system's device pixels,
// on the window's screen.
QPoint ToDevicePixels(QPoint place, const QWidget& window)
{
    const QScreen* on = window.screen();
    if (!on)
        return place;
    const QPoint origin = on->geometry().topLeft();
    return origin + (place - origin) * on->devicePixelRatio();
}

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
    TFrameCentring(QWidget& window, xcb_connection_t* connection)
        : QObject(&window), FWindow(window), FConnection(connection), FId(static_cast<xcb_window_t>(window.winId()))
    {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        const TReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr));
        FExtents = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        qGuiApp->installNativeEventFilter(this);
    }
    ~TFrameCentring() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window != FId || property->atom != FExtents || property->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const TReply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
            FConnection, xcb_get_property(FConnection, false, FId, FExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        const std::optional<QRect> area = CentreArea();
        if (!extents || xcb_get_property_value_length(extents.get()) != 4 * 4 || !area)
            return false;
        // Left, right, top, bottom.
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
        const qreal ratio = FWindow.devicePixelRatioF();
        const QMargins margins{qRound(sides[0] / ratio), qRound(sides[2] / ratio), qRound(sides[1] / ratio),
            qRound(sides[3] / ratio)};
        QRect frame(QPoint(), FWindow.size().grownBy(margins));
        frame.moveCenter(area->center());
        // The window itself is placed: its frame goes where the window
        // manager puts it around the window.
        const QPoint place = frame.topLeft() + QPoint(margins.left(), margins.top());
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

bool WindowShapesIgnored()
{
    // The X server of a Wayland session names its outputs after itself; its
    // compositor takes each window's pixels as a whole.
    if (!XConnection())
        return false;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [](const QScreen* screen) { return screen->name().startsWith(QLatin1String("XWAYLAND")); });
}

bool SetWindowBackground(QWidget& window, const QColor& color)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || window.testAttribute(Qt::WA_TranslucentBackground))
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto attributes = Attributes(connection, id);
    if (!attributes)
        return false;
    const QColor rgb = color.toRgb();
    const TReply<xcb_alloc_color_reply_t> allocated(xcb_alloc_color_reply(connection,
        xcb_alloc_color(connection, attributes->colormap, static_cast<uint16_t>(rgb.red() * 257),
            static_cast<uint16_t>(rgb.green() * 257), static_cast<uint16_t>(rgb.blue() * 257)),
        nullptr));
    if (!allocated)
        return false;
    const uint32_t pixel = allocated->pixel;
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    // What shows already takes the new colour.
    xcb_clear_area(connection, 0, id, 0, 0, 0, 0);
    xcb_flush(connection);
    QWindow* handle = window.windowHandle();
    if (!handle->findChild<TExposureSwitch*>(QString(), Qt::FindDirectChildrenOnly))
        new TExposureSwitch(*handle);
    return true;
}

namespace {

// Each device pixel of the region counts whole for the logical pixel it is
// part of.
QRegion ToLogical(const QRegion& region, qreal ratio)
{
    if (ratio == 1)
        return region;
    QRegion logical;
    for (const QRect& rect : region) {
        const QPoint topLeft(qFloor(rect.left() / ratio), qFloor(rect.top() / ratio));
        const QPoint end(qCeil((rect.right() + 1) / ratio), qCeil((rect.bottom() + 1) / ratio));
        logical += QRect(topLeft, end - QPoint(1, 1));
    }
    return logical;
}

} // namespace

namespace {

// The shape of a window in its device pixels; an empty region shows all of it.
void SendShape(xcb_connection_t* connection, xcb_window_t window, xcb_shape_kind_t kind, const QRegion& shape)
{
    if (shape.isEmpty()) {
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

} // namespace

void SetWindowShape(QWidget& window, const QRegion& shape)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || !window.isWindow() || !xcb_get_extension_data(connection, &xcb_shape_id)->present) {
        if (shape.isEmpty())
            window.clearMask();
        else
            window.setMask(ToLogical(shape, window.devicePixelRatioF()));
        return;
    }
    // Qt would scale a mask up from logical pixels: the server gets the
    // device pixels themselves. The server clips drawing to a window's
    // bounding shape: a translucent window cut to it would keep, where a
    // compositor shows the whole window, whatever pixels once were inside.
    const xcb_shape_kind_t kind
        = window.testAttribute(Qt::WA_TranslucentBackground) ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING;
    SendShape(connection, static_cast<xcb_window_t>(window.winId()), kind, shape);
}

// ---- Shapes at moments to come ----------------------------------------------

namespace {

// The most a run of shapes may take. The X server reads a connection's
// requests into a buffer of 16 KiB; once a wait has held the connection
// back, what it left in the system's socket it may not read until more
// arrives, which holds the shapes after it back too. A run it reads whole is
// carried out on time.
constexpr std::size_t MostWaiting = 14 * 1024;

void DropEvents(xcb_connection_t* connection)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
}

// The server's clock in milliseconds, as SYNC counts it.
xcb_sync_counter_t ServerTime(xcb_connection_t* connection)
{
    const TReply<xcb_sync_list_system_counters_reply_t> list(
        xcb_sync_list_system_counters_reply(connection, xcb_sync_list_system_counters(connection), nullptr));
    if (!list)
        return XCB_NONE;
    // Each entry: counter, resolution, name length, name, padded to four
    // bytes. Read by hand: some versions of the library step through the
    // list with the wrong padding.
    const auto* entry = reinterpret_cast<const uint8_t*>(xcb_sync_list_system_counters_counters_iterator(list.get()).data);
    const uint8_t* end = reinterpret_cast<const uint8_t*>(list.get() + 1) + std::size_t(list->length) * 4;
    constexpr std::size_t Head = 14;
    for (uint32_t i = 0; i < list->counters_len && entry + Head <= end; ++i) {
        uint32_t counter = 0;
        uint16_t length = 0;
        std::memcpy(&counter, entry, sizeof counter);
        std::memcpy(&length, entry + 12, sizeof length);
        if (entry + Head + length > end)
            break;
        if (QByteArray::fromRawData(reinterpret_cast<const char*>(entry + Head), length) == "SERVERTIME")
            return counter;
        entry += (Head + length + 3) & ~std::size_t(3);
    }
    return XCB_NONE;
}

// A counter's value, unless the server does not answer within `wait`
// milliseconds: a connection held back by a wait the server has not ended.
std::optional<qint64> CounterValue(xcb_connection_t* connection, xcb_sync_counter_t counter, int wait = -1)
{
    const xcb_sync_query_counter_cookie_t cookie = xcb_sync_query_counter(connection, counter);
    xcb_flush(connection);
    QDeadlineTimer deadline(wait < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(wait));
    void* answer = nullptr;
    xcb_generic_error_t* error = nullptr;
    while (!xcb_poll_for_reply(connection, cookie.sequence, &answer, &error)) {
        if (xcb_connection_has_error(connection) || deadline.hasExpired())
            return std::nullopt;
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), -1, INT_MAX)));
    }
    std::free(error);
    const TReply<xcb_sync_query_counter_reply_t> reply(static_cast<xcb_sync_query_counter_reply_t*>(answer));
    if (!reply)
        return std::nullopt;
    return (qint64(reply->counter_value.hi) << 32) | reply->counter_value.lo;
}

} // namespace

TTimedShapes::TTimedShapes(QWidget& window) : FWidget(window), FWindow(static_cast<uint32_t>(window.winId()))
{
    if (XConnection() && window.isWindow())
        Connect();
}

TTimedShapes::~TTimedShapes()
{
    if (FConnection)
        xcb_disconnect(FConnection);
}

void TTimedShapes::Connect()
{
    xcb_connection_t* own = XConnection();
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto fail = [&] {
        xcb_disconnect(connection);
        FConnection = nullptr;
    };
    if (xcb_connection_has_error(connection) || !xcb_get_extension_data(connection, &xcb_shape_id)->present
        || !xcb_get_extension_data(connection, &xcb_sync_id)->present)
        return fail();
    const TReply<xcb_sync_initialize_reply_t> sync(
        xcb_sync_initialize_reply(connection, xcb_sync_initialize(connection, 3, 1), nullptr));
    FServerTime = sync ? ServerTime(connection) : XCB_NONE;
    // The same server as the program's own connection: the window is there,
    // where that one has it.
    const auto mine = Geometry(own, FWindow);
    const auto seen = Geometry(connection, FWindow);
    if (FServerTime == XCB_NONE || !mine || !seen || mine->root != seen->root || mine->x != seen->x
        || mine->y != seen->y || mine->width != seen->width || mine->height != seen->height)
        return fail();
    // While this counter lives, so do the connection's requests.
    FAlive = xcb_generate_id(connection);
    xcb_sync_create_counter(connection, FAlive, {0, 0});
    xcb_flush(connection);
    FConnection = connection;
}

void TTimedShapes::Set(const QRegion& shape, qint64 now)
{
    Cancel(now);
    if (!FConnection) {
        // Lost with a server that stopped answering it.
        SetWindowShape(FWidget, shape);
        FlushWindowSystem();
        return;
    }
    DropEvents(FConnection);
    SendShape(FConnection, FWindow, XCB_SHAPE_SK_BOUNDING, shape);
    xcb_flush(FConnection);
}

std::size_t TTimedShapes::Add(const std::vector<TTimedShape>& run, qint64 now)
{
    if (!FConnection || Pending(now))
        return 0;
    // Put onto the server's clock afresh for each run: the clocks keep pace,
    // but the wall clock may have been set since. A server that does not
    // answer still holds a shape back that was due: those the connection
    // holds are dropped, and the program shapes the window itself.
    constexpr int MostWait = 250;
    const std::optional<qint64> server = CounterValue(FConnection, FServerTime, MostWait);
    if (!server) {
        Reconnect();
        return 0;
    }
    DropEvents(FConnection);
    constexpr std::size_t AwaitBytes = 28;
    constexpr std::size_t ShapeBytes = 16;
    std::size_t bytes = 0;
    std::size_t taken = 0;
    for (const TTimedShape& shape : run) {
        bytes += AwaitBytes + ShapeBytes + 8 * std::size_t(shape.Region.rectCount());
        if (shape.At <= now || bytes > MostWaiting)
            break;
        const qint64 at = *server + (shape.At - now);
        xcb_sync_waitcondition_t condition{};
        condition.trigger.counter = FServerTime;
        condition.trigger.wait_type = XCB_SYNC_VALUETYPE_ABSOLUTE;
        condition.trigger.wait_value = {static_cast<int32_t>(at >> 32), static_cast<uint32_t>(at)};
        condition.trigger.test_type = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
        // No event when the moment comes.
        condition.event_threshold = {INT32_MAX, UINT32_MAX};
        xcb_sync_await(FConnection, 1, &condition);
        SendShape(FConnection, FWindow, XCB_SHAPE_SK_BOUNDING, shape.Region);
        FLast = shape.At;
        ++taken;
    }
    // In one piece, which the server reads whole.
    xcb_flush(FConnection);
    return taken;
}

void TTimedShapes::Cancel(qint64 now)
{
    if (FConnection && Pending(now))
        Reconnect();
}

void TTimedShapes::Reconnect()
{
    // The server drops what a closed connection left waiting, once it has
    // seen the close: then that connection's counter is gone too.
    const xcb_sync_counter_t alive = FAlive;
    xcb_disconnect(FConnection);
    FConnection = nullptr;
    FLast = 0;
    Connect();
    if (!FConnection)
        return;
    constexpr int MostLooks = 1000;
    for (int i = 0; i < MostLooks && CounterValue(FConnection, alive); ++i)
        QThread::usleep(500);
    DropEvents(FConnection);
}

void FlushWindowSystem()
{
    if (xcb_connection_t* connection = XConnection())
        xcb_flush(connection);
}

void FollowWindowManager(QWidget& window)
{
    xcb_connection_t* connection = XConnection();
    QWindow* handle = window.windowHandle();
    if (!connection || !handle || !window.isWindow())
        return;
    if (!handle->findChild<TWindowManagerWatch*>(QString(), Qt::FindDirectChildrenOnly))
        new TWindowManagerWatch(*handle, connection);
}

std::optional<QRect> WindowFrameGeometry(const QWidget& window)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || !window.internalWinId())
        return std::nullopt;
    const auto outer = Geometry(connection, OuterWindow(connection, static_cast<xcb_window_t>(window.internalWinId())));
    if (!outer)
        return std::nullopt;
    const int border = 2 * outer->border_width;
    return FromDevicePixels(QRect(outer->x, outer->y, outer->width + border, outer->height + border), window);
}

namespace {

QtMessageHandler PreviousHandler = nullptr;
QByteArray DisplayLostMessage;

void EndOnBrokenConnection(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt's only word of it: the warning it gives right before its exit.
    if (text.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fputs(DisplayLostMessage.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (PreviousHandler)
        PreviousHandler(type, context, text);
}

} // namespace

void EndWhenDisplayLost(const QString& message)
{
    DisplayLostMessage = message.toLocal8Bit() + '\n';
    PreviousHandler = qInstallMessageHandler(EndOnBrokenConnection);
}

bool MoveOnWindowSystem(QWidget& window, QPoint place)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || !window.isWindow() || !window.internalWinId())
        return false;
    const QPoint device = ToDevicePixels(place, window);
    const uint32_t values[] = {static_cast<uint32_t>(device.x()), static_cast<uint32_t>(device.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.internalWinId()),
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
    return true;
}

void CentreOnScreen(QWidget& window)
{
    if (const std::optional<QRect> area = CentreArea()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(area->center());
        window.move(frame.topLeft());
    }
    xcb_connection_t* connection = XConnection();
    if (connection && window.isWindow()
        && !window.findChild<TFrameCentring*>(QString(), Qt::FindDirectChildrenOnly))
        new TFrameCentring(window, connection);
}

#include "WindowSystem.moc"
