#include "platform/desktop/WindowShape.h"

#include "platform/desktop/DevicePixels.h"
#include "platform/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <xcb/xfixes.h>

namespace {

// The screen the program shows on, as DISPLAY names it.
int ScreenNumber()
{
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    return screen;
}

const xcb_screen_t* ScreenOf(xcb_connection_t* connection)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = ScreenNumber(); i > 0 && screens.rem > 1; --i)
        xcb_screen_next(&screens);
    return screens.data;
}

// The selection a compositing manager of the screen owns.
xcb_atom_t CompositorSelection(xcb_connection_t* connection)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(ScreenNumber());
    const TReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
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

bool WindowsComposited()
{
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return false;
    if (WindowShapesIgnored())
        return true;
    const xcb_atom_t selection = CompositorSelection(connection);
    if (selection == XCB_ATOM_NONE)
        return false;
    const TReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// A compositing manager owns the selection while it runs (the freedesktop
// window manager standard); the server tells each change of its owner.
struct TCompositorWatch::TFilter : QAbstractNativeEventFilter {
    TCompositorWatch* Watch = nullptr;
    uint8_t FirstEvent = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == FirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
            emit Watch->Changed();
        return false;
    }
};

TCompositorWatch::TCompositorWatch(QObject* parent) : QObject(parent)
{
    xcb_connection_t* connection = XConnection();
    if (!connection || WindowShapesIgnored())
        return;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    const xcb_atom_t selection = CompositorSelection(connection);
    if (!xfixes || !xfixes->present || selection == XCB_ATOM_NONE)
        return;
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    const xcb_screen_t* screen = ScreenOf(connection);
    const xcb_window_t window = xcb_generate_id(connection);
    // Input only and never mapped: a window the events come to.
    xcb_create_window(connection, 0, window, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_xfixes_select_selection_input(connection, window, selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection);
    FFilter = std::make_unique<TFilter>();
    FFilter->Watch = this;
    FFilter->FirstEvent = xfixes->first_event;
    qGuiApp->installNativeEventFilter(FFilter.get());
}

TCompositorWatch::~TCompositorWatch()
{
    if (FFilter)
        qGuiApp->removeNativeEventFilter(FFilter.get());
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
