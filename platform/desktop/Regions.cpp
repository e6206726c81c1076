#include "platform/desktop/Regions.h"

#include <cstring>

std::vector<QRect> PixelRuns(const QImage& image, QRgb background)
{
    return PixelRuns(image, background, {}, 0);
}

std::vector<QRect> PixelRuns(const QImage& image, QRgb background, const std::vector<QRect>& previous, int from)
{
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    const QRgb paper = background & RGB_MASK;
    const quint64 paperPair = (quint64(paper | ~RGB_MASK) << 32) | (paper | ~RGB_MASK);
    const int width = rgb.width();
    from = qBound(0, from, width);
    std::vector<QRect> runs;
    runs.reserve(previous.size());
    auto kept = previous.begin();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto ink = [&](int x) { return (row[x] & RGB_MASK) != paper; };
        while (kept != previous.end() && kept->top() < y)
            ++kept;
        // A kept run has a paper pixel after it, left of `from`: one that
        // reaches further may go on now.
        for (; kept != previous.end() && kept->top() == y && kept->right() + 2 <= from; ++kept)
            runs.push_back(*kept);
        int x = from;
        while (x > 0 && ink(x - 1))
            --x;
        while (x < width) {
            // Most of a drawing is opaque paper: two pixels at a time.
            quint64 pair;
            while (x + 2 <= width && (std::memcpy(&pair, row + x, sizeof pair), pair == paperPair))
                x += 2;
            while (x < width && !ink(x))
                ++x;
            if (x == width)
                break;
            const int first = x;
            while (x < width && ink(x))
                ++x;
            runs.emplace_back(first, y, x - first, 1);
        }
    }
    return runs;
}

namespace {

bool SameSpans(const QRect* a, const QRect* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (a[i].left() != b[i].left() || a[i].right() != b[i].right())
            return false;
    return true;
}

} // namespace

QRegion RegionFromBands(const std::vector<QRect>& rects)
{
    // A band that continues the one above with the same spans joins it, as
    // Qt's own region operations would leave it: the same region in fewer
    // rectangles, also for the window system.
    std::vector<QRect> joined;
    joined.reserve(rects.size());
    std::size_t last = 0; // where the last band begins in `joined`
    for (std::size_t begin = 0; begin < rects.size();) {
        std::size_t end = begin + 1;
        while (end < rects.size() && rects[end].top() == rects[begin].top())
            ++end;
        const std::size_t count = end - begin;
        if (!joined.empty() && joined.size() - last == count && joined[last].bottom() + 1 == rects[begin].top()
            && SameSpans(&joined[last], &rects[begin], count)) {
            for (std::size_t i = last; i < joined.size(); ++i)
                joined[i].setBottom(rects[end - 1].bottom());
        } else {
            last = joined.size();
            joined.insert(joined.end(), rects.begin() + static_cast<std::ptrdiff_t>(begin),
                rects.begin() + static_cast<std::ptrdiff_t>(end));
        }
        begin = end;
    }
    QRegion region;
    region.setRects(joined.data(), static_cast<int>(joined.size()));
    return region;
}
