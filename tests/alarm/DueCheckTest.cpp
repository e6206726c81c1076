// The alarm due check without a window: which alarms fall due at a tick, a
// week of irregular ticks, and the late line of a notice.
#include "TestFormats.h"
#include "alarm/DueCheck.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

constexpr double OneMSec = 1.0 / MSecsPerDay;

TDateTime At(int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeTime(hour, minute, second, msec);
}

TDateTime On(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeDate(year, month, day) + At(hour, minute, second, msec);
}

qint64 Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
}

// The alarms a check finds due at a local moment, in UTC.
std::vector<TAlarm*> Due(TDueCheck& check, const TSafeList& alarms, TDateTime now)
{
    const QTimeZone utc = QTimeZone::utc();
    std::vector<TAlarm*> due;
    for (const TDueAlarm& entry : check.DueAlarms(alarms, LocalToMSecsSinceEpoch(now, utc), utc))
        due.push_back(entry.Alarm);
    return due;
}

// ---- StripMSec --------------------------------------------------------------

struct TStripCase {
    const char* Name;
    TDateTime Value;
    TDateTime Stripped;
};

TEST(StripMSec, DropsTheMillisecondsAndKeepsTheDate)
{
    const TStripCase cases[] = {
        {"whole second", At(7, 30), At(7, 30)},
        {"999 ms", At(7, 29, 59, 999), At(7, 29, 59)},
        {"1 ms", At(7, 30, 0, 1), At(7, 30)},
        {"with a date", On(2024, 2, 29, 7, 29, 59, 999), On(2024, 2, 29, 7, 29, 59)},
        {"last millisecond of the day", On(2024, 2, 29, 23, 59, 59, 999), On(2024, 2, 29, 23, 59, 59)},
        {"rounds up to a whole day", EncodeDate(2024, 2, 29) + 1 - OneMSec / 4, On(2024, 2, 29, 23, 59, 59)},
        {"midnight", EncodeDate(2024, 2, 29), EncodeDate(2024, 2, 29)},
        // Before day zero the fraction counts back from the whole part.
        {"before day zero", -1.25 - 500 * OneMSec, -1.25},
    };
    for (const TStripCase& c : cases) {
        EXPECT_NEAR(StripMSec(c.Value), c.Stripped, OneMSec / 100) << c.Name;
        EXPECT_EQ(DatePart(StripMSec(c.Value)), DatePart(c.Value)) << c.Name;
    }
}

// ---- Which alarms fall due ----------------------------------------------------

class DueCheck : public testing::Test {
protected:
    int Add(TDateTime time)
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        return Alarms.Add(alarm);
    }

    TAlarm* Alarm(int index) const { return static_cast<TAlarm*>(Alarms.Items(index)); }

    // The list positions of the alarms due at `now`, in the order given.
    std::vector<int> DueAt(TDateTime now)
    {
        std::vector<int> due;
        for (TAlarm* alarm : Due(Check, Alarms, now))
            due.push_back(Alarms.IndexOf(alarm));
        return due;
    }

    using TDue = std::vector<int>;

    TSafeList Alarms;
    TDueCheck Check;
};

TEST_F(DueCheck, AnEverydayAlarmFallsDueInItsSecondOnEveryDate)
{
    Add(At(7, 30));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 7, 30, 0, 400)), TDue{0});
    for (TDateTime day : {EncodeDate(2024, 5, 7), EncodeDate(2031, 1, 1)}) {
        TDueCheck fresh;
        EXPECT_EQ(Due(fresh, Alarms, day + At(7, 30, 0, 999)).size(), 1u);
        EXPECT_TRUE(Due(fresh, Alarms, day + At(7, 30, 1)).empty());
    }
    TDueCheck early;
    EXPECT_TRUE(Due(early, Alarms, On(2024, 5, 6, 7, 29, 59, 999)).empty());
}

TEST_F(DueCheck, AOneDayAlarmFallsDueOnlyOnItsDate)
{
    Add(On(2024, 5, 6, 7, 30));
    for (TDateTime other : {On(2024, 5, 5, 7, 30), On(2024, 5, 7, 7, 30), On(2025, 5, 6, 7, 30)}) {
        TDueCheck fresh;
        EXPECT_TRUE(Due(fresh, Alarms, other).empty());
    }
    TDueCheck fresh;
    EXPECT_EQ(Due(fresh, Alarms, On(2024, 5, 6, 7, 30, 0, 700)).size(), 1u);
}

