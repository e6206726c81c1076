/*
 * Checks that dates, times and whole numbers become text and come back as the same value, and that
 * other text is refused with an error that quotes it. Date and time functions take their order,
 * separators and names from a settings object, or from the current settings when none is given.
 * Dates without a year or with a two-digit one also depend on today, so the tests that read them
 * fix the clock first. Results are compared as exact doubles, with no tolerance, so reading a text
 * must give the very value that EncodeDate or EncodeTime gives.
 */
#include "TestFormats.h"
#include "TestSupport.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// 15 June 2026, noon: two-digit years land in 1976..2075.
const double Today = 46188 + 0.5;

// The year range is part of each region because a format with a two-digit year can bring back only
// one hundred years.
struct TRegion {
    const char* Name;
    TFormatSettings Settings;
    int FirstYear, LastYear; // the years its short date format writes and reads back
};

std::vector<TRegion> Regions()
{
    // The dotted format writes 05.03.26, so with today in 2026 and a window of 50 years only 1976
    // to 2075 come back unchanged. The others write four digits and can cover two centuries.
    return {{"English", EnglishUSFormats(), 1900, 2100}, {"German", GermanFormats(), 1900, 2100},
        {"Dotted", DottedFormats(), 1976, 2075}, {"Lettered", LetteredFormats(), 1900, 2100},
        {"Compact", CompactFormats(), 1900, 2100}};
}

}

TEST(Conversions, WriteTheShortDateAndTheLongTime)
{
    // 46086 is 5 March 2026 and the fractions add 14:07:09. Day and month differ, so a swapped
    // order would show.
    const double value = 46086 + 14 / 24.0 + 7 / 1440.0 + 9 / 86400.0;
    EXPECT_EQ(DateToStr(value, EnglishUSFormats()), "3/5/2026");
    EXPECT_EQ(TimeToStr(value, EnglishUSFormats()), "2:07:09 PM");
    EXPECT_EQ(DateToStr(value, GermanFormats()), "05.03.2026");
    EXPECT_EQ(TimeToStr(value, GermanFormats()), "14:07:09");
    EXPECT_EQ(DateToStr(value, DottedFormats()), "05.03.26");
    EXPECT_EQ(TimeToStr(value, DottedFormats()), "14.07.09");
}

TEST(Conversions, TheDefaultsAreTheCurrentFormatSettings)
{
    // The scope makes the German settings current, so the calls below leave out the argument and
    // must still read and write the German way.
    TFormatScope scope(GermanFormats());
    EXPECT_EQ(DateToStr(46086), "05.03.2026");
    EXPECT_EQ(StrToDate("05.03.2026"), 46086);
    EXPECT_EQ(StrToTime("14:07"), 14 / 24.0 + 7 / 1440.0);
}

TEST(Conversions, EverySecondOfADayComesBackFromItsText)
{
    for (const TRegion& region : Regions()) {
        for (int second = 0; second < 86400; ++second) {
            // Second 50829, for example, gives 14, 847 % 60 = 7 and 9, so 14:07:09. Adding the day
            // 46086 to the time costs low bits of the double; writing has to round to the right
            // second, or some texts would be one second early.
            const double time = EncodeTime(second / 3600, second / 60 % 60, second % 60, 0);
            const QString text = TimeToStr(46086 + time, region.Settings);
            ASSERT_EQ(StrToTime(text, region.Settings), time) << region.Name << " " << text.toStdString();
        }
    }
}

TEST(Conversions, EveryDayComesBackFromItsText)
{
    TFixedClock clock(Today);
    for (const TRegion& region : Regions()) {
        for (QDate date(region.FirstYear, 1, 1); date.year() <= region.LastYear; date = date.addDays(1)) {
            const double value = EncodeDate(date.year(), date.month(), date.day());
            // The quarter day makes it 06:00, which must not leak into the date. ASSERT ends the
            // test at the first mismatch, since one mistake could otherwise report thousands of
            // days.
            const QString text = DateToStr(value + 0.25, region.Settings);
            ASSERT_EQ(StrToDate(text, region.Settings), value) << region.Name << " " << text.toStdString();
        }
    }
}

