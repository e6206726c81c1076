#include "TestFormats.h"

#include "alarm/Alarm.h"
#include "alarm/AlarmRecord.h"

#include <gtest/gtest.h>

// An alarm without a date rings every day, one with a date on that day
// alone; the texts that show it come with its kind, in the user's formats.
TEST(Alarm, SaysItsKindAndTheTextsThatShowItInTheUsersFormats)
{
    const TFormatSettings us = EnglishUSFormats();
    const TFormatSettings german = GermanFormats();
    const TDateTime christmasEve = EncodeDate(2025, 12, 24);
    const struct {
        const TFormatSettings& Formats;
        TDateTime Time;
        TAlarmKind Kind;
        const char* Day;
        const char* Due;
    } cases[] = {
        {us, EncodeTime(7, 30, 0, 0), TAlarmKind::Everyday, "Everyday", "Due 7:30:00 AM every day"},
        {us, EncodeTime(0, 0, 0, 0), TAlarmKind::Everyday, "Everyday", "Due 12:00:00 AM every day"},
        {us, EncodeTime(23, 59, 59, 0), TAlarmKind::Everyday, "Everyday", "Due 11:59:59 PM every day"},
        {us, christmasEve + EncodeTime(18, 0, 5, 0), TAlarmKind::OneDay, "12/24/2025", "Due 6:00:05 PM on 12/24/2025"},
        {german, christmasEve + EncodeTime(18, 0, 5, 0), TAlarmKind::OneDay, "24.12.2025", "Due 18:00:05 on 24.12.2025"},
        {german, christmasEve, TAlarmKind::OneDay, "24.12.2025", "Due 00:00:00 on 24.12.2025"},
    };
    for (const auto& c : cases) {
        const TFormatScope formats(c.Formats);
        TAlarm alarm;
        alarm.AlarmTime = c.Time;
        const TScheduleTexts texts = alarm.ScheduleTexts();
        EXPECT_EQ(alarm.Kind(), c.Kind) << c.Day;
        EXPECT_EQ(texts.Day, c.Day);
        EXPECT_EQ(texts.Due, c.Due);
    }
}

// A stored record without a date is of an alarm of every day; what the list
// shows of a record is its date as stored, or the word for its kind.
TEST(AlarmRecord, SaysItsKindAndShowsItsDateAsStored)
{
    const TAlarmRecord everyday{"", "soon", "b"};
    const TAlarmRecord oneDay{"12/24/2027", "6:15:00 PM", "Party"};
    EXPECT_EQ(everyday.Kind(), TAlarmKind::Everyday);
    EXPECT_EQ(oneDay.Kind(), TAlarmKind::OneDay);
    EXPECT_EQ(DayText(everyday.Kind(), everyday.Date), "Everyday");
    EXPECT_EQ(DayText(oneDay.Kind(), oneDay.Date), "12/24/2027");
}
