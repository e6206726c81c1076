#include "platform/desktop/TimedShapes.h"

#include "platform/desktop/WindowShape.h"
#include "platform/desktop/X11Connection.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <poll.h>
#include <xcb/sync.h>
#include <xcb/xcbext.h>

struct TTimedShapes::TConnection {
    xcb_connection_t* Xcb = nullptr;
    xcb_window_t Window = XCB_WINDOW_NONE;
    xcb_sync_counter_t ServerTime = XCB_NONE;
    // While this counter lives, so do the connection's requests.
    xcb_sync_counter_t Alive = XCB_NONE;
    // A translucent window: the shape is its input region, and the faces are
    // drawn with these, in the colour and in transparency.
    bool Translucent = false;
    xcb_gcontext_t Ink = XCB_NONE;
    xcb_gcontext_t Clear = XCB_NONE;

    ~TConnection() { xcb_disconnect(Xcb); }
};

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

std::vector<xcb_rectangle_t> Rectangles(const QRegion& region)
{
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& rect : region)
        rects.push_back({static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
            static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height())});
    return rects;
}

void Fill(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc, const QRegion& region)
{
    if (region.isEmpty())
        return;
    const std::vector<xcb_rectangle_t> rects = Rectangles(region);
    xcb_poly_fill_rectangle(connection, window, gc, static_cast<uint32_t>(rects.size()), rects.data());
}

void CombineInput(xcb_connection_t* connection, xcb_window_t window, xcb_shape_op_t op, const QRegion& region)
{
    if (region.isEmpty())
        return;
    const std::vector<xcb_rectangle_t> rects = Rectangles(region);
    xcb_shape_rectangles(connection, op, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
        static_cast<uint32_t>(rects.size()), rects.data());
}

// A colour as a pixel of a window with an alpha channel: opaque, alpha
// above red, green and blue.
uint32_t OpaquePixel(const QColor& color)
{
    return 0xff000000u | (color.toRgb().rgb() & 0xffffffu);
}

} // namespace

TTimedShapes::TTimedShapes(QWidget& window) : FWidget(window)
{
    if (XConnection() && window.isWindow())
        Connect();
}

TTimedShapes::~TTimedShapes() = default;

void TTimedShapes::Connect()
{
    xcb_connection_t* own = XConnection();
    auto connection = std::make_unique<TConnection>();
    connection->Xcb = xcb_connect(nullptr, nullptr);
    connection->Window = static_cast<xcb_window_t>(FWidget.winId());
    xcb_connection_t* xcb = connection->Xcb;
    if (xcb_connection_has_error(xcb) || !xcb_get_extension_data(xcb, &xcb_shape_id)->present
        || !xcb_get_extension_data(xcb, &xcb_sync_id)->present)
        return;
    const TReply<xcb_sync_initialize_reply_t> sync(
        xcb_sync_initialize_reply(xcb, xcb_sync_initialize(xcb, 3, 1), nullptr));
    connection->ServerTime = sync ? ServerTime(xcb) : XCB_NONE;
    // The same server as the program's own connection: the window is there,
    // where that one has it.
    const auto mine = Geometry(own, connection->Window);
    const auto seen = Geometry(xcb, connection->Window);
    if (connection->ServerTime == XCB_NONE || !mine || !seen || mine->root != seen->root || mine->x != seen->x
        || mine->y != seen->y || mine->width != seen->width || mine->height != seen->height)
        return;
    connection->Alive = xcb_generate_id(xcb);
    xcb_sync_create_counter(xcb, connection->Alive, {0, 0});
    connection->Translucent = FWidget.testAttribute(Qt::WA_TranslucentBackground);
    if (connection->Translucent) {
        const uint32_t transparent = 0;
        connection->Clear = xcb_generate_id(xcb);
        xcb_create_gc(xcb, connection->Clear, connection->Window, XCB_GC_FOREGROUND, &transparent);
        connection->Ink = xcb_generate_id(xcb);
        xcb_create_gc(xcb, connection->Ink, connection->Window, 0, nullptr);
    }
    xcb_flush(xcb);
    FConnection = std::move(connection);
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
    DropEvents(FConnection->Xcb);
    SendShape(FConnection->Xcb, FConnection->Window,
        FConnection->Translucent ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING, shape);
    xcb_flush(FConnection->Xcb);
    FLastShape = shape;
}