TEST(StrToDate, ReadsTheFormatsOrder)
{
    TFixedClock clock(Today);
    // A "/" in the format stands for the separator of the settings, so this one reads 2026-03-05
    // although the format is written with slashes.
    TFormatSettings iso = GermanFormats();
    iso.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    iso.DateSeparator = QLatin1Char('-');
    TFormatSettings korean = GermanFormats();
    // Here the format's own dots and blanks stand around the fields, and the last dot may be
    // missing from the text.
    korean.ShortDateFormat = QStringLiteral("yy. m. d.");
    const struct {
        const char* Text;
        TFormatSettings Settings;
        QDate Expected;
    } cases[] = {
        {"3/5/2026", EnglishUSFormats(), {2026, 3, 5}},
        {" 12 / 31 / 1999 ", EnglishUSFormats(), {1999, 12, 31}},
        {"3/5", EnglishUSFormats(), {2026, 3, 5}}, // no year: this year
        {"5.3.2026", GermanFormats(), {2026, 3, 5}},
        {"05.03", GermanFormats(), {2026, 3, 5}},
        {"2026-03-05", iso, {2026, 3, 5}},
        {"3-5", iso, {2026, 3, 5}},
        {"26. 3. 5.", korean, {2026, 3, 5}},
        {"26. 3. 5", korean, {2026, 3, 5}},
        {"5.3.0026", GermanFormats(), {26, 3, 5}}, // four digits are taken as written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StrToDate(c.Text, c.Settings), EncodeDate(c.Expected.year(), c.Expected.month(), c.Expected.day()));
    }
}

TEST(StrToDate, ATwoDigitYearResolvesByTheWindow)
{
    // With a window above 0, the hundred years begin that many years before now. For 2026 and 50
    // they begin in 1976, so 76 is 1976 but 75 is 2075; for 2026 and 10 they begin in 2016, so 15
    // becomes 2115. A window of 0 keeps the present century.
    const struct {
        double Now;
        int Window;
        const char* Text;
        int Year;
    } cases[] = {
        {Today, 50, "5.3.26", 2026},
        {Today, 50, "5.3.75", 2075},
        {Today, 50, "5.3.76", 1976},
        {Today, 50, "5.3.00", 2000},
        {Today, 50, "5.3.99", 1999},
        {Today, 50, "5.3.7", 2007},
        {Today, 0, "5.3.99", 2099}, // no window: this century
        {Today, 0, "5.3.01", 2001},
        {Today, 10, "5.3.16", 2016}, // ten years back, ninety ahead
        {Today, 10, "5.3.15", 2115},
        {EncodeDate(1950, 1, 1), 50, "5.3.99", 1999}, // the window moves with the clock
        {EncodeDate(1950, 1, 1), 50, "5.3.00", 1900},
    };
    TFormatSettings s = DottedFormats();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Text << " window " << c.Window);
        // The clock is set for each row and restored at its end, because the last two rows read
        // the same texts from 1950.
        TFixedClock clock(c.Now);
        s.TwoDigitYearCenturyWindow = c.Window;
        EXPECT_EQ(StrToDate(c.Text, s), EncodeDate(c.Year, 3, 5));
    }
}

TEST(StrToDate, RejectsWhatIsNotADate)
{
    TFixedClock clock(Today);
    const TFormatSettings english = EnglishUSFormats();
    // These cover missing, empty and extra fields, values out of range, a wrong separator and
    // years of more than four digits. 30 February fails as a date although each number alone is in
    // range.
    for (const char* text : {"", " ", "13/45/2026", "2/30/2026", "0/1/2026", "3/0/2026", "abc", "3/5/2026 12:00",
             "3/5/2026/1", "3//2026", "-3/5/2026", "3.5.2026", "3/5/20261", "3/5/", "/3/5", "3/5/10000"}) {
        EXPECT_EQ(ErrorOf<EConvertError>([&] { StrToDate(text, english); }), QStringLiteral("'%1' is not a valid date").arg(text));
    }
    // The same text can be right for one region and wrong for the other: the separator has to be
    // the one of the settings.
    EXPECT_EQ(ErrorOf<EConvertError>([&] { StrToDate("5.3.2026", english); }), "'5.3.2026' is not a valid date");
    EXPECT_EQ(ErrorOf<EConvertError>([&] { StrToDate("3/5/2026", GermanFormats()); }), "'3/5/2026' is not a valid date");
}

