// The face drawer on its own, without a window: whatever it drew before and
// whichever faces it drew ahead, the shape it gives is that of the face
// drawn afresh.
#include "TestFaces.h"
#include "TestFormats.h"
#include "clock/Face.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateFormat.h"

#include <QTimeZone>
#include <QtMath>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TFont ClockFont(const QString& name, int size, TFontStyles style = 0)
{
    TFont font;
    font.Name = name;
    font.Size = size;
    font.Style = style;
    font.Color = clRed;
    return font;
}

// The shape of a face from a drawer that has drawn nothing before.
QRegion Afresh(const TFace& face)
{
    TFaceDrawer fresh;
    return fresh.Shape(face);
}

class FaceDrawerTest : public testing::Test {
protected:
    TFormatScope Formats{EnglishUSFormats()};
    TFaceDrawer Drawer;
    QSize Size{400, 60};
    QString Mask = QStringLiteral("tt");

    // The local time of the faces.
    QTimeZone Zone = QTimeZone::utc();

    QString TextAt(TDateTime at) const { return FormatDateTime(Mask, at); }
    QString TextAt(qint64 at) const { return TextAt(LocalDateTime(at, Zone)); }

    // One tick at the local time `now`: the face's shape, then the coming
    // faces drawn.
    QRegion Tick(TDateTime now)
    {
        const TFace face = Face(now);
        const QRegion shape = Drawer.Shape(face);
        Drawer.DrawAhead(LocalToMSecsSinceEpoch(now, Zone), Size, QSize(16384, 16384),
            [this](qint64 at) { return TextAt(at); }, face.Text);
        return shape;
    }

    TFace Face(TDateTime now) const { return Drawer.Face(TextAt(now), Size); }
};

TEST_F(FaceDrawerTest, TheInkIsBlackWhateverTheClocksColour)
{
    Drawer.SetFont(ClockFont(QStringLiteral("Liberation Sans"), 18));
    EXPECT_EQ(Drawer.InkFont(), (TFont{QStringLiteral("Liberation Sans"), 18, 0, clBlack}));
}

TEST_F(FaceDrawerTest, FacesDrawnAheadAreTheFacesDrawnAfresh)
{
    Drawer.SetFont(ClockFont(QStringLiteral("Liberation Serif"), 30, fsItalic));
    // Across the hour's digits growing from one to two and AM turning PM.
    TDateTime now = EncodeDate(2023, 9, 27) + EncodeTime(11, 59, 50, 0);
    int ahead = 0;
    for (int tick = 0; tick < 70; ++tick) {
        const TFace face = Face(now);
        ahead += Drawer.IsAhead(face) ? 1 : 0;
        ASSERT_TRUE(SameArea(Tick(now), Afresh(face))) << face.Text.toStdString();
        now += 1.0 / SecsPerDay;
    }
    // Every tick but the first takes a face drawn ahead.
    EXPECT_EQ(ahead, 69);
}

TEST_F(FaceDrawerTest, FacesAheadFollowTheInstantsAcrossAChangeOfTheClocks)
{
    // Summer time in Berlin begins at 02:00 on 31 March 2024 and ends at
    // 03:00 on 27 October: the faces drawn ahead are those of the seconds
    // that follow, each at the instant its second begins.
    Zone = QTimeZone("Europe/Berlin");
    Drawer.SetFont(ClockFont(QStringLiteral("Liberation Sans"), 18));
    struct TChange {
        TDateTime Before;
        const char* Texts[3];
    };
    const TChange changes[] = {
        {EncodeDate(2024, 3, 31) + EncodeTime(1, 59, 58, 400), {"1:59:59 AM", "3:00:00 AM", "3:00:01 AM"}},
        {EncodeDate(2024, 10, 27) + EncodeTime(2, 59, 58, 400), {"2:59:59 AM", "2:00:00 AM", "2:00:01 AM"}},
    };
    for (const TChange& change : changes) {
        Tick(change.Before);
        const qint64 second = LocalToMSecsSinceEpoch(change.Before, Zone) / 1000 * 1000;
        ASSERT_GE(Drawer.Ahead().size(), 3U);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Drawer.Ahead()[i].Face.Text, QLatin1String(change.Texts[i]));
            EXPECT_EQ(Drawer.Ahead()[i].At, second + (i + 1) * 1000);
            EXPECT_TRUE(SameArea(Drawer.Ahead()[i].Shape, Afresh(Drawer.Ahead()[i].Face)));
        }
        // As many seconds ahead as 2^20 pixels hold faces of 400 x 60.
        EXPECT_EQ(Drawer.AheadUntil(), second + (1 + (1 << 20) / (400 * 60)) * 1000);
    }
}

class ScaledFaceDrawerTest : public FaceDrawerTest, public testing::WithParamInterface<qreal> {};

TEST_P(ScaledFaceDrawerTest, FacesDrawnAheadAtAPixelRatioAreTheFacesDrawnAfresh)
{
    Drawer.SetFont(ClockFont(QStringLiteral("Liberation Serif"), 30, fsItalic));
    Drawer.SetPixelRatio(GetParam());
    TDateTime now = EncodeDate(2023, 9, 27) + EncodeTime(11, 59, 50, 0);
    int ahead = 0;
    for (int tick = 0; tick < 20; ++tick) {
        const TFace face = Face(now);
        EXPECT_EQ(face.PixelRatio, GetParam());
        ahead += Drawer.IsAhead(face) ? 1 : 0;
        ASSERT_TRUE(SameArea(Tick(now), Afresh(face))) << face.Text.toStdString();
        now += 1.0 / SecsPerDay;
    }
    EXPECT_EQ(ahead, 19);
}

