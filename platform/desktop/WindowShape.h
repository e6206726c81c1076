#pragma once

#include <QColor>
#include <QObject>
#include <QRegion>
#include <memory>

class QWidget;

// Whether windows are shown by a compositor that blends their transparent
// pixels but ignores their shapes, as one of a Wayland session does with
// the windows of its X server (XWayland): a shape there still decides which
// window a click reaches, but only transparent pixels let what lies below
// show through.
bool WindowShapesIgnored();

// Whether a compositor shows the windows: one that owns the screen's
// compositing selection, or that of a Wayland session. It redraws whatever
// a change of a window's shape uncovers, in every window below; a
// translucent window that paints only what shows costs it the changed
// pixels alone.
bool WindowsComposited();

// Tells when a compositor may have started or stopped showing the windows;
// WindowsComposited() then says which.
class TCompositorWatch : public QObject {
    Q_OBJECT

public:
    explicit TCompositorWatch(QObject* parent);
    ~TCompositorWatch() override;

signals:
    void Changed();

private:
    struct TFilter;
    std::unique_ptr<TFilter> FFilter;
};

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

// Sends what is queued for the window system (a new shape, say) now rather
// than whenever the event loop next does.
void FlushWindowSystem();
