#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// Where a top-level window is as its user sees it, from the window system
// itself: the outer corner and size of the frame a window manager put it
// in, or of the window when it has none, in the device-independent pixels
// of QWidget::pos() and move(). Empty where the window system cannot tell.
std::optional<QRect> WindowFrameGeometry(const QWidget& window);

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
