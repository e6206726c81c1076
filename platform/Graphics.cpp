#include "platform/Graphics.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QColor SystemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1: // Background (the desktop)
    case 12: // AppWorkSpace
        return palette.color(QPalette::Dark);
    case 2: // ActiveCaption
    case 13: // Highlight
        return palette.color(QPalette::Highlight);
    case 5: // Window
        return palette.color(QPalette::Base);
    case 7: // MenuText
    case 8: // WindowText
    case 18: // BtnText
        return palette.color(QPalette::WindowText);
    case 9: // CaptionText
    case 14: // HighlightText
        return palette.color(QPalette::HighlightedText);
    case 16: // BtnShadow
        return palette.color(QPalette::Mid);
    case 17: // GrayText
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 20: // BtnHighlight
    case 22: // 3DLight
        return palette.color(QPalette::Light);
    case 21: // 3DDkShadow
        return palette.color(QPalette::Shadow);
    case 23: // InfoText
        return palette.color(QPalette::ToolTipText);
    case 24: // InfoBk
        return palette.color(QPalette::ToolTipBase);
    default: // ScrollBar, captions, Menu, frames, borders, BtnFace
        return palette.color(QPalette::Button);
    }
}

} // namespace

QColor ColorToQColor(TColor color)
{
    if (color < 0)
        return SystemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPointSize(Size > 0 ? Size : 1);
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    font.setStrikeOut(Style & fsStrikeOut);
    return font;
}

void TBitmap::SetSize(int width, int height, qreal pixelRatio)
{
    FWidth = qMax(width, 0);
    FHeight = qMax(height, 0);
    FPixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    // A window's last device pixel may be only partly one of its pixels.
    const int deviceWidth = qCeil(FWidth * FPixelRatio);
    const int deviceHeight = qCeil(FHeight * FPixelRatio);
    if (FImage.width() != deviceWidth || FImage.height() != deviceHeight)
        FImage = QImage(deviceWidth, deviceHeight, QImage::Format_RGB32);
}

void TBitmap::Fill(TColor color)
{
    FImage.fill(ColorToQColor(color));
}

void TBitmap::Fill(TColor color, const QRect& area)
{
    const QRect inside = area & FImage.rect();
    if (inside.isEmpty())
        return;
    QPainter painter(&FImage);
    painter.fillRect(inside, ColorToQColor(color));
}

TColor TBitmap::Pixel(int x, int y) const
{
    return QColorToColor(FImage.pixelColor(x, y));
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    FImage.setPixelColor(x, y, ColorToQColor(color));
}

const QFont& TBitmap::CanvasFont() const
{
    if (FCachedFor != Font) {
        FFont = Font.ToQFont();
        FMetrics.emplace(FFont);
        FCachedFor = Font;
        FWidths.clear();
        FPlacedText.clear();
        FPlaced.clear();
    }
    return FFont;
}

const QFontMetrics& TBitmap::Metrics() const
{
    CanvasFont();
    return *FMetrics;
}

int TBitmap::TextWidth(const QString& text) const
{
    const QFontMetrics& metrics = Metrics();
    if (const auto found = FWidths.constFind(text); found != FWidths.cend())
        return *found;
    // Texts that came and went are forgotten now and then.
    constexpr qsizetype Remembered = 64;
    if (FWidths.size() >= Remembered)
        FWidths.clear();
    return *FWidths.insert(text, metrics.horizontalAdvance(text));
}

int TBitmap::TextHeight(const QString&) const
{
    return Metrics().height();
}

void TBitmap::TextOut(int x, int y, const QString& text)
{
    TextOut(x, y, text, FImage.rect());
}

void TBitmap::TextOut(int x, int y, const QString& text, const QRect& clip)
{
    const QRect area = clip & FImage.rect();
    if (area.isEmpty())
        return;
    QPainter painter(&FImage);
    painter.setFont(CanvasFont());
    painter.setPen(ColorToQColor(Font.Color));
    // Laid out in canvas pixels and drawn scaled, as Qt draws text on a
    // scaled screen.
    const QTransform scale = QTransform::fromScale(FPixelRatio, FPixelRatio);
    // Large glyphs are filled as outlines, at a cost that grows with the
    // square of the width filled at once; strips give the same pixels.
    constexpr int Strip = 256;
    for (int left = area.left(); left <= area.right(); left += Strip) {
        // A clip holds the device pixels it covers when it is set.
        painter.resetTransform();
        painter.setClipRect(QRect(left, area.top(), qMin(Strip, area.right() + 1 - left), area.height()));
        painter.setTransform(scale);
        painter.drawText(x, y + Metrics().ascent(), text);
    }
}

std::vector<TBitmap::TPlacedGlyph> TBitmap::PlacedGlyphs(const QString& text) const
{
    // Laid out for the image's resolution, as a painter on it draws.
    QTextLayout layout(text, CanvasFont(), const_cast<QImage*>(&FImage)); // only read
    layout.beginLayout();
    layout.createLine(); // laid out whole on one line by endLayout
    layout.endLayout();
    std::vector<TPlacedGlyph> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.push_back({run.rawFont(), indexes[i], positions[i]});
    }
    return glyphs;
}

int TBitmap::FirstDifference(int x, const QString& oldText, const QString& newText) const
{
    // The glyphs both texts place alike draw the same pixels. Every other
    // glyph reaches no further left than its outline's box or its origin
    // (where an underline begins); hinting, synthetic bold and smoothing
    // may go a little beyond the box.
    CanvasFont();
    const std::vector<TPlacedGlyph> oldGlyphs = oldText == FPlacedText ? std::move(FPlaced) : PlacedGlyphs(oldText);
    FPlaced = PlacedGlyphs(newText);
    FPlacedText = newText;
    const std::vector<TPlacedGlyph>& newGlyphs = FPlaced;
    const auto [oldFirst, newFirst] = std::mismatch(oldGlyphs.begin(), oldGlyphs.end(), newGlyphs.begin(), newGlyphs.end());
    const int width = FImage.width();
    if (oldFirst == oldGlyphs.end() && newFirst == newGlyphs.end())
        return width;
    qreal left = Width();
    for (const auto& glyphs : {std::pair(oldFirst, oldGlyphs.end()), std::pair(newFirst, newGlyphs.end())})
        for (auto glyph = glyphs.first; glyph != glyphs.second; ++glyph)
            left = qMin(left, x + glyph->Position.x() + qMin(0.0, glyph->Font.boundingRect(glyph->Index).left()));
    const int margin = 2 + Metrics().height() / 8;
    return qBound(0, static_cast<int>(std::floor((left - margin) * FPixelRatio)), width);
}
