#include "TestFormats.h"

#include "alarm/Alarm.h"
#include "alarm/AlarmRecord.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TDateTime Moment(const TAlarmRecord& record, const std::vector<TFormatSettings>& formats)
{
    const std::unique_ptr<TAlarm> alarm = RecordToAlarm(record, formats);
    return alarm ? alarm->AlarmTime : -1;
}

} // namespace

// An alarm written under any region Qt knows reads back at the same moment
// under any other, through the formats the file names, and under its own
// region through the current ones.
TEST(AlarmRecord, EveryRegionsRecordsReadBackUnderEveryOtherThroughTheNamedFormats)
{
    const TFixedClock now(EncodeDate(2027, 1, 1) + EncodeTime(12, 0, 0, 0));
    const QList<QLocale> regions = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(regions.size(), 300);
    // Names of its own, to see that no region reads with the reader's.
    const TFormatSettings reader = TFormatSettings::FromLocale(QLocale(QStringLiteral("ja_JP")));
    int failed = 0;
    for (const QLocale& region : regions) {
        const TFormatSettings writer = TFormatSettings::FromLocale(region);
        const std::optional<TFormatSettings> named = RecordFormatsFromText(RecordFormatsToText(writer), reader);
        ASSERT_TRUE(named) << region.name().toStdString();
        for (const TDateTime moment : {EncodeDate(2027, 1, 2) + EncodeTime(7, 30, 5, 0),
                 EncodeDate(2030, 12, 24) + EncodeTime(18, 15, 0, 0), EncodeTime(23, 59, 59, 0)}) {
            TAlarm alarm;
            alarm.AlarmTime = moment;
            const TAlarmRecord record = AlarmToRecord(alarm, writer);
            if (Moment(record, {*named}) != moment && ++failed < 10)
                ADD_FAILURE() << region.name().toStdString() << ": " << record.Date.toStdString() << " "
                              << record.Time.toStdString();
        }
        // The days of the week are numbers no region changes.
        TAlarm workdays;
        workdays.AlarmTime = EncodeTime(6, 45, 0, 0);
        workdays.Days = TWeekdays::None().With(1, true).With(3, true).With(5, true);
        const TAlarmRecord record = AlarmToRecord(workdays, writer);
        const std::unique_ptr<TAlarm> read = RecordToAlarm(record, {*named});
        if ((record.Days != "1,3,5" || !read || read->Days != workdays.Days || read->AlarmTime != workdays.AlarmTime
                || !read->UnreadDays.isEmpty())
            && ++failed < 10)
            ADD_FAILURE() << region.name().toStdString() << ": " << record.Days.toStdString() << " "
                          << record.Time.toStdString();
    }
    EXPECT_EQ(failed, 0);
}

TEST(AlarmRecord, NamedFormatsHoldNamesOnlyWhereTheShortDateShowsThem)
{
    const TFormatSettings c = TFormatSettings::FromLocale(QLocale::c());
    const QString text = RecordFormatsToText(c);
    EXPECT_TRUE(text.contains(QLatin1String("\"ShortMonths\":[\"Jan\",\"Feb\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("\"LongMonths\":[\"January\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Days"))) << text.toStdString();
    // Read under a region whose names are others, the C names are the ones used.
    const TFormatSettings german = GermanFormats();
    const std::optional<TFormatSettings> named = RecordFormatsFromText(text, german);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->ShortMonthNames[2], "Mar");
    EXPECT_EQ(Moment({"24 Mar 2027", "07:30:00", "x"}, {*named}), EncodeDate(2027, 3, 24) + EncodeTime(7, 30, 0, 0));
    EXPECT_EQ(Moment({"24 Mar 2027", "07:30:00", "x"}, {german}), -1);

    EXPECT_FALSE(RecordFormatsToText(GermanFormats()).contains(QLatin1String("Months")));
}

TEST(AlarmRecord, TextsThatNameNoFormatsAreNone)
{
    const QString whole = RecordFormatsToText(GermanFormats());
    ASSERT_TRUE(RecordFormatsFromText(whole, EnglishUSFormats()));
    const char* const broken[] = {
        "",
        "{",
        "[]",
        "\"dd.mm.yyyy\"",
        // One field missing, or of another type.
        R"({"AM":"","DateSeparator":".","LongTime":"hh:nn:ss","PM":"","ShortDate":"dd.mm.yyyy","ShortTime":"hh:nn","TwoDigitYearWindow":50})",
        R"({"AM":"","DateSeparator":".","LongTime":"hh:nn:ss","PM":"","ShortDate":"dd.mm.yyyy","ShortTime":"hh:nn","TimeSeparator":":","TwoDigitYearWindow":"50"})",
        // A separator is one character.
        R"({"AM":"","DateSeparator":"..","LongTime":"hh:nn:ss","PM":"","ShortDate":"dd.mm.yyyy","ShortTime":"hh:nn","TimeSeparator":":","TwoDigitYearWindow":50})",
        // Twelve month names or none.
        R"({"AM":"","DateSeparator":".","LongMonths":["a"],"LongTime":"hh:nn:ss","PM":"","ShortDate":"dd.mm.yyyy","ShortTime":"hh:nn","TimeSeparator":":","TwoDigitYearWindow":50})",
    };
    for (const char* text : broken)
        EXPECT_FALSE(RecordFormatsFromText(QString::fromUtf8(text), EnglishUSFormats())) << text;
}