TEST_F(DueCheck, MillisecondsOfTheAlarmAndOfTheTickAreIgnored)
{
    Add(At(7, 29, 59, 999));
    Add(On(2024, 5, 6, 7, 29, 59, 999));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 7, 29, 59, 1)), (TDue{0, 1}));

    TDueCheck late;
    EXPECT_TRUE(Due(late, Alarms, On(2024, 5, 6, 7, 30, 0, 0)).empty());
}

TEST_F(DueCheck, AlarmsDueInOneSecondComeInListOrder)
{
    Add(At(9, 0, 0, 900));
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 9, 0));
    Add(At(9, 0, 0, 100));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 500)), (TDue{0, 2, 3}));
}

TEST_F(DueCheck, TwoTicksInOneSecondLookAtItOnce)
{
    Add(At(9, 0));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 10)), TDue{0});
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 990)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 1, 10)), TDue{});
}

TEST_F(DueCheck, ALateTickLooksAtTheSecondsItSkipped)
{
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 9, 0, 2));
    Add(At(9, 0, 3));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 950)), TDue{});
    // 2 s later: 09:00:01 and 09:00:02 are looked at, 09:00:03 not yet.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 2, 950)), (TDue{0, 1}));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 3, 100)), TDue{2});
}

TEST_F(DueCheck, SkippedSecondsComeEarliestFirst)
{
    Add(At(9, 0, 3));
    Add(At(9, 0, 2));
    Add(On(2024, 5, 6, 9, 0, 3));
    Add(At(9, 0, 1));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 5)), (TDue{3, 1, 0, 2}));
}

TEST_F(DueCheck, TheSkippedSecondsMayCrossMidnight)
{
    Add(At(0, 0));
    Add(On(2024, 5, 7, 0, 0));
    Add(On(2024, 5, 6, 0, 0));
    Add(At(23, 59, 59));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 23, 59, 58, 900)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 0, 0, 1)), (TDue{3, 0, 1}));
}

TEST_F(DueCheck, AfterTheClockWentBackNoAlarmFallsDueAgain)
{
    Add(At(9, 59, 57));
    Add(At(9, 59, 58));
    Add(At(10, 0, 5));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 10, 0, 5)), TDue{2});
    // Before the first look: their next moments are tomorrow's.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 59, 58)), TDue{});
    // An alarm set now counts from the new second on.
    Add(At(9, 59, 59));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 59, 59)), TDue{3});
    EXPECT_EQ(DueAt(On(2024, 5, 6, 10, 0, 6)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 9, 59, 56)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 10, 0, 5)), (TDue{0, 1, 3, 2}));
}

TEST_F(DueCheck, AfterAJumpOfMoreThanADayEveryAlarmThatPassedFallsDueOnce)
{
    Add(At(12, 0));
    Add(On(2024, 5, 7, 12, 0));
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 10, 0));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 9, 9, 0, 1)), (TDue{3, 1, 0, 2}));
    EXPECT_EQ(DueAt(On(2024, 5, 9, 9, 0, 2)), TDue{});
}

TEST_F(DueCheck, AJumpOfExactlyADayLooksAtTheWholeDayOnce)
{
    Add(At(12, 0));
    Add(On(2024, 5, 6, 15, 0));
    Add(At(9, 0));
    Add(On(2024, 5, 6, 9, 0));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), (TDue{2, 3}));
    // 09:00:00 of the next day is one day on: the everyday 09:00 falls due
    // again, the one-day 09:00 was looked at already.
    EXPECT_EQ(DueAt(On(2024, 5, 7, 9, 0, 0)), (TDue{0, 1, 2}));
}

TEST_F(DueCheck, AOneDayAlarmThatPassedBeforeTheFirstCheckNeverFallsDue)
{
    Add(On(2024, 5, 6, 8, 59, 59));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 9, 0, 0)), TDue{});
    EXPECT_EQ(Alarms.Count(), 1);
}

TEST_F(DueCheck, AnEmptyListHasNothingDue)
{
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0)), TDue{});
}

