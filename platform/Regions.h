#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

// The runs of pixels that are not `background` (compared in RGB, exactly),
// row by row from the top, each row from the left: one rectangle one pixel
// high per run. They come out banded, as QRegion::setRects takes them.
std::vector<QRect> PixelRuns(const QImage& image, QRgb background);

// The region made of banded rectangles, built in one pass.
QRegion RegionFromBands(const std::vector<QRect>& rects);
