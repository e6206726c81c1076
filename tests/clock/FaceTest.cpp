// The clock face without a display: the text of each mode, the common run,
// the unchanged rectangle, the glyph region and the fitting of the window.
#include "TestClock.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "clock/FMain.h"
#include "platform/core/Conversions.h"
#include "platform/desktop/Regions.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Wednesday, 27 September 2023, 13:05:09.
TDateTime Moment()
{
    return EncodeDate(2023, 9, 27) + EncodeTime(13, 5, 9, 0);
}

TFont Font(const QString& name, int size, TColor color = clBlack)
{
    TFont font;
    font.Name = name;
    font.Size = size;
    font.Color = color;
    return font;
}

// ---- FindCommonRun --------------------------------------------------------

struct TRunCase {
    const char* S1;
    const char* S2;
    int Pos;
    int Len;
};

class FindCommonRunTest : public testing::TestWithParam<TRunCase> {};

TEST_P(FindCommonRunTest, FindsTheFirstLongestRunThatBeginsTheNewText)
{
    const TRunCase c = GetParam();
    int pos = -1, len = -1;
    FindCommonRun(QString::fromUtf8(c.S1), QString::fromUtf8(c.S2), pos, len);
    EXPECT_EQ(pos, c.Pos);
    EXPECT_EQ(len, c.Len);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindCommonRunTest,
    testing::Values(
        // The seconds roll over: the first six characters stay.
        TRunCase{"12:00:09", "12:00:10", 1, 6},
        TRunCase{"9:59:59", "10:00:00", 0, 0},
        // Only the first character matches, which does not count.
        TRunCase{"12:00:00", "13:00:00", 0, 0},
        TRunCase{"11:59:59", "1:00:00", 2, 2},
        TRunCase{"", "abc", 0, 0},
        TRunCase{"abc", "", 0, 0},
        TRunCase{"abc", "abc", 1, 3},
        // A one-character new text never has a run of two.
        TRunCase{"aaa", "a", 0, 0},
        TRunCase{"1111", "11", 1, 2},
        // Two runs of the same length: the first wins.
        TRunCase{"abXabY", "abZ", 1, 2},
        // A later, strictly longer run replaces it.
        TRunCase{"abXabcY", "abcZ", 4, 3},
        // After a match at 1 the search goes on at 3, so the full "aab" at 2
        // is never tried.
        TRunCase{"aaab", "aab", 1, 2},
        // The run may reach the end of the old text.
        TRunCase{"xab", "abcd", 2, 2},
        // Only runs that begin the new text are looked for.
        TRunCase{"12:34", "x12:34", 0, 0},
        TRunCase{"AB", "ab", 0, 0}));

// ---- GetUnchangedRect ------------------------------------------------------

class UnchangedRectTest : public testing::Test {
protected:
    UnchangedRectTest()
    {
        Bitmap.Font = Font(QStringLiteral("Liberation Sans"), 18);
        Bitmap.SetSize(200, 40);
    }

    TRect Unchanged(const QString& oldText, const QString& newText)
    {
        TRect rect{-1, -1, -1, -1};
        TDovrinForm::GetUnchangedRect(Bitmap, oldText, newText, rect);
        return rect;
    }

    int Width(const QString& text) const { return Bitmap.TextWidth(text); }

    TBitmap Bitmap;
};

TEST_F(UnchangedRectTest, TheSameTextKeepsTheWholeBitmap)
{
    EXPECT_EQ(Unchanged("12:00:09", "12:00:09"), (TRect{0, 0, 200, 40}));
}

TEST_F(UnchangedRectTest, TheCommonRunIsMeasuredInTheOldText)
{
    EXPECT_EQ(Unchanged("12:00:09", "12:00:10"), (TRect{0, 0, Width("12:00:"), 40}));
    // "1:" at position 2: from the width of "1" over the width of the run.
    EXPECT_EQ(Unchanged("11:59:59", "1:00:00"), (TRect{Width("1"), 0, Width("1") + Width("1:"), 40}));
}

TEST_F(UnchangedRectTest, NoRunKeepsNothing)
{
    EXPECT_EQ(Unchanged("9:59:59", "10:00:00"), TRect{});
    EXPECT_EQ(Unchanged("12:00:00", "13:00:00"), TRect{});
    EXPECT_EQ(Unchanged("", "13:00:00"), TRect{});
}

TEST_F(UnchangedRectTest, ARunOfZeroWidthKeepsNothing)
{
    // Two zero-width spaces measure nothing: the right edge stays 0, so the
    // bottom does too.
    const QString invisible = QString(QChar(0x200B)) + QChar(0x200B);
    ASSERT_EQ(Width(invisible), 0);
    EXPECT_EQ(Unchanged(invisible + "a", invisible + "b"), TRect{});
}

// ---- CreateTextRegion ------------------------------------------------------

TBitmap WhiteBitmap(int width, int height)
{
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    bitmap.Fill(clWhite);
    return bitmap;
}

