#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;
struct xcb_connection_t;

// Whether windows are shown by a compositor that blends their transparent
// pixels but ignores their shapes, as one of a Wayland session does with
// the windows of its X server (XWayland): a shape there still decides which
// window a click reaches, but only transparent pixels let what lies below
// show through.
bool WindowShapesIgnored();

// Has the window system itself fill the window with `color`: at once, and
// from then on wherever the window shows pixels it did not show before (a
// new shape, or something that covered it moving away), so none of that
// needs a repaint. While the window is exposed the window system no longer
// reports such parts to the program. Returns false where the window system
// cannot do this, or for a translucent window, whose transparent pixels
// such a fill would cover (the window then paints itself).
bool SetWindowBackground(QWidget& window, const QColor& color);

// Cuts a top-level window to `shape`, given in the window's device pixels,
// so a window on a scaled screen keeps every pixel of its detail; clicks
// outside the shape reach what lies below. An empty region shows the whole
// window. Where the window system takes no shape in device pixels, Qt's mask
// gets the region in logical pixels: every one it touches. A translucent
// window keeps its whole rectangle, its own transparent pixels showing what
// lies below, and the shape decides only where clicks go.
void SetWindowShape(QWidget& window, const QRegion& shape);

// The shapes a top-level window takes at moments to come, carried out by the
// X server itself at their moments, so the program need not wake for them.
// They go through a connection to the server of their own, since a
// connection that waits for a moment holds back every request after it; so
// does every shape of the window once this exists. Moments are milliseconds
// on the program's clock, which must keep pace with the system's: each run
// of shapes is put onto the server's clock from `now`, the moment the
// program gives for the present.
class TTimedShapes {
public:
    explicit TTimedShapes(QWidget& window);
    ~TTimedShapes();
    TTimedShapes(const TTimedShapes&) = delete;
    TTimedShapes& operator=(const TTimedShapes&) = delete;

    // Whether the window system can do this (an X server with the SYNC
    // extension); where it cannot, nothing here does anything.
    bool Works() const { return FConnection != nullptr; }
    // Whether shapes given are still to come.
    bool Pending(qint64 now) const { return FLast > now; }
    // The window's shape now, in device pixels, after the shapes given for
    // moments already past; those still to come are dropped. Without a
    // connection of its own (lost with a server that stopped answering it)
    // the window is shaped as SetWindowShape does.
    void Set(const QRegion& shape, qint64 now);
    // A shape, in device pixels, and the moment the window takes it.
    struct TTimedShape {
        qint64 At = 0;
        QRegion Region;
    };
    // Hands over a run of shapes in the order of their moments, when none
    // given before is still to come; how many of them the window takes: up
    // to a moment already past, or the most the server should be left
    // holding.
    std::size_t Add(const std::vector<TTimedShape>& run, qint64 now);
    // Drops the shapes still to come: none of them is carried out.
    void Cancel(qint64 now);

private:
    QWidget& FWidget;
    uint32_t FWindow = 0;
    xcb_connection_t* FConnection = nullptr;
    uint32_t FServerTime = 0;
    uint32_t FAlive = 0;
    // The moment of the last shape given.
    qint64 FLast = 0;
    void Connect();
    // A new connection, once the server has dropped what the old one left
    // waiting.
    void Reconnect();
};

// Sends what is queued for the window system (a new shape, say) now rather
// than whenever the event loop next does.
void FlushWindowSystem();

// Keeps Qt's idea of where a shown top-level window is the window system's,
// whatever a window manager does with it (taking it into a frame, moving
// the frame, being replaced by another), and maps the window again when a
// window manager that was starting as it was shown left it unmapped. Call
// it once the window exists; it lasts as long as the window.
void FollowWindowManager(QWidget& window);

// Where a top-level window is as its user sees it, from the window system
// itself: the outer corner and size of the frame a window manager put it
// in, or of the window when it has none, in the device-independent pixels
// of QWidget::pos() and move(). Empty where the window system cannot tell.
std::optional<QRect> WindowFrameGeometry(const QWidget& window);

// Where the connection to the window system breaks (the display went away:
// a logout, a crashed X server), ends the program at once with `message`
// on standard error and exit status 1, rather than through Qt's own exit,
// which prints its diagnostics and runs the program's destructors with its
// windows still alive.
void EndWhenDisplayLost(const QString& message);

// Centres a top-level window's frame on the primary screen's available
// area, at once by the frame Qt knows of, and again once a window manager
// has told the size of the frame it puts the window in, which nobody knows
// before. Call it as the window is shown.
void CentreOnScreen(QWidget& window);

// Moves a top-level window's corner to `place` through the window system
// alone, as a window manager would: Qt hears of the new place from the
// window system, as it does of a window manager's moves, so a system move
// (QWindow::startSystemMove) started right after still starts from where
// the pointer truly is. Returns false where the window system cannot do it.
bool MoveOnWindowSystem(QWidget& window, QPoint place);
