#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

// The runs of pixels that are not `background` (compared in RGB, exactly),
// row by row from the top, each row from the left: one rectangle one pixel
// high per run. They come out banded, as QRegion::setRects takes them.
std::vector<QRect> PixelRuns(const QImage& image, QRgb background);
// The same for an image whose pixels left of column `from` are those of the
// image `previous` was found in: the runs that end before it are kept, the
// rest of each row is scanned again.
std::vector<QRect> PixelRuns(const QImage& image, QRgb background, const std::vector<QRect>& previous, int from);

// The region made of banded rectangles (sorted by top, then left, all of a
// band equally high), built in one pass; a band that repeats the spans of
// the one just above it is joined to it.
QRegion RegionFromBands(const std::vector<QRect>& rects);
