/*
 * Checks the mask language that turns a date-time value into text: what each run of letters
 * writes, how neighbouring letters change its meaning, and where the result ends. A table runs
 * each mask through three regional settings, and smaller tests then look at one rule each in the
 * English settings. Masks can pull in the settings' own formats, so some tests check that these
 * stay separate from the mask around them and can't call each other without end. The last test
 * checks the positions reported for each field.
 */
#include "TestFormats.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Thursday 5 March 2026, 14:07:09, and Monday 23 November 2026, 09:04:03.
const double Afternoon = 46086 + 14 / 24.0 + 7 / 1440.0 + 9 / 86400.0;
// This moment has one-digit hours, minutes and seconds and a two-digit month and day; the other
// has it the other way round for hour, day and month. Together they show where a leading zero is
// added.
const double Morning = 46349 + 9 / 24.0 + 4 / 1440.0 + 3 / 86400.0;

// One mask and value with three expected texts separates what the mask fixes from what the
// settings supply: "/" gives a slash in English but a dot in the other two, and "ampm" is empty in
// German.
struct TMaskCase {
    const char* Mask;
    double Value;
    const char* English; // EnglishUSFormats
    const char* German; // GermanFormats
    const char* Dotted; // DottedFormats
};


// The fixture adds nothing of its own; it only ties the rows to the test. Among them, "c" leaves
// out the time exactly at midnight but shows it one second later, and a quote that is never closed
// runs to the end of the mask.
class MaskTable : public testing::TestWithParam<TMaskCase> {};

}

