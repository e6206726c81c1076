/*
 * Moves a window back onto a screen when less than half of it shows on any one of them.
 * KeepOnScreen ties a keeper to the window, which checks at once and again after screens come, go
 * or change geometry. Each check hands the window's frame and the screens' available areas to
 * OnScreen, which works out the place without touching the window.
 */
#include "platform/desktop/Screens.h"

#include "platform/desktop/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

qint64 Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// How far a point is from a rectangle, squared; 0 inside.
qint64 Distance(const QPoint& point, const QRect& rect)
{
    const qint64 dx = point.x() < rect.left() ? rect.left() - point.x() : std::max(0, point.x() - rect.right());
    const qint64 dy = point.y() < rect.top() ? rect.top() - point.y() : std::max(0, point.y() - rect.bottom());
    return dx * dx + dy * dy;
}

// A window longer than the area starts at its near edge, since max is applied last: at 1800, size
// 400 in 0..1919 gives 1520, size 2500 gives 0.
int Into(int at, int size, int first, int length)
{
    return std::max(first, std::min(at, first + length - size));
}

class TScreenKeeper : public QObject {
    Q_OBJECT

public:
    explicit TScreenKeeper(QWidget& window) : QObject(&window), FWindow(window)
    {
        // Once Qt has taken in the whole change: a screen that goes first
        // hands its windows to another.
        FCheck.setSingleShot(true);
        FCheck.setInterval(0);
        connect(&FCheck, &QTimer::timeout, this, [this] { Check(); });
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            Watch(screen);
            FCheck.start();
        });
        // Starting a running timer restarts it, so a burst of screen signals ends in one Check.
        connect(qGuiApp, &QGuiApplication::screenRemoved, &FCheck, qOverload<>(&QTimer::start));
        for (QScreen* screen : QGuiApplication::screens())
            Watch(screen);
        Check();
    }

private:
    QWidget& FWindow;
    QTimer FCheck;

    void Watch(QScreen* screen)
    {
        connect(screen, &QScreen::geometryChanged, &FCheck, qOverload<>(&QTimer::start));
        connect(screen, &QScreen::availableGeometryChanged, &FCheck, qOverload<>(&QTimer::start));
    }

    void Check()
    {
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens())
            areas << screen->availableGeometry();
        // The place the window system has, not the one Qt last heard of.
        const QRect now = WindowFrameGeometry(FWindow).value_or(FWindow.frameGeometry());
        const QRect place = OnScreen(now, areas);
        if (place.topLeft() != now.topLeft())
            FWindow.move(place.topLeft() + FWindow.pos() - FWindow.frameGeometry().topLeft());
    }
};

} // namespace

QRect OnScreen(const QRect& window, const QList<QRect>& areas)
{
    // Past this return there is an area, so `nearest` is set before it is read.
    if (areas.isEmpty())
        return window;
    // Overlaps are not added up: an 800x600 window needs 240000 of its 480000 pixels on a single
    // area to stay.
    for (const QRect& area : areas)
        if (2 * Area(window & area) >= Area(window))
            return window;
    const QRect* nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& area : areas) {
        const qint64 distance = Distance(window.center(), area);
        if (distance < best) {
            best = distance;
            nearest = &area;
        }
    }
    return QRect(QPoint(Into(window.x(), window.width(), nearest->x(), nearest->width()),
                        Into(window.y(), window.height(), nearest->y(), nearest->height())),
                 window.size());
}

void KeepOnScreen(QWidget& window)
{
    // A repeated call finds the first keeper and adds none; the window owns it and frees it.
    if (!window.findChild<TScreenKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        new TScreenKeeper(window);
}

#include "Screens.moc"
