/*
 * Lets the X server paint a window's background, so newly visible parts need no work from the
 * program. SetWindowBackground allocates the colour, sets it as the window's background and clears
 * the window to show it. TExposureSwitch then turns exposure reports off while the window is
 * exposed and on again when it is not. Everything goes through XConnection, and without an X11
 * connection the functions do nothing.
 */
#include "platform/WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Null when there is no application object or Qt runs on a platform other than X11.
xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb hands out replies allocated with malloc, so they must go back through free, not delete.
struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFree>;

// Waits for the server's answer; null when the request fails, for example for a window that is
// gone.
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
    // Setting the event mask replaces all of it, so the change starts from this client's present
    // mask to keep the events Qt selected.
    uint32_t mask = attributes->your_event_mask;
    mask = report ? mask | XCB_EVENT_MASK_EXPOSURE : mask & ~uint32_t(XCB_EVENT_MASK_EXPOSURE);
    if (mask != attributes->your_event_mask)
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

// Each report of a newly visible part would wake the program only to be
// told what the server has painted already. Qt needs them to learn that a
// window is shown, so they are asked for whenever it is not.
class TExposureSwitch : public QObject {
public:
    explicit TExposureSwitch(QWindow& window) : QObject(&window), FWindow(window)
    {
        window.installEventFilter(this);
        // The window may be exposed already, with no further event to announce it.
        Update();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            Update();
        // The event is only watched; Qt must still handle it.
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

} // namespace

bool SetWindowBackground(QWidget& window, const QColor& color)
{
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return false;
    // winId() creates the native window if needed, which also makes windowHandle() valid further
    // down.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto attributes = Attributes(connection, id);
    if (!attributes)
        return false;
    const QColor rgb = color.toRgb();
    // X colour channels have 16 bits: times 257, 255 becomes 65535 and 128 becomes 32896. The
    // pixel value belongs to the window's own colormap.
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

void FlushWindowSystem()
{
    if (xcb_connection_t* connection = XConnection())
        xcb_flush(connection);
}