// One row per entry of the mask language, in three regional settings.
const TMaskCase MaskRows[] = {
    {"d", Afternoon, "5", "5", "5"},
    {"dd", Afternoon, "05", "05", "05"},
    {"ddd", Afternoon, "Thu", "Do", "Thu"},
    {"dddd", Afternoon, "Thursday", "Donnerstag", "Thursday"},
    {"ddddd", Afternoon, "3/5/2026", "05.03.2026", "05.03.26"},
    {"dddddd", Afternoon, "Thursday, March 5, 2026", "Donnerstag, 5. März 2026", "5 March 2026"},
    {"ddddddddd", Afternoon, "Thursday, March 5, 2026", "Donnerstag, 5. März 2026", "5 March 2026"},
    {"m", Afternoon, "3", "3", "3"},
    {"mm", Morning, "11", "11", "11"},
    {"mm", Afternoon, "03", "03", "03"},
    {"mmm", Afternoon, "Mar", "Mär", "Mar"},
    {"mmmm", Morning, "November", "November", "November"},
    {"mmmmmm", Afternoon, "March", "März", "March"},
    {"y", Afternoon, "26", "26", "26"},
    {"yy", Afternoon, "26", "26", "26"},
    {"yyy", Afternoon, "2026", "2026", "2026"},
    {"yyyy", Afternoon, "2026", "2026", "2026"},
    {"yyyyyy", Afternoon, "2026", "2026", "2026"},
    {"h", Morning, "9", "9", "9"},
    {"h", Afternoon, "14", "14", "14"},
    {"hh", Morning, "09", "09", "09"},
    {"hhhh", Afternoon, "14", "14", "14"},
    {"n", Morning, "4", "4", "4"},
    {"nn", Morning, "04", "04", "04"},
    {"nnn", Afternoon, "07", "07", "07"},
    {"s", Morning, "3", "3", "3"},
    {"ss", Morning, "03", "03", "03"},
    {"sss", Afternoon, "09", "09", "09"},
    {"t", Afternoon, "2:07 PM", "14:07", "14.07"},
    {"t", Morning, "9:04 AM", "09:04", "09.04"},
    {"tt", Afternoon, "2:07:09 PM", "14:07:09", "14.07.09"},
    {"ttt", Morning, "9:04:03 AM", "09:04:03", "09.04.03"},
    {"c", Afternoon, "3/5/2026 2:07:09 PM", "05.03.2026 14:07:09", "05.03.26 14.07.09"},
    {"c", 46086, "3/5/2026", "05.03.2026", "05.03.26"},
    {"c", 46086 + 1 / 86400.0, "3/5/2026 12:00:01 AM", "05.03.2026 00:00:01", "05.03.26 00.00.01"},
    {"am/pm", Afternoon, "pm", "pm", "pm"},
    {"AM/PM", Morning, "AM", "AM", "AM"},
    {"Am/pM", Afternoon, "pM", "pM", "pM"},
    {"a/p", Morning, "a", "a", "a"},
    {"A/P", Afternoon, "P", "P", "P"},
    {"ampm", Afternoon, "PM", "", "pm"},
    {"AMPM", Morning, "AM", "", "am"},
    {"aaa", Afternoon, "Thu", "Do", "Thu"},
    {"AAAA", Morning, "Monday", "Montag", "Monday"},
    {"a", Afternoon, "a", "a", "a"},
    {"ax", Afternoon, "ax", "ax", "ax"},
    {"e", Afternoon, "2026", "2026", "2026"},
    {"g", Afternoon, "A.D.", "n. Chr.", "A.D."},
    {"/", Afternoon, "/", ".", "."},
    {":", Afternoon, ":", ":", "."},
    {"'h:nn'", Afternoon, "h:nn", "h:nn", "h:nn"},
    {"\"dd/mm\"", Afternoon, "dd/mm", "dd/mm", "dd/mm"},
    {"'it''s'", Afternoon, "its", "its", "its"},
    {"\"a'b\" 'c\"d'", Afternoon, "a'b c\"d", "a'b c\"d", "a'b c\"d"},
    {"yyyy 'unclosed d", Afternoon, "2026 unclosed d", "2026 unclosed d", "2026 unclosed d"},
    {"zz-q#xw é", Afternoon, "zz-q#xw é", "zz-q#xw é", "zz-q#xw é"},
    {"", Afternoon, "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(EveryEntry, MaskTable, testing::ValuesIn(MaskRows));

TEST_P(MaskTable, FormatsInEachRegion)
{
    const TMaskCase& c = GetParam();
    SCOPED_TRACE(c.Mask);
    // The expected texts are decoded as UTF-8 because some rows hold letters outside ASCII, such
    // as "März".
    EXPECT_EQ(FormatDateTime(c.Mask, c.Value, EnglishUSFormats()), QString::fromUtf8(c.English));
    EXPECT_EQ(FormatDateTime(c.Mask, c.Value, GermanFormats()), QString::fromUtf8(c.German));
    EXPECT_EQ(FormatDateTime(c.Mask, c.Value, DottedFormats()), QString::fromUtf8(c.Dotted));
}

struct TRuleCase {
    const char* Mask;
    double Value;
    const char* Expected;
};

// The mask is added to each failure, as all rows of a rule share this one line.
void CheckRules(std::initializer_list<TRuleCase> cases)
{
    const TFormatSettings english = EnglishUSFormats();
    for (const TRuleCase& c : cases)
        EXPECT_EQ(FormatDateTime(c.Mask, c.Value, english), QString::fromUtf8(c.Expected)) << c.Mask;
}

// A change of case ends a run, so "Dddd" is D followed by ddd and gives "5Thu", and "Yy" gives the
// short year twice.
TEST(FormatDateTime, LettersMatchInAnyCaseButARunIsOneCase)
{
    CheckRules({
        {"DD.MM.YYYY HH:NN:SS", Afternoon, "05.03.2026 14:07:09"},
        {"Dddd", Afternoon, "5Thu"},
        {"Yy", Afternoon, "2626"},
        {"mM", Afternoon, "33"},
        {"TT", Afternoon, "2:07:09 PM"},
    });
}

// The letter before decides: after an hour, m means minutes as long as only quoted text or signs
// that are not letters stand between. In "hh:mm mm" the first mm uses up the hour, so the second
// is the month, 03.
TEST(FormatDateTime, MAfterAnHourIsMinutes)
{
    CheckRules({
        {"h:m", Morning, "9:4"},
        {"hh:mm:ss", Afternoon, "14:07:09"},
        {"H mm", Afternoon, "14 07"},
        {"h'x'mm", Afternoon, "14x07"}, // quoted letters do not count
        {"h\"d\"m", Afternoon, "14d7"},
        {"h d m", Afternoon, "14 5 3"}, // another letter between: the month
        {"mm hh", Afternoon, "03 14"},
        {"hh:mm mm", Afternoon, "14:07 03"}, // only the first m after the hour
        {"h zm", Afternoon, "14 z3"}, // any letter counts, specifier or not
        {"hhmmm", Afternoon, "14Mar"}, // names stay names
    });
}

TEST(FormatDateTime, HoursFollowTheTwelveHourTriggers)
{
    // Half past midnight and noon are the two edges of the 12-hour clock: both are written as 12,
    // with AM and PM telling them apart.
    const double midnight = 46086 + 30 / 1440.0;
    const double noon = 46086 + 0.5;
    // An hour looks ahead for an AM/PM token up to the next hour, and one already passed counts
    // too. So "h h AMPM" gives 14 for the first h and 2 for the second. The first unquoted "a"
    // settles the search: if it begins a day name or nothing at all, the hour stays on the 24-hour
    // clock.
    CheckRules({
        {"h AMPM", Afternoon, "2 PM"},
        {"hh am/pm", Afternoon, "02 pm"},
        {"h a/p", Morning, "9 a"},
        {"h AMPM", midnight, "12 AM"},
        {"h AMPM", noon, "12 PM"},
        {"h", midnight, "0"},
        {"AMPM h", Afternoon, "PM 2"}, // a token earlier in the mask
        {"a/p hh", Afternoon, "p 02"},
        {"h'a' AMPM", Afternoon, "2a PM"}, // the quoted "a" is not the first "a"
        {"h a AMPM", Afternoon, "14 a PM"}, // the first "a" begins no token
        {"h aaaa AMPM", Afternoon, "14 Thursday PM"},
        {"h h AMPM", Afternoon, "14 2 PM"}, // the look-ahead stops at the next hour
        {"h:nn:ss", Afternoon, "14:07:09"},
        {"tt h", Afternoon, "2:07:09 PM 14"}, // a locale format's token stays inside it
    });
}

TEST(FormatDateTime, ResultIsCutAfter256Characters)
{
    const TFormatSettings english = EnglishUSFormats();
    // The limit applies to the text and not to the mask: "dddd " forty times is only 200
    // characters but would write 360. A field may be cut in the middle, as when "05" after 255
    // dashes leaves just "0". The emoji takes two UTF-16 units, 257 in all, so it is dropped whole
    // and 255 remain.
    struct {
        QString Mask;
        QString Expected;
    } cases[] = {
        {QString(300, QLatin1Char('x')), QString(256, QLatin1Char('x'))},
        {QLatin1Char('"') + QString(400, QLatin1Char('q')) + QLatin1Char('"'), QString(256, QLatin1Char('q'))},
        {QStringLiteral("dddd ").repeated(40), QStringLiteral("Thursday ").repeated(29).left(256)},
        {QString(255, QLatin1Char('-')) + QStringLiteral("dd"), QString(255, QLatin1Char('-')) + QStringLiteral("0")},
        // Half a surrogate pair is never left at the cut.
        {QString(255, QLatin1Char('-')) + QString::fromUtf8("😀"), QString(255, QLatin1Char('-'))},
        {QString(256, QLatin1Char('-')) + QStringLiteral("dddddd"), QString(256, QLatin1Char('-'))},
    };
    for (const auto& c : cases) {
        const QString result = FormatDateTime(c.Mask, Afternoon, english);
        EXPECT_EQ(result, c.Expected) << c.Mask.left(20).toStdString();
        EXPECT_LE(result.size(), 256);
    }
}

TEST(FormatDateTime, ReadsNegativeValuesByTheirRule)
{
    // Day 0 is 30 December 1899. The whole part counts days back, but the fraction still counts
    // forward from midnight: -1.25 is one day earlier at 06:00, not 18:00 two days before.
    CheckRules({
        {"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
        {"yyyy-mm-dd hh:nn dddd", -0.5, "1899-12-30 12:00 Saturday"},
        {"yyyy-mm-dd", -693593, "0001-01-01"},
    });
}

TEST(FormatDateTime, ALocaleFormatMayNameOneMoreButNotItself)
{
    TFormatSettings s = EnglishUSFormats();
    // The long date format here names the short one, which is allowed: the short date is written
    // and the "!" follows.
    s.LongDateFormat = QStringLiteral("ddddd!");
    EXPECT_EQ(FormatDateTime("dddddd", Afternoon, s), "3/5/2026!");

    // Each of these makes the short date format lead back to itself: directly, through "c", or by
    // way of the long format, which names the short one. This must end in an error and not in
    // endless recursion.
    for (const char* format : {"ddddd", "c", "'x' dddddd"}) {
        s = EnglishUSFormats();
        s.ShortDateFormat = QString::fromUtf8(format);
        s.LongDateFormat = QStringLiteral("ddddd");
        try {
            FormatDateTime("c", Afternoon, s);
            ADD_FAILURE() << format;
        } catch (const EConvertError& error) {
            // The message names the mask the caller gave, not the inner format where the loop was
            // found.
            EXPECT_EQ(error.Message(), "'c' is not a valid date-time format");
        }
    }
}

TEST(FormatDateTime, AValueBeyondTheCalendarRaisesOnlyWhereItIsShown)
{
    const TFormatSettings english = EnglishUSFormats();
    // The value is only taken apart when a field needs it, so the quoted text below works with the
    // same 1e12 that fails here.
    EXPECT_THROW(FormatDateTime("yyyy", 1e12, english), EConvertError);
    EXPECT_THROW(FormatDateTime("hh", std::numeric_limits<double>::quiet_NaN(), english), EConvertError);
    EXPECT_EQ(FormatDateTime("'text'", 1e12, english), "text");
}

// Where each field stands in the text, through locale formats and quotes.
TEST(FormatDateTime, TellsWhereEachFieldStands)
{
    using F = TDateTimeField;
    struct TSpanCase {
        const char* Mask;
        const char* Text;
        std::vector<TDateTimeSpan> Spans;
    };
    // Each span is a field, its start and its length in the finished text, not in the mask. In
    // "02h07 p" the quoted h gets no span but moves the minutes to position 3. The era "A.D." gets
    // none either, and an hour is told apart as Hour12 when AM or PM goes with it.
    const TSpanCase cases[] = {
        {"ddddd", "3/5/2026", {{F::Month, 0, 1}, {F::Day, 2, 1}, {F::Year, 4, 4}}},
        {"tt", "2:07:09 PM", {{F::Hour12, 0, 1}, {F::Minute, 2, 2}, {F::Second, 5, 2}, {F::AmPm, 8, 2}}},
        {"hh\"h\"nn a/p", "02h07 p", {{F::Hour12, 0, 2}, {F::Minute, 3, 2}, {F::AmPm, 6, 1}}},
        {"ddd d mmm yy", "Thu 5 Mar 26", {{F::DayName, 0, 3}, {F::Day, 4, 1}, {F::Month, 6, 3}, {F::Year, 10, 2}}},
        {"aaaa gg", "Thursday A.D.", {{F::DayName, 0, 8}}},
        {"hh:nn am/pm", "02:07 pm", {{F::Hour12, 0, 2}, {F::Minute, 3, 2}, {F::AmPm, 6, 2}}},
        {"h:n", "14:7", {{F::Hour, 0, 2}, {F::Minute, 3, 1}}},
    };
    for (const TSpanCase& c : cases) {
        // The made-up span at 99 must be gone afterwards: the call replaces what the list held and
        // doesn't add to it.
        std::vector<TDateTimeSpan> spans{{F::Day, 99, 99}};
        EXPECT_EQ(FormatDateTime(c.Mask, Afternoon, EnglishUSFormats(), spans), c.Text) << c.Mask;
        EXPECT_EQ(spans, c.Spans) << c.Mask;
    }
}