TEST(CreateTextRegionTest, AllWhiteGivesNoRegion)
{
    EXPECT_TRUE(TDovrinForm::CreateTextRegion(WhiteBitmap(7, 3), clWhite, 0, 0).isEmpty());
    EXPECT_TRUE(TDovrinForm::CreateTextRegion(WhiteBitmap(0, 0), clWhite, 0, 0).isEmpty());
}

TEST(CreateTextRegionTest, ASinglePixelBetweenWhiteOnes)
{
    TBitmap bitmap = WhiteBitmap(5, 3);
    bitmap.SetPixel(2, 1, clBlack);
    EXPECT_TRUE(SameArea(TDovrinForm::CreateTextRegion(bitmap, clWhite, 0, 0), QRect(2, 1, 1, 1)));
}

TEST(CreateTextRegionTest, RunsReachTheRowsEnds)
{
    TBitmap bitmap = WhiteBitmap(5, 2);
    bitmap.SetPixel(0, 0, clBlack);
    bitmap.SetPixel(3, 0, clBlack);
    bitmap.SetPixel(4, 0, clBlack);
    for (int x = 0; x < 5; ++x)
        bitmap.SetPixel(x, 1, clBlack);
    const QRegion expected = QRegion(0, 0, 1, 1) | QRegion(3, 0, 2, 1) | QRegion(0, 1, 5, 1);
    EXPECT_TRUE(SameArea(TDovrinForm::CreateTextRegion(bitmap, clWhite, 0, 0), expected));
    EXPECT_EQ(PixelRuns(bitmap.Image(), qRgb(255, 255, 255)),
        (std::vector<QRect>{QRect(0, 0, 1, 1), QRect(3, 0, 2, 1), QRect(0, 1, 5, 1)}));
}

TEST(CreateTextRegionTest, EveryPixelThatIsNotExactlyWhiteCounts)
{
    TBitmap bitmap = WhiteBitmap(6, 1);
    bitmap.SetPixel(1, 0, clGray);
    bitmap.SetPixel(2, 0, 0xFEFFFF); // one step off white
    bitmap.SetPixel(4, 0, clRed);
    EXPECT_TRUE(SameArea(TDovrinForm::CreateTextRegion(bitmap, clWhite, 0, 0), QRegion(1, 0, 2, 1) | QRegion(4, 0, 1, 1)));
}

TEST(CreateTextRegionTest, OffsetsAndOtherBackgrounds)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 2);
    bitmap.Fill(clNavy);
    bitmap.SetPixel(1, 1, clWhite);
    EXPECT_TRUE(SameArea(TDovrinForm::CreateTextRegion(bitmap, clNavy, 10, 20), QRect(11, 21, 1, 1)));
}

TEST(CreateTextRegionTest, BandedRunsGiveTheSameRegionAsUnitingThem)
{
    TBitmap bitmap = WhiteBitmap(120, 30);
    bitmap.Font = Font(QStringLiteral("Liberation Sans"), 14);
    bitmap.TextOut(1, 1, QStringLiteral("12:34:56 PM"));
    QRegion united;
    for (const QRect& run : PixelRuns(bitmap.Image(), qRgb(255, 255, 255)))
        united |= run;
    ASSERT_FALSE(united.isEmpty());
    EXPECT_TRUE(SameArea(TDovrinForm::CreateTextRegion(bitmap, clWhite, 0, 0), united));
}

// ---- The text of each mode ------------------------------------------------

struct TTextCase {
    char Mode;
    const char* Mask;
    const char* Text;
};

class ClockTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(ClockTextTest, GivesTheTextOfTheMode)
{
    const TTextCase c = GetParam();
    TFormatScope formats(EnglishUSFormats());
    TFixedClock clock(Moment());
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    ChangeOptions(form, [&](TClockOptions& o) {
        o.DtFormat = QChar::fromLatin1(c.Mode);
        o.DtFormatMask = QString::fromUtf8(c.Mask);
    });
    EXPECT_EQ(form.ClockText(), QString::fromUtf8(c.Text));
}

INSTANTIATE_TEST_SUITE_P(Modes, ClockTextTest,
    testing::Values(
        TTextCase{'T', "hh:nn", "1:05:09 PM"},
        TTextCase{'\0', "", "1:05:09 PM"},
        TTextCase{'x', "hh:nn", "1:05:09 PM"},
        TTextCase{'D', "", "Wednesday, September 27, 2023 1:05:09 PM"},
        TTextCase{'C', "hh:nn", "13:05"},
        TTextCase{'C', "", "1:05:09 PM"},
        // A mask that yields nothing falls back to the time as well.
        TTextCase{'C', "''", "1:05:09 PM"},
        // Blanks are a text: no glyph, but not empty.
        TTextCase{'C', "   ", "   "},
        TTextCase{'c', "hh:nn", "1:05:09 PM"}));

TEST(ClockTextTest, AMaskThatFailsShowsWrongFormat)
{
    TFormatSettings formats = EnglishUSFormats();
    formats.LongTimeFormat = QStringLiteral("tt"); // names itself
    TFormatScope scope(formats);
    TFixedClock clock(Moment());
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    ChangeOptions(form, [&](TClockOptions& o) {
        o.DtFormat = u'C';
        o.DtFormatMask = QStringLiteral("tt");
    });
    EXPECT_EQ(form.ClockText(), QStringLiteral("<Wrong format>"));
}