TEST_P(ScaledFaceDrawerTest, TheShapeIsInDevicePixelsWithTheDetailOfALargerFont)
{
    const qreal ratio = GetParam();
    const QString text = QStringLiteral("12:34:56 PM");
    const QSize size(130, 32);
    Drawer.SetFont(ClockFont(QStringLiteral("Liberation Sans"), 18));
    Drawer.SetPixelRatio(ratio);
    const QRegion shape = Drawer.Shape(Drawer.Face(text, size));
    EXPECT_TRUE(SameArea(shape, FaceShape(Drawer.InkFont(), text, size, ratio)));
    // Every device pixel of the client area, and none beyond.
    EXPECT_TRUE(QRect(0, 0, qCeil(size.width() * ratio), qCeil(size.height() * ratio)).contains(shape.boundingRect()));
    // The glyphs drawn in a font as much larger on an unscaled canvas have
    // as many rectangles and pixels, give or take hinting and rounding.
    const auto detail = [](const QRegion& region) {
        qint64 pixels = 0;
        for (const QRect& rect : region)
            pixels += qint64(rect.width()) * rect.height();
        return std::pair(static_cast<qint64>(region.rectCount()), pixels);
    };
    const TFont large = ClockFont(QStringLiteral("Liberation Sans"), qRound(18 * ratio));
    const auto [rectangles, pixels] = detail(shape);
    const auto [largeRectangles, largePixels] = detail(FaceShape(large, text, size * ratio));
    EXPECT_GE(rectangles, largeRectangles * 90 / 100);
    EXPECT_LE(rectangles, largeRectangles * 110 / 100);
    EXPECT_GE(pixels, largePixels * 95 / 100);
    EXPECT_LE(pixels, largePixels * 105 / 100);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledFaceDrawerTest, testing::Values(1.5, 2.0), [](const testing::TestParamInfo<qreal>& info) {
    return "Ratio" + std::to_string(qRound(info.param * 10));
});

TEST_F(FaceDrawerTest, AfterAChangeOfTextFontSizeOrClockTheShapeIsTheNewFaces)
{
    Drawer.SetFont(ClockFont(QStringLiteral("Liberation Sans"), 18));
    TDateTime now = EncodeDate(2023, 9, 27) + EncodeTime(10, 0, 0, 0);
    Tick(now);
    struct TChange {
        const char* Name;
        std::function<void()> Apply;
    };
    const TChange changes[] = {
        {"text", [&] { Mask = QStringLiteral("nn:ss"); }},
        {"font", [&] { Drawer.SetFont(ClockFont(QStringLiteral("DejaVu Serif"), 24, fsBold)); }},
        {"size", [&] { Size = QSize(420, 70); }},
        {"pixel ratio", [&] { Drawer.SetPixelRatio(1.5); }},
        {"clock back", [&] { now -= 3600.0 / SecsPerDay; }},
        {"clock on", [&] { now += 1.0; }},
        {"nothing", [] {}},
    };
    for (const TChange& change : changes) {
        change.Apply();
        now += 1.0 / SecsPerDay;
        const TFace face = Face(now);
        EXPECT_TRUE(SameArea(Tick(now), Afresh(face))) << change.Name;
        // The coming second's face is drawn ahead again.
        EXPECT_TRUE(Drawer.IsAhead(Face(now + 1.0 / SecsPerDay))) << change.Name;
    }
}

TEST_F(FaceDrawerTest, AFaceThatNeedsALargerAreaIsNotDrawnAhead)
{
    Drawer.SetFont(ClockFont(QStringLiteral("Liberation Sans"), 18));
    Mask = QStringLiteral("s");
    Size = Drawer.NeededSize(QStringLiteral("9"), QSize(16384, 16384));
    const TDateTime now = EncodeTime(12, 0, 8, 0);
    Tick(now);
    EXPECT_TRUE(Drawer.IsAhead(Face(now + 1.0 / SecsPerDay))); // "9"
    EXPECT_FALSE(Drawer.IsAhead(Face(now + 2.0 / SecsPerDay))); // "10" is wider
    EXPECT_EQ(Drawer.FittedSize(QStringLiteral("9"), Size, QSize(16384, 16384)), Size);
    const QSize wide = Drawer.FittedSize(QStringLiteral("10"), Size, QSize(16384, 16384));
    EXPECT_GT(wide.width(), Size.width());
    EXPECT_EQ(wide.height(), Size.height());
    EXPECT_EQ(Drawer.FittedSize(QStringLiteral("10"), Size, QSize(Size.width() + 1, 5)), QSize(Size.width() + 1, Size.height()));
}

TEST_F(FaceDrawerTest, TheShapeIsTheDrawingOfTheTextAtOneOne)
{
    const TFont font = ClockFont(QStringLiteral("Liberation Sans"), 14);
    Drawer.SetFont(font);
    const TFace face{QStringLiteral("12:34:56 PM"), Drawer.InkFont(), QSize(120, 30)};
    const QRegion shape = Drawer.Shape(face);
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_TRUE(SameArea(shape, FaceShape(font, face.Text, face.Size)));
    EXPECT_TRUE(Drawer.Shape(TFace{QStringLiteral("   "), Drawer.InkFont(), QSize(120, 30)}).isEmpty());
}

} // namespace
