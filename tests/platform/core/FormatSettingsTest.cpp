/*
 * Checks the format settings derived from Qt locales from three sides: the exact masks and names,
 * the text the masks produce compared with Qt's own, and that text read back as a date or time.
 * The masks write minutes as n, since m is the month. Two shared moments, converted to day numbers
 * first, feed the last two kinds of check. The closing test covers the current settings, which a
 * scope object replaces for as long as it lives.
 */
#include "TestFormats.h"

#include "platform/core/Conversions.h"
#include "platform/core/DateFormat.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// One moment has a one-digit day, month, minute and second and an afternoon hour, the other a
// two-digit day and month and a one-digit hour: together they show leading zeros, and the 12-hour
// clock where 14 becomes 2.
const QDateTime Afternoon(QDate(2026, 3, 5), QTime(14, 7, 9));
const QDateTime Morning(QDate(2026, 11, 23), QTime(9, 4, 3));

}

TEST(FromLocale, EnglishUnitedStates)
{
    const TFormatSettings s = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(s.ShortDateFormat, "m/d/yy");
    EXPECT_EQ(s.LongDateFormat, "dddd, mmmm d, yyyy");
    EXPECT_EQ(s.ShortTimeFormat, "h:nn AMPM");
    EXPECT_EQ(s.LongTimeFormat, "h:nn:ss AMPM"); // the time-zone name is dropped
    EXPECT_EQ(s.DateSeparator, u'/');
    EXPECT_EQ(s.TimeSeparator, u':');
    EXPECT_EQ(s.TimeAMString, "AM");
    EXPECT_EQ(s.TimePMString, "PM");
    // Day and month names count from 0, and for the days 0 is Sunday and 6 Saturday.
    EXPECT_EQ(s.ShortDayNames[0], "Sun");
    EXPECT_EQ(s.LongDayNames[6], "Saturday");
    EXPECT_EQ(s.FirstDayOfWeek, Qt::Sunday);
    EXPECT_EQ(s.ShortMonthNames[0], "Jan");
    EXPECT_EQ(s.LongMonthNames[11], "December");
    EXPECT_EQ(s.TwoDigitYearCenturyWindow, 50);
}

TEST(FromLocale, German)
{
    const TFormatSettings s = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(s.ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(s.LongDateFormat, "dddd, d. mmmm yyyy");
    EXPECT_EQ(s.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(s.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(s.FirstDayOfWeek, Qt::Monday);
    EXPECT_EQ(s.DateSeparator, u'.');
    // Still Sunday first: the order of the names does not follow FirstDayOfWeek, which is Monday
    // here.
    EXPECT_EQ(s.LongDayNames[0], "Sonntag");
    EXPECT_EQ(s.LongMonthNames[2], "März");
}

TEST(FromLocale, QuotesLiteralLettersAndDropsTheTimeZoneWithItsBrackets)
{
    const TFormatSettings japanese = TFormatSettings::FromLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    // The signs for hour, minute and second are quoted so that the mask takes them as text, as
    // with the Spanish "de" below, whose d would otherwise be read as a day.
    EXPECT_EQ(japanese.LongTimeFormat, "h\"時\"nn\"分\"ss\"秒\"");
    const TFormatSettings spanish = TFormatSettings::FromLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(spanish.LongDateFormat, "dddd, d \"de\" mmmm \"de\" yyyy");
    EXPECT_EQ(spanish.LongTimeFormat, "h:nn:ss");
    const TFormatSettings chinese = TFormatSettings::FromLocale(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(chinese.LongTimeFormat, "hh:nn:ss"); // "t HH:mm:ss"
    // Invisible direction marks are not separators.
    const TFormatSettings arabic = TFormatSettings::FromLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(arabic.DateSeparator, u'/');
    const TFormatSettings finnish = TFormatSettings::FromLocale(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(finnish.TimeSeparator, u'.');
    EXPECT_EQ(finnish.LongTimeFormat, "h.nn.ss");
}

// The translated formats show what Qt shows for the same locale (in locales
// with Latin digits: the mask writes no native digits).
TEST(FromLocale, FormatsAsQtDoes)
{
    const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Korean, QLocale::SouthKorea), QLocale(QLocale::Finnish, QLocale::Finland),
        QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::Hungarian, QLocale::Hungary),
        QLocale(QLocale::Hebrew, QLocale::Israel), QLocale(QLocale::Bulgarian, QLocale::Bulgaria),
        QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::Portuguese, QLocale::Brazil),
    };
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        const TFormatSettings s = TFormatSettings::FromLocale(locale);
        for (const QDateTime& moment : {Afternoon, Morning}) {
            // Qt writes the same date and time itself, so no expected text has to be kept per
            // locale. The long time is not compared: its mask has no time zone, which Qt's text
            // may show.
            const double value = DateTimeFromQt(moment);
            EXPECT_EQ(FormatDateTime(s.ShortDateFormat, value, s), locale.toString(moment.date(), QLocale::ShortFormat));
            EXPECT_EQ(FormatDateTime(s.LongDateFormat, value, s), locale.toString(moment.date(), QLocale::LongFormat));
            EXPECT_EQ(FormatDateTime(s.ShortTimeFormat, value, s), locale.toString(moment.time(), QLocale::ShortFormat));
        }
    }
}

// What the clock writes it can read back, in every locale whose short formats are numeric.
TEST(FromLocale, ShortDatesAndShortTimesReadBack)
{
    TFixedClock clock(DateTimeFromQt(Afternoon));
    const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Korean, QLocale::SouthKorea), QLocale(QLocale::Finnish, QLocale::Finland),
        QLocale(QLocale::Hungarian, QLocale::Hungary), QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Chinese, QLocale::China),
    };
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        const TFormatSettings s = TFormatSettings::FromLocale(locale);
        for (const QDateTime& moment : {Afternoon, Morning}) {
            const double value = DateTimeFromQt(moment);
            // The date text has no time of day, so it comes back as the date part alone.
            EXPECT_EQ(StrToDate(DateToStr(value, s), s), DatePart(value));
            // The short time has no seconds: 14:07:09 is written without the 9 and comes back as
            // 14:07:00.
            EXPECT_EQ(StrToTime(FormatDateTime(s.ShortTimeFormat, value, s), s),
                EncodeTime(moment.time().hour(), moment.time().minute(), 0, 0));
        }
    }
}

TEST(FormatSettings, ScopeSetsAndRestoresTheCurrentSettings)
{
    const QString before = FormatSettings().ShortDateFormat;
    {
        // Scopes nest: each puts back what it found when it is destroyed, so the inner block must
        // end before the German format shows again.
        TFormatScope german(GermanFormats());
        EXPECT_EQ(FormatSettings().ShortDateFormat, "dd.mm.yyyy");
        {
            TFormatScope dotted(DottedFormats());
            EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yy");
        }
        EXPECT_EQ(FormatSettings().ShortDateFormat, "dd.mm.yyyy");
        // Called without settings, so the current ones apply. Day 46086 counted from 30 December
        // 1899 is 5 March 2026, and ddddd stands for the short date format.
        EXPECT_EQ(FormatDateTime("ddddd", 46086), "05.03.2026");
    }
    EXPECT_EQ(FormatSettings().ShortDateFormat, before);
}