TEST(ClockTextTest, AHugeMaskIsCutOff)
{
    TFormatScope formats(EnglishUSFormats());
    TFixedClock clock(Moment());
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    ChangeOptions(form, [&](TClockOptions& o) {
        o.DtFormat = u'C';
        o.DtFormatMask = QString(100000, u'h');
    });
    const QString text = form.ClockText();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_LE(text.size(), 256);
}

// ---- Drawing and fitting ---------------------------------------------------

class FitTest : public testing::Test {
protected:
    FitTest() : Formats(EnglishUSFormats()), Clock(Moment())
    {
        ChangeOptions(Form, [&](TClockOptions& o) {
            o.DtFormat = u'T';
            o.Font = Font(QStringLiteral("Liberation Sans"), 18, clBlack);
        });
        Form.Timer1->stop();
    }

    // Width and height of the face's text plus the margin.
    QSize Needed(const QString& text) const
    {
        TBitmap bitmap;
        bitmap.Font = Form.Options().Font;
        return QSize(bitmap.TextWidth(text) + 2, bitmap.TextHeight(text) + 2);
    }

    TFormatScope Formats;
    TFixedClock Clock;
    TAlarmBook Alarms;
    TDovrinForm Form{Alarms};
};

TEST_F(FitTest, StartsAtTheDesignSize)
{
    const double scale = Form.logicalDpiY() / 96.0;
    EXPECT_EQ(Form.size(), QSize(qRound(121 * scale), qRound(31 * scale)));
    EXPECT_EQ(Form.pos(), QPoint(309, 248));
    EXPECT_EQ(Form.Color, clRed);
}

TEST_F(FitTest, GrowsToTheTextAndNeverShrinks)
{
    ChangeOptions(Form, [&](TClockOptions& o) { o.DtFormat = u'D'; });
    Form.UpdateClock();
    const QSize needed = Needed(Form.ClockText());
    EXPECT_GE(Form.width(), needed.width());
    EXPECT_GE(Form.height(), needed.height());
    const QSize grown = Form.size();

    ChangeOptions(Form, [&](TClockOptions& o) {
        o.DtFormat = u'T';
        o.Font.Size = 8;
    });
    Form.UpdateClock();
    EXPECT_EQ(Form.size(), grown);
}

TEST_F(FitTest, TheShapeIsTheBlackOnWhiteDrawingAtOneOne)
{
    // The shape never depends on the ink.
    ChangeOptions(Form, [](TClockOptions& o) { o.Font.Color = clWhite; });
    Form.UpdateClock();
    const QRegion shape = FaceShape(Form.Options().Font, QStringLiteral("1:05:09 PM"), Form.size());
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_TRUE(SameArea(Form.mask(), shape));
    EXPECT_EQ(Form.Color, clWhite);
}

TEST_F(FitTest, BlanksLeaveTheWholeRectangle)
{
    Form.UpdateClock();
    ASSERT_FALSE(Form.mask().isEmpty());
    ChangeOptions(Form, [&](TClockOptions& o) {
        o.DtFormat = u'C';
        o.DtFormatMask = QStringLiteral("     ");
    });
    Form.UpdateClock();
    EXPECT_TRUE(Form.mask().isEmpty());
}

struct TFontCase {
    const char* Name;
    int Size;
    // A face far larger than the screen is cut off; what is left of it may
    // be blank, and then the whole rectangle shows.
    bool Cut;
};

class BadFontTest : public FitTest, public testing::WithParamInterface<TFontCase> {};

TEST_P(BadFontTest, TheTickEndsWithAShapeWithinTheScreen)
{
    ChangeOptions(Form, [&](TClockOptions& o) {
        o.Font = Font(QString::fromUtf8(GetParam().Name), GetParam().Size);
    });
    Form.UpdateClock();
    const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
    if (GetParam().Cut) {
        EXPECT_EQ(Form.size(), screen);
    } else {
        EXPECT_LT(Form.width(), screen.width());
        EXPECT_FALSE(Form.mask().isEmpty());
    }
    // A second tick finds nothing more to grow.
    const QSize size = Form.size();
    Clock.Advance(1000);
    Form.UpdateClock();
    EXPECT_EQ(Form.size(), size);
}

INSTANTIATE_TEST_SUITE_P(Fonts, BadFontTest,
    testing::Values(TFontCase{"Liberation Sans", 0, false}, TFontCase{"Liberation Sans", 5000, true},
        TFontCase{"No Such Font Anywhere", 18, false}, TFontCase{"", 18, false}));

// ---- The tick's timer ------------------------------------------------------

TEST(TickTest, TheTimerIsAPreciseSingleShotReArmedEveryTick)
{
    TFormatScope formats(EnglishUSFormats());
    TFixedClock clock(Moment() + EncodeTime(0, 0, 0, 700));
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    EXPECT_EQ(form.Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(form.Timer1->isSingleShot());
    ASSERT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 305);
    clock.Set(Moment() + EncodeTime(0, 0, 1, 20));
    form.Timer1Timer();
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 985);
}

} // namespace
