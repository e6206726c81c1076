/*
 * Finds the stretches of pixels in an image that differ from a background colour and builds a
 * region from such rectangles.
 */
#include "platform/Regions.h"

std::vector<QRect> PixelRuns(const QImage& image, QRgb background)
{
    // Both formats store a pixel as one QRgb, which the row cast below relies on.
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    // Alpha is masked off on both sides, so only colour counts.
    const QRgb paper = background & RGB_MASK;
    std::vector<QRect> runs;
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & RGB_MASK) == paper)
                ++x;
            if (x == width)
                break;
            // With paper at columns 0, 1 and 4 of six, the runs are (2, y, 2, 1) and (5, y, 1, 1).
            const int first = x;
            while (x < width && (row[x] & RGB_MASK) != paper)
                ++x;
            runs.emplace_back(first, y, x - first, 1);
        }
    }
    return runs;
}

QRegion RegionFromBands(const std::vector<QRect>& rects)
{
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
