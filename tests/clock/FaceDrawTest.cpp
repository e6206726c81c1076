// The clock keeps its scratch drawing between ticks and draws again only
// from where the new text can differ: tick after tick, its shape must be
// exactly that of the whole text drawn afresh.
#include "TestClock.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "clock/FMain.h"
#include "platform/desktop/Regions.h"

#include <QFontMetrics>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The whole text drawn black on white at (1, 1) with nothing but Qt.
QImage FreshDrawing(const TFont& font, const QString& text, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont qfont = font.ToQFont();
    painter.setFont(qfont);
    painter.setPen(Qt::black);
    painter.drawText(1, 1 + QFontMetrics(qfont).ascent(), text);
    return image;
}

QRegion FreshShape(const TFont& font, const QString& text, QSize size)
{
    return RegionFromBands(PixelRuns(FreshDrawing(font, text, size), qRgb(255, 255, 255)));
}

struct TFaceCase {
    const char* Font;
    int Size;
    TFontStyles Style;
    char Mode;
    const char* Mask;
};

void PrintTo(const TFaceCase& c, std::ostream* out)
{
    *out << c.Font << ' ' << c.Size << " style " << c.Style << " mode " << c.Mode << ' ' << c.Mask;
}

class FaceDrawTest : public testing::TestWithParam<TFaceCase> {};