std::size_t TTimedShapes::Add(const std::vector<TTimedShape>& run, qint64 now)
{
    if (!FConnection || Pending(now))
        return 0;
    xcb_connection_t* xcb = FConnection->Xcb;
    // Put onto the server's clock afresh for each run: the clocks keep pace,
    // but the wall clock may have been set since. A server that does not
    // answer still holds a shape back that was due: those the connection
    // holds are dropped, and the program shapes the window itself.
    constexpr int MostWait = 250;
    const std::optional<qint64> server = CounterValue(xcb, FConnection->ServerTime, MostWait);
    if (!server) {
        Reconnect();
        return 0;
    }
    DropEvents(xcb);
    const bool translucent = FConnection->Translucent;
    if (translucent) {
        const uint32_t ink = OpaquePixel(FColor);
        xcb_change_gc(xcb, FConnection->Ink, XCB_GC_FOREGROUND, &ink);
    }
    constexpr std::size_t AwaitBytes = 28;
    constexpr std::size_t ShapeBytes = 16;
    constexpr std::size_t FillBytes = 12;
    std::size_t bytes = 0;
    std::size_t taken = 0;
    QRegion last = FLastShape;
    for (const TTimedShape& shape : run) {
        // A translucent window changes only the pixels that change, in
        // colour and input alike, so the compositor redraws those alone.
        const QRegion gone = translucent ? last - shape.Region : QRegion();
        const QRegion come = translucent ? shape.Region - last : QRegion();
        bytes += AwaitBytes
            + (translucent ? 2 * (FillBytes + ShapeBytes) + 16 * std::size_t(gone.rectCount() + come.rectCount())
                           : ShapeBytes + 8 * std::size_t(shape.Region.rectCount()));
        if (shape.At <= now || bytes > MostWaiting)
            break;
        const qint64 at = *server + (shape.At - now);
        xcb_sync_waitcondition_t condition{};
        condition.trigger.counter = FConnection->ServerTime;
        condition.trigger.wait_type = XCB_SYNC_VALUETYPE_ABSOLUTE;
        condition.trigger.wait_value = {static_cast<int32_t>(at >> 32), static_cast<uint32_t>(at)};
        condition.trigger.test_type = XCB_SYNC_TESTTYPE_POSITIVE_COMPARISON;
        // No event when the moment comes.
        condition.event_threshold = {INT32_MAX, UINT32_MAX};
        xcb_sync_await(xcb, 1, &condition);
        if (translucent) {
            Fill(xcb, FConnection->Window, FConnection->Clear, gone);
            Fill(xcb, FConnection->Window, FConnection->Ink, come);
            CombineInput(xcb, FConnection->Window, XCB_SHAPE_SO_SUBTRACT, gone);
            CombineInput(xcb, FConnection->Window, XCB_SHAPE_SO_UNION, come);
        } else {
            SendShape(xcb, FConnection->Window, XCB_SHAPE_SK_BOUNDING, shape.Region);
        }
        last = shape.Region;
        FLast = shape.At;
        FLastShape = last;
        ++taken;
    }
    // In one piece, which the server reads whole.
    xcb_flush(xcb);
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
    // seen the close: then that connection's counter is gone too. The new
    // connection is made while the old one is open: made after, it could
    // get the old one's IDs from the server, and wait for a counter that is
    // its own.
    std::unique_ptr<TConnection> old = std::move(FConnection);
    const xcb_sync_counter_t alive = old->Alive;
    FLast = 0;
    Connect();
    old.reset();
    if (!FConnection)
        return;
    constexpr int MostLooks = 1000;
    for (int i = 0; i < MostLooks && CounterValue(FConnection->Xcb, alive); ++i)
        QThread::usleep(500);
    DropEvents(FConnection->Xcb);
}
