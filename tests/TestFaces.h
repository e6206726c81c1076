#pragma once

// Faces and shapes in tests: comparing regions, drawing a face afresh, and
// the offscreen platform's warnings about masks.
#include "platform/Graphics.h"

#include <QRegion>
#include <QSize>
#include <QString>
#include <QtMessageHandler>

// The same pixels, however the two regions are cut into rectangles.
bool SameArea(const QRegion& a, const QRegion& b);

// The shape of the face for `text` in the clock font on a client area of
// `size`, drawn afresh as the clock draws it: black on white at (1, 1), in
// device pixels at the pixel ratio.
QRegion FaceShape(const TFont& clockFont, const QString& text, QSize size, qreal pixelRatio = 1);

// Qt's offscreen platform keeps a mask (Qt clips painting to it) but warns
// that it cannot show it, at every change of shape. While an object lives,
// those warnings are dropped; every other message passes.
class TQuietAboutMasks {
public:
    TQuietAboutMasks();
    ~TQuietAboutMasks();
    TQuietAboutMasks(const TQuietAboutMasks&) = delete;
    TQuietAboutMasks& operator=(const TQuietAboutMasks&) = delete;

private:
    QtMessageHandler FPrevious;
};
