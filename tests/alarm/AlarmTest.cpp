#include "TestDays.h"
#include "TestFormats.h"

#include "alarm/Alarm.h"
#include "alarm/AlarmRecord.h"

#include <gtest/gtest.h>

// An alarm without a date rings every day or on chosen days of the week,
// one with a date on that day alone; the texts that show it come with its
// kind, in the user's formats.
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
        TWeekdays Days = {};
    } cases[] = {
        {us, EncodeTime(7, 30, 0, 0), TAlarmKind::Everyday, "Everyday", "Due 7:30:00 AM every day"},
        {us, EncodeTime(0, 0, 0, 0), TAlarmKind::Everyday, "Everyday", "Due 12:00:00 AM every day"},
        {us, EncodeTime(23, 59, 59, 0), TAlarmKind::Everyday, "Everyday", "Due 11:59:59 PM every day"},
        {us, christmasEve + EncodeTime(18, 0, 5, 0), TAlarmKind::OneDay, "12/24/2025", "Due 6:00:05 PM on 12/24/2025"},
        {german, christmasEve + EncodeTime(18, 0, 5, 0), TAlarmKind::OneDay, "24.12.2025", "Due 18:00:05 on 24.12.2025"},
        {german, christmasEve, TAlarmKind::OneDay, "24.12.2025", "Due 00:00:00 on 24.12.2025"},
        {us, EncodeTime(7, 30, 0, 0), TAlarmKind::Weekdays, "Mon–Fri", "Due 7:30:00 AM on Monday–Friday",
            Days({1, 2, 3, 4, 5})},
        {german, EncodeTime(9, 0, 0, 0), TAlarmKind::Weekdays, "Mo–Fr", "Due 09:00:00 on Montag–Freitag",
            Days({1, 2, 3, 4, 5})},
        // Sunday starts the week in the United States, Monday in Germany.
        {us, EncodeTime(9, 0, 0, 0), TAlarmKind::Weekdays, "Sun, Sat", "Due 9:00:00 AM on Sunday, Saturday",
            Days({6, 7})},
        {german, EncodeTime(9, 0, 0, 0), TAlarmKind::Weekdays, "Sa, So", "Due 09:00:00 on Samstag, Sonntag",
            Days({6, 7})},
        // A one-day alarm's days are not its own.
        {german, christmasEve, TAlarmKind::OneDay, "24.12.2025", "Due 00:00:00 on 24.12.2025", Days({1})},
    };
    for (const auto& c : cases) {
        const TFormatScope formats(c.Formats);
        TAlarm alarm;
        alarm.AlarmTime = c.Time;
        alarm.Days = c.Days;
        const TScheduleTexts texts = alarm.ScheduleTexts();
        EXPECT_EQ(alarm.Kind(), c.Kind) << c.Day;
        EXPECT_EQ(texts.Day, c.Day);
        EXPECT_EQ(texts.Due, c.Due);
    }
}

// A stored record without a date is of an alarm of every day, or of chosen
// days where it names days that can be read; what the list shows of a
// record is its date as stored, or its days, or the word for every day.
TEST(AlarmRecord, SaysItsKindAndShowsItsDateAsStored)
{
    const TFormatScope formats(EnglishUSFormats());
    const TAlarmRecord everyday{"", "soon", "b"};
    const TAlarmRecord oneDay{"12/24/2027", "6:15:00 PM", "Party"};
    const TAlarmRecord workdays{"", "soon", "b", "1,2,3,4,5"};
    const TAlarmRecord unreadDays{"", "soon", "b", "Mo-Fr"};
    EXPECT_EQ(everyday.Kind(), TAlarmKind::Everyday);
    EXPECT_EQ(oneDay.Kind(), TAlarmKind::OneDay);
    EXPECT_EQ(workdays.Kind(), TAlarmKind::Weekdays);
    EXPECT_EQ(unreadDays.Kind(), TAlarmKind::Everyday);
    const auto dayText = [](const TAlarmRecord& r) { return DayText(r.Kind(), r.Date, r.Weekdays()); };
    EXPECT_EQ(dayText(everyday), "Everyday");
    EXPECT_EQ(dayText(oneDay), "12/24/2027");
    EXPECT_EQ(dayText(workdays), "Mon–Fri");
    EXPECT_EQ(dayText(unreadDays), "Everyday");
}

// Chosen days in the order of the user's week: three or more in a row as a
// run, the others one by one; Sunday is day 7 wherever the week starts.
TEST(Alarm, ChosenDaysReadInTheOrderOfTheUsersWeek)
{
    const TFormatSettings us = EnglishUSFormats();
    const struct {
        TWeekdays Days;
        Qt::DayOfWeek First;
        const char* Text;
    } cases[] = {
        {Days({1, 2, 3, 4, 5}), Qt::Monday, "Mon–Fri"},
        {Days({1, 2, 3, 4, 5}), Qt::Sunday, "Mon–Fri"},
        {Days({6, 7}), Qt::Monday, "Sat, Sun"},
        {Days({6, 7}), Qt::Sunday, "Sun, Sat"},
        {Days({7, 1, 2}), Qt::Sunday, "Sun–Tue"},
        {Days({7, 1, 2}), Qt::Monday, "Mon, Tue, Sun"},
        {Days({1, 3, 5}), Qt::Monday, "Mon, Wed, Fri"},
        {Days({1, 2, 4, 5, 6}), Qt::Monday, "Mon, Tue, Thu–Sat"},
        {Days({2, 3, 4, 5, 6, 7}), Qt::Monday, "Tue–Sun"},
        {Days({1, 2, 3, 4, 5, 6}), Qt::Saturday, "Sat, Mon–Fri"},
        {Days({3}), Qt::Monday, "Wed"},
        {TWeekdays(), Qt::Monday, "Mon–Sun"},
        {TWeekdays(), Qt::Sunday, "Sun–Sat"},
        {TWeekdays::None(), Qt::Monday, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeekdaysText(c.Days, c.First, us.ShortDayNames), c.Text) << c.Text;
}

TEST(Alarm, KnowsTheDayOfTheWeekOfEveryDate)
{
    // 30 December 1899 was a Saturday, 1 January 2027 a Friday.
    EXPECT_EQ(IsoWeekday(0), 6);
    EXPECT_EQ(IsoWeekday(1), 7);
    EXPECT_EQ(IsoWeekday(2), 1);
    EXPECT_EQ(IsoWeekday(-1), 5);
    EXPECT_EQ(IsoWeekday(-7), 6);
    const auto friday = static_cast<qint64>(EncodeDate(2027, 1, 1));
    for (int day = 0; day < 14; ++day)
        EXPECT_EQ(IsoWeekday(friday + day), (4 + day) % 7 + 1) << day;
}