// ---- A week of irregular ticks --------------------------------------------------------------

// 1,000 alarms, everyday and one-day, some sharing a second, and ticks
// 900 to 1,100 ms apart for 7 days; every notice is closed as it appears.
// Each alarm must fall due on the first tick in or after each of its
// seconds, exactly once per second, and never in a second before the first
// tick.
TEST(DueCheckWeek, EveryAlarmFallsDueOnceInEachOfItsSeconds)
{
    std::mt19937_64 random(20240506);
    const qint64 start = qint64(EncodeDate(2024, 5, 6)) * MSecsPerDay + 13 * 3600000 + 123;
    const qint64 end = start + 7 * MSecsPerDay;
    auto moment = [](qint64 msec) { return static_cast<double>(msec) / MSecsPerDay; };

    struct TPlanned {
        bool Everyday;
        qint64 MSec; // of the day, or since day zero
    };
    std::vector<TPlanned> planned;
    TSafeList alarms;
    std::uniform_int_distribution<qint64> timeOfDay(0, MSecsPerDay - 1);
    std::uniform_int_distribution<qint64> withinWeek(start - MSecsPerDay, end + MSecsPerDay);
    for (int i = 0; i < 1000; ++i) {
        TPlanned plan{i % 2 == 0, i % 2 == 0 ? timeOfDay(random) : withinWeek(random)};
        if (i % 10 == 9)
            plan.MSec = planned[i - 2].MSec; // the same second as another alarm
        if (i == 0)
            plan.MSec = MSecsPerDay - 1; // 23:59:59.999
        planned.push_back(plan);
        auto* alarm = new TAlarm;
        alarm->AlarmTime = moment(plan.MSec);
        alarms.Add(alarm);
    }

    std::vector<qint64> tickSeconds;
    std::vector<std::pair<qint64, int>> fired; // (tick, alarm)
    std::uniform_int_distribution<qint64> interval(900, 1100);
    TDueCheck check;
    for (qint64 now = start; now <= end; now += interval(random)) {
        const auto due = Due(check, alarms, moment(now));
        for (TAlarm* alarm : due)
            fired.emplace_back(qint64(tickSeconds.size()), alarms.IndexOf(alarm));
        tickSeconds.push_back(now / 1000);
    }

    std::map<std::pair<qint64, int>, int> expected; // (tick, alarm) -> how often
    auto expect = [&](qint64 second, int alarm) {
        if (second < tickSeconds.front() || second > tickSeconds.back())
            return;
        const auto tick = std::lower_bound(tickSeconds.begin(), tickSeconds.end(), second) - tickSeconds.begin();
        ++expected[{tick, alarm}];
    };
    for (int i = 0; i < int(planned.size()); ++i) {
        if (!planned[i].Everyday) {
            expect(planned[i].MSec / 1000, i);
            continue;
        }
        for (qint64 day = start / MSecsPerDay - 1; day <= end / MSecsPerDay + 1; ++day)
            expect((day * MSecsPerDay + planned[i].MSec) / 1000, i);
    }

    std::map<std::pair<qint64, int>, int> actual;
    for (const auto& entry : fired)
        ++actual[entry];
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected);
    EXPECT_GT(fired.size(), 3500u);

    // Within a tick: earliest second first, then list order.
    auto secondOf = [&](int alarm, qint64 tick) {
        const TPlanned& plan = planned[alarm];
        if (!plan.Everyday)
            return plan.MSec / 1000;
        const qint64 second = plan.MSec / 1000;
        const qint64 now = tickSeconds[tick];
        return now - (now - second) % 86400;
    };
    for (size_t i = 1; i < fired.size(); ++i) {
        if (fired[i].first != fired[i - 1].first)
            continue;
        const auto a = std::make_pair(secondOf(fired[i - 1].second, fired[i].first), fired[i - 1].second);
        const auto b = std::make_pair(secondOf(fired[i].second, fired[i].first), fired[i].second);
        EXPECT_LT(a, b);
    }
}

// ---- The late line ------------------------------------------------------------------------------