TEST_P(FaceDrawTest, EveryTickHasTheShapeOfTheWholeTextDrawnAfresh)
{
    const TFaceCase c = GetParam();
    TFormatScope formats(EnglishUSFormats());
    // Across a change of the hour's digits and of AM to PM, and across the
    // first digit of the hour growing a second one.
    for (const int startHour : {9, 11}) {
        TFixedClock clock(EncodeDate(2023, 9, 27) + EncodeTime(startHour, 58, 55, 0));
        TAlarmBook alarms;
        TDovrinForm form(alarms);
        form.Timer1->stop();
        ChangeOptions(form, [&](TClockOptions& o) {
            o.DtFormat = QChar::fromLatin1(c.Mode);
            o.DtFormatMask = QString::fromUtf8(c.Mask);
            o.Font.Name = QString::fromUtf8(c.Font);
            o.Font.Size = c.Size;
            o.Font.Style = c.Style;
            o.Font.Color = clRed;
        });
        TFont ink = form.Options().Font;
        ink.Color = clBlack;
        for (int tick = 0; tick < 75; ++tick) {
            form.UpdateClock();
            const QString text = form.ClockText();
            ASSERT_TRUE(SameArea(form.mask(), FreshShape(ink, text, form.size())))
                << text.toStdString() << " at " << form.width() << "x" << form.height();
            clock.Advance(1000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceDrawTest,
    // Small faces are drawn whole; the others again from where they differ.
    testing::Values(TFaceCase{"Liberation Sans", 18, 0, 'T', ""},
        // Glyphs that lean over their neighbours, drawn from cached images
        // and, larger, filled as outlines.
        TFaceCase{"Liberation Serif", 18, fsItalic, 'T', ""},
        TFaceCase{"Liberation Serif", 40, fsItalic, 'T', ""},
        TFaceCase{"Liberation Serif", 72, fsItalic | fsBold, 'T', ""},
        // Slanted and emboldened by Qt: the font has neither.
        TFaceCase{"DejaVu Math TeX Gyre", 48, fsItalic | fsBold, 'T', ""},
        // Lines under and through the whole text.
        TFaceCase{"DejaVu Sans", 40, fsUnderline | fsStrikeOut, 'T', ""},
        TFaceCase{"DejaVu Serif", 24, fsItalic | fsUnderline, 'D', ""},
        // Cut off at the screen's edge.
        TFaceCase{"Liberation Sans", 200, 0, 'D', ""},
        // The seconds first: every tick changes the text from its start.
        TFaceCase{"Liberation Sans", 72, fsItalic, 'C', "ss nn"},
        // The text shrinks and grows: "5", "59", "0", "1"...
        TFaceCase{"DejaVu Sans", 72, fsItalic, 'C', "s' 'h"}));

// Whatever was drawn before, also the faces of the coming seconds drawn
// ahead, the tick after a change shows the new face.
TEST(FaceDrawTest, AfterAChangeOfFontSizeMaskOrClockTheShapeIsTheNewFaces)
{
    TFormatScope formats(EnglishUSFormats());
    TFixedClock clock(EncodeDate(2023, 9, 27) + EncodeTime(10, 0, 0, 0));
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    form.Timer1->stop();
    ChangeOptions(form, [&](TClockOptions& o) {
        o.DtFormat = u'T';
        o.Font.Name = QStringLiteral("Liberation Sans");
        o.Font.Size = 18;
    });
    form.UpdateClock();
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { ChangeOptions(form, [](TClockOptions& o) { o.Font.Style = fsItalic; }); },
             [&] { ChangeOptions(form, [](TClockOptions& o) { o.Font.Size = 30; }); },
             [&] {
                 ChangeOptions(form, [](TClockOptions& o) { o.Font.Name = QStringLiteral("DejaVu Serif"); });
             },
             [&] { form.resize(form.width() + 7, form.height()); },
             [&] {
                 ChangeOptions(form, [&](TClockOptions& o) {
                     o.DtFormat = u'C';
                     o.DtFormatMask = QStringLiteral("nn:ss");
                 });
             },
             [&] { clock.Advance(-3600 * 1000); }, [&] { clock.Advance(86400 * 1000); }, [] {}}) {
        change();
        clock.Advance(1000);
        form.UpdateClock();
        TFont ink = form.Options().Font;
        ink.Color = clBlack;
        EXPECT_TRUE(SameArea(form.mask(), FreshShape(ink, form.ClockText(), form.size())));
    }
}

// ---- The pieces it rests on ------------------------------------------------

TEST(ScratchBitmapTest, TextClippedToAnAreaTouchesOnlyItAndMatchesTheWholeDrawing)
{
    TBitmap bitmap;
    bitmap.Font.Name = QStringLiteral("Liberation Serif");
    bitmap.Font.Size = 120; // outlines, drawn in strips
    bitmap.Font.Style = fsItalic;
    bitmap.Font.Color = clBlack;
    const QString text = QStringLiteral("Wednesday 12:00:00");
    bitmap.SetSize(bitmap.TextWidth(text) + 2, bitmap.TextHeight(text) + 2);
    bitmap.Fill(clNavy);
    const QRect clip(333, 0, 600, bitmap.Height());
    bitmap.Fill(clWhite, clip);
    bitmap.TextOut(1, 1, text, clip);
    const QImage fresh = FreshDrawing(bitmap.Font, text, QSize(bitmap.Width(), bitmap.Height()));
    EXPECT_EQ(bitmap.Image().copy(clip), fresh.copy(clip));
    EXPECT_EQ(bitmap.Pixel(clip.left() - 1, 0), clNavy);
    EXPECT_EQ(bitmap.Pixel(clip.right() + 1, bitmap.Height() - 1), clNavy);

    bitmap.Fill(clWhite);
    bitmap.TextOut(1, 1, text);
    EXPECT_EQ(bitmap.Image(), fresh);
}

TEST(ScratchBitmapTest, TheFirstDifferenceLiesLeftOfTheFirstChangedGlyph)
{
    TBitmap bitmap;
    bitmap.Font.Name = QStringLiteral("Liberation Sans");
    bitmap.Font.Size = 40;
    bitmap.SetSize(400, 60);
    const int common = 1 + bitmap.TextWidth(QStringLiteral("12:00:0"));
    const int from = bitmap.FirstDifference(1, QStringLiteral("12:00:09"), QStringLiteral("12:00:10"));
    EXPECT_GT(from, 1 + bitmap.TextWidth(QStringLiteral("12:00")));
    EXPECT_LT(from, common);
    EXPECT_EQ(bitmap.FirstDifference(1, QStringLiteral("12:00"), QStringLiteral("12:00")), 400);
    // Only glyphs added at the end.
    const int longer = bitmap.FirstDifference(1, QStringLiteral("12:00"), QStringLiteral("12:00:00"));
    EXPECT_GT(longer, 1 + bitmap.TextWidth(QStringLiteral("12:0")));
    EXPECT_LT(longer, 1 + bitmap.TextWidth(QStringLiteral("12:00")));
    EXPECT_EQ(bitmap.FirstDifference(1, QStringLiteral("9:59"), QStringLiteral("10:00")), 0);
}

TEST(PixelRunsTest, ReusedRunsLeftOfAColumnGiveTheSameRunsAsAFullScan)
{
    // Rows of ink and paper; the second image differs only from column 5 on.
    const auto image = [](std::initializer_list<const char*> rows) {
        QImage result(8, static_cast<int>(rows.size()), QImage::Format_RGB32);
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; x < 8; ++x)
                result.setPixel(x, y, row[x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            ++y;
        }
        return result;
    };
    const QImage before = image({"##..##..", "...#####", "#..#...#", "........"});
    const QImage after = image({"##..####", "...##...", "#..#.###", ".....#.#"});
    const QRgb white = qRgb(255, 255, 255);
    for (int from = 0; from <= 5; ++from)
        EXPECT_EQ(PixelRuns(after, white, PixelRuns(before, white), from), PixelRuns(after, white)) << from;
}

} // namespace
