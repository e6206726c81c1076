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
