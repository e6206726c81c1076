#include "platform/desktop/WindowShape.h"

#include "platform/desktop/DevicePixels.h"
#include "platform/desktop/X11Connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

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

void SetWindowShape(QWidget& window, const QRegion& shape)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || !window.isWindow() || !xcb_get_extension_data(connection, &xcb_shape_id)->present) {
        SetWindowMask(window, shape);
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

void FlushWindowSystem()
{
    if (xcb_connection_t* connection = XConnection())
        xcb_flush(connection);
}

#include "WindowShapeX11.moc"