TEST(LateText, SaysWhenTheAlarmWasDueAndHowLongAgoInTheUsersFormats)
{
    const TFormatScope formats(EnglishUSFormats());
    const QTimeZone berlin("Europe/Berlin");
    const qint64 due = Utc(2027, 1, 1, 7, 0) / 1000; // 08:00 in Berlin
    const struct {
        qint64 LateSeconds;
        const char* Text;
    } cases[] = {
        {0, ""},
        {60, ""},
        {61, "Due at 8:00:00 AM, 1 min ago"},
        {90 * 60, "Due at 8:00:00 AM, 1 h 30 min ago"},
        {15 * 3600 + 59 * 60 + 59, "Due at 8:00:00 AM, 15 h 59 min ago"},
        // Past midnight in Berlin: the date is told.
        {16 * 3600, "Due at 1/1/2027 8:00:00 AM, 16 h ago"},
        {24 * 3600, "Due at 1/1/2027 8:00:00 AM, 1 day ago"},
        {25 * 3600 + 60, "Due at 1/1/2027 8:00:00 AM, 1 day 1 h 1 min ago"},
        {2 * 24 * 3600 + 3600, "Due at 1/1/2027 8:00:00 AM, 2 days 1 h ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LateText(due, (due + c.LateSeconds) * 1000 + 999, berlin), c.Text) << c.LateSeconds;
}

TEST(RepeatedTime, MovesOnFromTheMomentWhenOnTimeAndFromNowWhenLateOrPast)
{
    const QTimeZone berlin("Europe/Berlin");
    // 10:30 in Berlin.
    const qint64 due = Utc(2027, 1, 4, 9, 30) / 1000;
    const auto after = [&](int seconds) { return (due + seconds) * 1000 + 300; };
    const struct {
        const char* Name;
        TDateTime Alarm;
        int Minutes;
        bool Late;
        qint64 Now;
        TDateTime Repeated;
    } cases[] = {
        {"one day, on time", On(2027, 1, 4, 10, 30), 15, false, after(0), On(2027, 1, 4, 10, 45)},
        {"one day, on time, answered later", On(2027, 1, 4, 10, 30), 15, false, after(14 * 60 + 59), On(2027, 1, 4, 10, 45)},
        {"one day, on time, answered after its interval", On(2027, 1, 4, 10, 30), 15, false, after(15 * 60),
            On(2027, 1, 4, 11, 0)},
        {"one day, late", On(2027, 1, 4, 10, 30), 1, true, after(30 * 60 + 5), On(2027, 1, 4, 11, 1, 5)},
        {"one day, late by an interval longer than the lateness", On(2027, 1, 4, 10, 30), 60, true, after(30 * 60),
            On(2027, 1, 4, 12, 0)},
        {"one day, late, past midnight", On(2027, 1, 4, 10, 30), 999, true, after(12 * 3600), On(2027, 1, 5, 15, 9)},
        {"one day, by 0 on time", On(2027, 1, 4, 10, 30), 0, false, after(0), On(2027, 1, 4, 10, 30, 1)},
        {"one day, by 0 late", On(2027, 1, 4, 10, 30), 0, true, after(3600), On(2027, 1, 4, 11, 30, 1)},
        {"everyday, on time", At(10, 30, 0, 250), 15, false, after(0), At(10, 45, 0, 250)},
        {"everyday, late", At(10, 30), 1, true, after(30 * 60), At(11, 1)},
        {"everyday, late, past midnight", At(10, 30), 15, true, after(13 * 3600 + 20 * 60), At(0, 5)},
        {"everyday, on time, past midnight", At(23, 50), 15, false, after(0), At(0, 5)},
    };
    for (const auto& c : cases) {
        const TDateTime repeated = RepeatedTime(c.Alarm, c.Minutes, due, c.Late, c.Now, berlin);
        EXPECT_NEAR(repeated, c.Repeated, OneMSec / 10) << c.Name;
        EXPECT_EQ(DatePart(repeated), DatePart(c.Repeated)) << c.Name;
    }
}

TEST(RingsLate, MoreThanAMinuteAfterTheMoment)
{
    const qint64 due = Utc(2027, 1, 4, 9, 30) / 1000;
    EXPECT_FALSE(RingsLate(due, (due + 60) * 1000 + 999));
    EXPECT_TRUE(RingsLate(due, (due + 61) * 1000));
}

}
