#include "clock/Face.h"

#include "platform/desktop/Regions.h"

#include <QtMath>

void TFaceDrawer::SetFont(const TFont& clockFont)
{
    TFont ink = clockFont;
    ink.Color = clBlack;
    FBitmap.Font = ink;
}

QSize TFaceDrawer::NeededSize(const QString& text, QSize limit) const
{
    return QSize(qMin(FBitmap.TextWidth(text) + 2, limit.width()), qMin(FBitmap.TextHeight(text) + 2, limit.height()));
}

QSize TFaceDrawer::FittedSize(const QString& text, QSize size, QSize limit) const
{
    if (IsAhead(Face(text, size)))
        return size;
    return size.expandedTo(NeededSize(text, limit));
}

QRegion TFaceDrawer::Shape(const TFace& face)
{
    const std::size_t ahead = FindAhead(face);
    if (ahead < FAhead.size()) {
        FAheadNext = ahead + 1;
        return FAhead[ahead].Shape;
    }
    // The faces drawn ahead are not the coming ones.
    DropAhead();
    return Draw(face);
}

bool TFaceDrawer::IsAhead(const TFace& face) const
{
    return FindAhead(face) < FAhead.size();
}

std::size_t TFaceDrawer::FindAhead(const TFace& face) const
{
    for (std::size_t i = FAheadNext; i < FAhead.size(); ++i)
        if (FAhead[i].Face == face)
            return i;
    return FAhead.size();
}

QRegion TFaceDrawer::Draw(const TFace& face)
{
    // Finding where the texts differ takes a layout; it pays where drawing
    // and scanning the whole face costs more.
    constexpr int SmallFace = 128 * 128;
    const bool sameCanvas = face.Font == FFace.Font && face.Size == FFace.Size && face.PixelRatio == FFace.PixelRatio;
    FBitmap.Font = face.Font;
    FBitmap.SetSize(face.Size.width(), face.Size.height(), face.PixelRatio);
    const int width = FBitmap.Image().width();
    const int height = FBitmap.Image().height();
    const bool again = sameCanvas && width * height > SmallFace;
    const int from = again ? FBitmap.FirstDifference(1, FFace.Text, face.Text) : 0;
    // Until the drawing is whole again it matches no face.
    FFace = TFace();
    const QRect changed(from, 0, width - from, height);
    FBitmap.Fill(clWhite, changed);
    FBitmap.TextOut(1, 1, face.Text, changed);
    FRuns = PixelRuns(FBitmap.Image(), qRgb(255, 255, 255), again ? FRuns : std::vector<QRect>(), from);
    FFace = face;
    return RegionFromBands(FRuns);
}

void TFaceDrawer::DrawAhead(qint64 now, QSize size, QSize limit, const TTextAt& textAt, const QString& shown)
{
    const qint64 second = now >= 0 ? now / 1000 : (now - 999) / 1000;
    // Drawn already for the next second, from this one or before.
    if (FAheadFirst <= second && second < FAheadLast)
        return;
    FAhead.clear();
    FAheadNext = 0;
    FAheadFirst = second;
    FAheadLast = second;
    // Small faces only: a large one costs about as much drawn ahead as
    // drawn in its tick, and its shape takes memory.
    constexpr qint64 AheadPixels = 1 << 20;
    constexpr qint64 MostAhead = 60;
    const qint64 pixels = qCeil(size.width() * FPixelRatio) * qint64(qCeil(size.height() * FPixelRatio));
    const qint64 count = qMin(MostAhead, AheadPixels / qMax<qint64>(1, pixels));
    if (count < 2)
        return;
    QString last = shown;
    for (qint64 i = 1; i <= count; ++i) {
        const qint64 at = (second + i) * 1000;
        TFace face = Face(textAt(at), size);
        // A face that needs a larger window waits for its tick.
        if (face.Text != last) {
            const QSize need = NeededSize(face.Text, limit);
            if (need.width() > size.width() || need.height() > size.height())
                return;
            last = face.Text;
            QRegion shape = Draw(face);
            FAhead.push_back({std::move(face), std::move(shape), at});
        }
        FAheadLast = second + i;
    }
}

QRegion TFaceDrawer::TextRegion(const TBitmap& bitmap, TColor background, int dx, int dy)
{
    return RegionFromBands(PixelRuns(bitmap.Image(), ColorToQColor(background).rgb())).translated(dx, dy);
}