TEST(StrToTime, ReadsHoursMinutesOptionalSecondsAndHalves)
{
    // With a half given, 12 AM is hour 0, 12 PM stays 12 and 2 PM is 14. The half may come first
    // and in small letters. Without one the hour is read on the 24-hour clock, even in the English
    // settings.
    const struct {
        const char* Text;
        TFormatSettings Settings;
        int Hour, Minute, Second;
    } cases[] = {
        {"2:07:09 PM", EnglishUSFormats(), 14, 7, 9},
        {"2:07 pm", EnglishUSFormats(), 14, 7, 0},
        {"12:00:00 AM", EnglishUSFormats(), 0, 0, 0},
        {"12:30 PM", EnglishUSFormats(), 12, 30, 0},
        {"11:59:59 PM", EnglishUSFormats(), 23, 59, 59},
        {"AM 9:15", EnglishUSFormats(), 9, 15, 0},
        {"  9:15  ", EnglishUSFormats(), 9, 15, 0},
        {"21:15", EnglishUSFormats(), 21, 15, 0},
        {"14:07:09", GermanFormats(), 14, 7, 9},
        {"0:00", GermanFormats(), 0, 0, 0},
        {"2:07 PM", GermanFormats(), 14, 7, 0}, // "AM" and "PM" are always understood
        {"14.07.09", DottedFormats(), 14, 7, 9},
        {"2.07 pm", DottedFormats(), 14, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StrToTime(c.Text, c.Settings), EncodeTime(c.Hour, c.Minute, c.Second, 0));
    }
}

TEST(StrToTime, RejectsWhatIsNotATime)
{
    const TFormatSettings english = EnglishUSFormats();
    // Minutes are required, so "12" alone is no time. With AM or PM the hour has to be 1 to 12,
    // which refuses both "0:30 AM" and "13:00 PM", though 0:30 and 13:00 would do on their own.
    for (const char* text : {"", "   ", "25:00:00", "24:00", "12:60", "12:00:60", "abc", "12", "12:", "12:00:",
             "0:30 AM", "13:00 PM", "12:00 XM", "12:00 PM PM", "12.00", "12:00:00:00", "1:2:3 4", "-1:00", "99999:00"}) {
        EXPECT_EQ(ErrorOf<EConvertError>([&] { StrToTime(text, english); }), QStringLiteral("'%1' is not a valid time").arg(text));
    }
}

