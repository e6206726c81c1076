#include "platform/desktop/WindowShape.h"

#include "platform/desktop/DevicePixels.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool WindowShapesIgnored()
{
    // A Wayland compositor shows a window's pixels as a whole; the mask
    // there is where clicks reach it.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool WindowsComposited()
{
    return WindowShapesIgnored();
}

// Qt tells of no compositor coming or going.
struct TCompositorWatch::TFilter { };

TCompositorWatch::TCompositorWatch(QObject* parent)
    : QObject(parent)
{
}

TCompositorWatch::~TCompositorWatch() = default;

bool SetWindowBackground(QWidget&, const QColor&)
{
    return false;
}

void SetWindowShape(QWidget& window, const QRegion& shape)
{
    // The widget's mask would clip a translucent window's painting too, and
    // keep whatever pixels once were inside: its window alone takes it.
    QWindow* handle = window.windowHandle();
    if (handle && window.isWindow() && window.testAttribute(Qt::WA_TranslucentBackground))
        handle->setMask(ToLogical(shape, window.devicePixelRatioF()));
    else
        SetWindowMask(window, shape);
}

void FlushWindowSystem()
{
    // Qt sends the mask with the window's next requests.
}
