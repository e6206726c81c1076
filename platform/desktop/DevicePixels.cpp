#include "platform/desktop/DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeF>
#include <QWidget>
#include <QtMath>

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

QPoint ToDevicePixels(QPoint place, const QWidget& window)
{
    const QScreen* on = window.screen();
    if (!on)
        return place;
    const QPoint origin = on->geometry().topLeft();
    return origin + (place - origin) * on->devicePixelRatio();
}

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

void SetWindowMask(QWidget& window, const QRegion& shape)
{
    if (shape.isEmpty())
        window.clearMask();
    else
        window.setMask(ToLogical(shape, window.devicePixelRatioF()));
}