// Where the platform's rule cannot read a text, the format that wrote it
// can: letters between the fields, no separators, names of months and days.
TEST(Conversions, ReadTextsByTheFormatThatWroteThem)
{
    TFixedClock clock(Today);
    TFormatSettings korean = GermanFormats();
    korean.LongTimeFormat = QString::fromUtf8("AMPM h\"시\" n\"분\" s\"초\"");
    korean.TimeAMString = QString::fromUtf8("오전");
    korean.TimePMString = QString::fromUtf8("오후");
    TFormatSettings bulgarian = GermanFormats();
    bulgarian.ShortDateFormat = QString::fromUtf8("d.mm.yy \"г\".");
    bulgarian.LongTimeFormat = QString::fromUtf8("h:nn:ss \"ч\".");
    TFormatSettings named = EnglishUSFormats();
    named.ShortDateFormat = QStringLiteral("ddd d mmm yyyy");
    named.LongTimeFormat = QStringLiteral("hh \"h\" nn \"min\" ss \"s\"");
    const struct {
        const char* Name;
        TFormatSettings Settings;
        const char* Date;
        const char* Time;
    } cases[] = {
        {"lettered", LetteredFormats(), "2025年3月14日", "14時05分33秒"},
        {"compact", CompactFormats(), "20250314", "140533"},
        {"halves first", korean, "14.03.2025", "오후 2시 5분 33초"},
        {"trailing letters", bulgarian, "14.03.25 г.", "14:05:33 ч."},
        {"names", named, "Fri 14 Mar 2025", "14 h 05 min 33 s"},
        {"names in another case, blanks apart", named, "  fri 14  MAR 2025", "14h 05 min 33 s  "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToDate(QString::fromUtf8(c.Date), c.Settings), EncodeDate(2025, 3, 14)) << c.Name;
        EXPECT_EQ(StrToTime(QString::fromUtf8(c.Time), c.Settings), EncodeTime(14, 5, 33, 0)) << c.Name;
    }
    // The format must match to its end: a missing last letter fails, and so do 7 or 9 digits where
    // a run of 8 could be split into year, month and day.
    for (const char* text : {"2025年3月14", "2025年13月14日", "2025314", "202503140", "14日"})
        EXPECT_EQ(ErrorOf<EConvertError>([&] { StrToDate(QString::fromUtf8(text), LetteredFormats()); }),
            QString::fromUtf8("'%1' is not a valid date").arg(QString::fromUtf8(text)));
    for (const char* text : {"14時05分33", "14時60分33秒", "1405", "14053"})
        EXPECT_EQ(ErrorOf<EConvertError>([&] { StrToTime(QString::fromUtf8(text), LetteredFormats()); }),
            QString::fromUtf8("'%1' is not a valid time").arg(QString::fromUtf8(text)));
}

// Every locale Qt knows reads back the dates and times it writes.
TEST(Conversions, EveryLocaleReadsBackWhatItWrites)
{
    TFixedClock clock(Today);
    // The second date is 2 November: both numbers could be a month, so a locale read in the wrong
    // order would give 11 February and fail. The two times lie on either side of noon, which
    // checks the halves.
    const std::pair<double, double> moments[] = {
        {EncodeDate(2025, 3, 14), EncodeTime(14, 5, 33, 0)}, {EncodeDate(2026, 11, 2), EncodeTime(9, 4, 3, 0)}};
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const TFormatSettings s = TFormatSettings::FromLocale(locale);
        for (const auto& [date, time] : moments) {
            // EXPECT rather than ASSERT, so one run names all locales that fail.
            EXPECT_EQ(StrToDate(DateToStr(date + time, s), s), date) << locale.name().toStdString();
            EXPECT_EQ(StrToTime(TimeToStr(date + time, s), s), time) << locale.name().toStdString();
        }
    }
}

TEST(StrToInt, ReadsAnOptionallySignedWholeNumber)
{
    // The lowest int is written as a subtraction because 2147483648 doesn't fit an int before the
    // minus is applied. Blanks are allowed in front of a number, though not behind it, as the next
    // test shows.
    const struct {
        const char* Text;
        int Value;
    } cases[] = {
        {"0", 0}, {"15", 15}, {"-5", -5}, {"+7", 7}, {"  42", 42}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.Text), c.Value) << c.Text;
        int value = 0;
        EXPECT_TRUE(TryStrToInt(c.Text, value));
        EXPECT_EQ(value, c.Value);
    }
}

TEST(StrToInt, RejectsEverythingElse)
{
    for (const char* text : {"", " ", "-", "+", "12 ", "1.5", "1,000", "abc", "12a", "- 5", "2147483648",
             "-2147483649", "99999999999999999999"}) {
        EXPECT_EQ(ErrorOf<EConvertError>([&] { StrToInt(text); }), QStringLiteral("'%1' is not a valid integer value").arg(text));
        // The 3 is a marker: a failed try must leave the caller's variable as it was.
        int value = 3;
        EXPECT_FALSE(TryStrToInt(text, value)) << text;
        EXPECT_EQ(value, 3);
    }
}
