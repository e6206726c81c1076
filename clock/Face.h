#pragma once

#include "platform/desktop/Graphics.h"

#include <QRegion>
#include <QSize>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

// A face: its text in the scratch drawing's font on a client area of a size,
// drawn with a number of device pixels for each of the area's pixels. The
// same face has the same shape.
struct TFace {
    QString Text;
    TFont Font;
    QSize Size;
    qreal PixelRatio = 1;
    bool operator==(const TFace&) const = default;
};

// Draws the clock's faces black on white off-screen and finds their shapes:
// every pixel that is not white, in device pixels, so a window on a scaled
// screen is cut as finely as its screen shows. It keeps the scratch drawing
// between ticks and draws a face in the same font and size again only from
// where it can differ from the last one; it draws the faces of the coming seconds ahead,
// while the drawing code is still warm, where a face costs a fraction of one
// drawn alone after a second's sleep.
class TFaceDrawer {
public:
    // The text of the face at an instant, in milliseconds since 1970 UTC.
    using TTextAt = std::function<QString(qint64)>;

    // Faces are drawn in the clock font, in black whatever its colour.
    void SetFont(const TFont& clockFont);
    const TFont& InkFont() const { return FBitmap.Font; }
    // Faces are drawn for a screen with this many device pixels to a pixel.
    void SetPixelRatio(qreal ratio) { FPixelRatio = ratio > 0 ? ratio : 1; }
    qreal PixelRatio() const { return FPixelRatio; }
    // The face of a text on a client area of `size` in the ink font and
    // the pixel ratio.
    TFace Face(const QString& text, QSize size) const { return TFace{text, FBitmap.Font, size, FPixelRatio}; }

    // The client size the text needs in the ink font, within `limit`.
    QSize NeededSize(const QString& text, QSize limit) const;
    // The client area of `size` grown to what the text needs, within `limit`.
    // A face drawn ahead fits as it is.
    QSize FittedSize(const QString& text, QSize size, QSize limit) const;

    // The shape of a face, in device pixels: the one drawn ahead when the
    // face is one of the coming ones, taken in order; otherwise drawn now,
    // and the coming faces are drawn afresh at the next DrawAhead.
    QRegion Shape(const TFace& face);
    // Whether the face is among the coming ones drawn ahead.
    bool IsAhead(const TFace& face) const;

    // Draws the faces of the seconds after the instant `now` (milliseconds
    // since 1970 UTC) on a client area of `size` at the pixel ratio, unless
    // they are drawn already; `shown` is the text of the face shown. It stops
    // at a face that needs a larger client area.
    void DrawAhead(qint64 now, QSize size, QSize limit, const TTextAt& textAt, const QString& shown);

    // A face drawn ahead, its shape, and the instant its second begins.
    struct TShapedFace {
        TFace Face;
        QRegion Shape;
        qint64 At = 0;
    };
    // The faces drawn ahead, each one where the text changes, in order.
    const std::vector<TShapedFace>& Ahead() const { return FAhead; }
    // The instant up to which the faces drawn ahead are all the faces to
    // come: the beginning of the first second not drawn ahead.
    qint64 AheadUntil() const { return (FAheadLast + 1) * 1000; }

    // Forgets the faces drawn ahead: the next DrawAhead draws them afresh.
    void DropAhead() { FAheadLast = FAheadFirst; }

    // The scratch drawing, in the ink font.
    const TBitmap& Bitmap() const { return FBitmap; }

    // Every pixel of the bitmap's image that is not `background`, moved by
    // the offsets; an empty region when there is none.
    static QRegion TextRegion(const TBitmap& bitmap, TColor background, int dx, int dy);

private:
    // The scratch drawing: what it holds (`FFace`) and the runs of its
    // glyph pixels.
    TBitmap FBitmap;
    qreal FPixelRatio = 1;
    TFace FFace;
    std::vector<QRect> FRuns;
    QRegion Draw(const TFace& face);

    std::vector<TShapedFace> FAhead;
    std::size_t FAheadNext = 0;
    // The seconds (since 1970 UTC) they were drawn from and up to; equal
    // when there are none to come.
    qint64 FAheadFirst = 0;
    qint64 FAheadLast = 0;
    std::size_t FindAhead(const TFace& face) const;
};
