#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A colour value as the class library stores it: 0x00BBGGRR for a plain
// colour; 0x80000000 plus a system-colour index for a system colour (a
// negative number as a signed 32-bit value).
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clNone = 0x1FFFFFFF;

// The colour to paint with: plain colours directly, system colours from the
// application's palette.
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font as the program keeps it: name, size in points, style and colour.
struct TFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8;
    TFontStyles Style = 0;
    TColor Color = clWindowText;

    QFont ToQFont() const;
    bool operator==(const TFont&) const = default;
};

// A rectangle by its four edges; right and bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TRect&) const = default;
};

// An off-screen bitmap with its canvas font: text is measured and drawn in
// that font. The canvas is measured in the pixels of a window's client area;
// its image holds a number of device pixels for each (its pixel ratio), so
// text comes out as sharp as on a screen scaled by that ratio. Positions of
// text are canvas pixels; areas, clips and pixels are the image's own.
class TBitmap {
public:
    TFont Font;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    qreal PixelRatio() const { return FPixelRatio; }
    // Every device pixel of the canvas, the last ones partly outside it
    // where the ratio is not whole.
    const QImage& Image() const { return FImage; }

    // The contents are undefined after a change of size or ratio; the same
    // size and ratio keep them.
    void SetSize(int width, int height, qreal pixelRatio = 1);
    void Fill(TColor color);
    void Fill(TColor color, const QRect& area);
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Draws text (as plain text) with its top-left corner at (x, y); the
    // second form touches only the pixels inside `clip`, and they come out
    // as the first form would draw them.
    void TextOut(int x, int y, const QString& text);
    void TextOut(int x, int y, const QString& text, const QRect& clip);
    // The first column of the image where drawing `newText` at (x, y) can
    // give other pixels than drawing `oldText` there: left of it they are
    // the same.
    int FirstDifference(int x, const QString& oldText, const QString& newText) const;

private:
    QImage FImage;
    int FWidth = 0;
    int FHeight = 0;
    qreal FPixelRatio = 1;

    // Font and metrics of the last Font seen: building them costs more than
    // measuring.
    const QFont& CanvasFont() const;
    const QFontMetrics& Metrics() const;
    mutable std::optional<TFont> FCachedFor;
    mutable QFont FFont;
    mutable std::optional<QFontMetrics> FMetrics;

    // One glyph as a text is drawn: which glyph of which font, and where.
    struct TPlacedGlyph {
        QRawFont Font;
        quint32 Index;
        QPointF Position;
        bool operator==(const TPlacedGlyph&) const = default;
    };
    std::vector<TPlacedGlyph> PlacedGlyphs(const QString& text) const;
    // Widths measured in this font: a face measures the same beginnings of
    // its text tick after tick.
    mutable QHash<QString, int> FWidths;
    // The glyphs of the last new text: the next call's old one.
    mutable QString FPlacedText;
    mutable std::vector<TPlacedGlyph> FPlaced;
};
