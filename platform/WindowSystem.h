#pragma once

#include <QColor>

class QWidget;

// Has the window system itself fill the window with `color`: at once, and
// from then on wherever the window shows pixels it did not show before (a
// new shape, or something that covered it moving away), so none of that
// needs a repaint. While the window is exposed the window system no longer
// reports such parts to the program. Returns false where the window system
// cannot do this (the window then paints itself).
bool SetWindowBackground(QWidget& window, const QColor& color);

// Sends what is queued for the window system (a new shape, say) now rather
// than whenever the event loop next does.
void FlushWindowSystem();
