#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Where a window at `window` belongs on screens whose available areas are
// `areas`: where it is when at least half of it lies on one of them; else
// moved the shortest way into the nearest one, keeping its top-left corner
// inside when it is larger than that area. Unchanged when there is no area.
QRect OnScreen(const QRect& window, const QList<QRect>& areas);

// Brings a top-level window back onto a screen when it is not mostly on
// one: now, and whenever a screen comes, goes or changes its size or the
// area it leaves for windows. Call it once the window has its place; it
// lasts as long as the window.
void KeepOnScreen(QWidget& window);