// The first of the formats that reads both texts wins; a date and a time
// are never read in two different ones.
TEST(AlarmRecord, ARecordIsReadWholeInTheFirstFormatsThatReadIt)
{
    const TFixedClock now(EncodeDate(2027, 1, 1) + EncodeTime(12, 0, 0, 0));
    const TFormatSettings us = EnglishUSFormats(), german = GermanFormats();
    EXPECT_EQ(Moment({"1/2/2027", "8:00:00 PM", ""}, {us, german}), EncodeDate(2027, 1, 2) + EncodeTime(20, 0, 0, 0));
    EXPECT_EQ(Moment({"02.01.2027", "20:00:00", ""}, {us, german}), EncodeDate(2027, 1, 2) + EncodeTime(20, 0, 0, 0));
    EXPECT_EQ(Moment({"", "20:00:00", ""}, {us, german}), EncodeTime(20, 0, 0, 0));
    // The date reads only in one, the time only in the other.
    EXPECT_EQ(Moment({"02.01.2027", "8:00:00 PM x", ""}, {us, german}), -1);
    EXPECT_EQ(Moment({"", "", ""}, {us, german}), -1);
}

// Days are stored as ISO numbers in ascending order, and read in any order,
// blanks allowed; a text that names no days as numbers reads as none.
TEST(AlarmRecord, DaysOfTheWeekAreStoredAsTheirNumbers)
{
    const TWeekdays none = TWeekdays::None();
    const struct {
        TWeekdays Days;
        const char* Text;
    } written[] = {
        {none.With(1, true).With(2, true).With(3, true).With(4, true).With(5, true), "1,2,3,4,5"},
        {none.With(7, true).With(6, true), "6,7"},
        {none.With(3, true), "3"},
        {TWeekdays(), ""},
    };
    for (const auto& c : written) {
        EXPECT_EQ(WeekdaysToText(c.Days), c.Text);
        EXPECT_EQ(WeekdaysFromText(QString::fromUtf8(c.Text)), c.Days) << c.Text;
    }
    EXPECT_EQ(WeekdaysFromText(" 5, 1 ,3,3 "), none.With(1, true).With(3, true).With(5, true));
    EXPECT_EQ(WeekdaysFromText("1,2,3,4,5,6,7"), TWeekdays());
    EXPECT_EQ(WeekdaysFromText("  "), TWeekdays());
    for (const char* unread : {",", "1,", "0", "8", "1,,2", "12", "1;2", "Mo-Fr", "1-5", "+1", "١"})
        EXPECT_FALSE(WeekdaysFromText(QString::fromUtf8(unread))) << unread;
}

// Days that cannot be read, or that a one-day record names, leave the alarm
// ringing by its date and time alone, and are written back as they were.
TEST(AlarmRecord, DaysThatCannotBeReadAreKeptAsStored)
{
    const TFixedClock now(EncodeDate(2027, 1, 1) + EncodeTime(12, 0, 0, 0));
    const TFormatSettings us = EnglishUSFormats();
    const TAlarmRecord records[] = {
        {"", "7:00:00 AM", "Wake up", "Mo-Fr"},
        {"", "7:00:00 AM", "Wake up", "1,2,9"},
        {"1/4/2027", "7:00:00 AM", "Dentist", "1"},
    };
    for (const TAlarmRecord& record : records) {
        const std::unique_ptr<TAlarm> alarm = RecordToAlarm(record, {us});
        ASSERT_TRUE(alarm) << record.Days.toStdString();
        EXPECT_TRUE(alarm->Days.All()) << record.Days.toStdString();
        EXPECT_EQ(alarm->Kind(), record.Date.isEmpty() ? TAlarmKind::Everyday : TAlarmKind::OneDay);
        EXPECT_EQ(alarm->UnreadDays, record.Days);
        EXPECT_EQ(AlarmToRecord(*alarm, us), record) << record.Days.toStdString();
    }
    // Chosen days take their place.
    const std::unique_ptr<TAlarm> alarm = RecordToAlarm(records[0], {us});
    alarm->Days = TWeekdays::None().With(6, true);
    alarm->UnreadDays.clear();
    EXPECT_EQ(AlarmToRecord(*alarm, us).Days, "6");
}
