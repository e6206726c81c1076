#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QtGlobal>

class QWidget;

// A window system counts device pixels; Qt places windows in device-
// independent ones, each screen its ratio of device pixels to one.

// A rectangle of the window system's, as Qt places a window's.
QRect FromDevicePixels(const QRect& rect, const QWidget& window);

// The other way: a place Qt counts, in the window system's device pixels,
// on the window's screen.
QPoint ToDevicePixels(QPoint place, const QWidget& window);

// A region of device pixels in logical ones, for a window system that takes
// only those: each device pixel counts whole for the logical pixel it is
// part of.
QRegion ToLogical(const QRegion& region, qreal ratio);

// Cuts a top-level window to `shape`, given in its device pixels, through
// Qt's mask, which takes logical pixels: every one the shape touches. An
// empty region shows the whole window.
void SetWindowMask(QWidget& window, const QRegion& shape);
