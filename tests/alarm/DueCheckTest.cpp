// The alarm due check without a window: which alarms fall due at a tick, a
// week of irregular ticks, and the late line of a notice.
#include "TestDays.h"
#include "TestFormats.h"
#include "alarm/DueCheck.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>

namespace {

// One millisecond as a fraction of a day, the unit in which a TDateTime counts. The tolerances
// below are parts of it.
constexpr double OneMSec = 1.0 / MSecsPerDay;

// A time of day without a date. Its whole part is 0, which is what makes an alarm an everyday one:
// At(12, 0) is 0.5.
TDateTime At(int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeTime(hour, minute, second, msec);
}

// Whole days plus the fraction of the day. An alarm given such a value belongs to that one date.
TDateTime On(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeDate(year, month, day) + At(hour, minute, second, msec);
}

// Whole minutes, in milliseconds. Callers add 59000 for the last second of the minute or 1000 for
// the second after it, and divide by 1000 where the check counts in seconds.
qint64 Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
}

// The alarms a check finds due at a local moment, in UTC.
std::vector<TAlarm*> Due(TDueCheck& check, const TSafeList& alarms, TDateTime now)
{
    // The same zone turns the local moment into an instant and goes to the check, so the clock
    // times of a test come through unshifted and no summer time interferes.
    const QTimeZone utc = QTimeZone::utc();
    std::vector<TAlarm*> due;
    // Looking changes the check, which remembers how far it has looked, so calls on one check must
    // follow the order of the ticks they stand for. The moments are dropped here and the alarms
    // keep the order the check gave.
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

// The milliseconds are cut off, not rounded: 07:29:59.999 gives 07:29:59, so an alarm can never
// slip into the next second or onto the next date.
TEST(StripMSec, DropsTheMillisecondsAndKeepsTheDate)
{
    // A quarter of a millisecond before midnight lies nearest to the next day, yet must give
    // 23:59:59 on 29 February. In the negative case -1.25 is 06:00 on day -1; 500 ms later on that
    // day is a smaller number, so stripping raises it back to -1.25.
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
        // A double near 45,000 days resolves about 0.0006 ms, so exact equality could fail on
        // noise alone. A hundredth of a millisecond still shows up a single millisecond left
        // behind.
        EXPECT_NEAR(StripMSec(c.Value), c.Stripped, OneMSec / 100) << c.Name;
        // The date is compared exactly, since a midnight that came out a hair too low would pass
        // the tolerance above and still belong to the day before.
        EXPECT_EQ(DatePart(StripMSec(c.Value)), DatePart(c.Value)) << c.Name;
    }
}

// ---- Which alarms fall due ----------------------------------------------------

class DueCheck : public testing::Test {
protected:
    // The days of the alarm stay at their default, every day. The position returned is the number
    // DueAt reports, counted from 0, so tests name alarms by the order of their Add calls.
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
        // Positions rather than pointers, so that a failure prints readable numbers and alarms
        // with the same time stay distinguishable.
        std::vector<int> due;
        for (TAlarm* alarm : Due(Check, Alarms, now))
            due.push_back(Alarms.IndexOf(alarm));
        return due;
    }

    using TDue = std::vector<int>;

    TSafeList Alarms;
    // Shared by the DueAt calls of one test, which therefore form one run of ticks. A test that
    // wants an independent first look makes its own TDueCheck.
    TDueCheck Check;
};

TEST_F(DueCheck, AnEverydayAlarmFallsDueInItsSecondOnEveryDate)
{
    Add(At(7, 30));
    // A first look covers just the second of its tick, here 07:30:00.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 7, 30, 0, 400)), TDue{0});
    // Each date gets a fresh check. The one used above would also look at the time in between and
    // find the alarm due for a day it had skipped.
    for (TDateTime day : {EncodeDate(2024, 5, 7), EncodeDate(2031, 1, 1)}) {
        TDueCheck fresh;
        EXPECT_EQ(Due(fresh, Alarms, day + At(7, 30, 0, 999)).size(), 1u);
        // The same check one second on: the alarm has had its turn for this day.
        EXPECT_TRUE(Due(fresh, Alarms, day + At(7, 30, 1)).empty());
    }
    TDueCheck early;
    // One millisecond early is still the second 07:29:59; a tick rounded to the nearest second
    // would ring too soon.
    EXPECT_TRUE(Due(early, Alarms, On(2024, 5, 6, 7, 29, 59, 999)).empty());
}

TEST_F(DueCheck, AOneDayAlarmFallsDueOnlyOnItsDate)
{
    Add(On(2024, 5, 6, 7, 30));
    // Right time of day, wrong date: the day before, the day after and the same day a year later.
    for (TDateTime other : {On(2024, 5, 5, 7, 30), On(2024, 5, 7, 7, 30), On(2025, 5, 6, 7, 30)}) {
        // A check shared by these dates would pass 6 May 07:30 on its way from 5 May to 7 May and
        // rightly report the alarm, so each date is a first look.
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
    // The tick at .001 is earlier than both alarms at .999, but all three strip to 07:29:59 and so
    // match.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 7, 29, 59, 1)), (TDue{0, 1}));

    // Had the .999 been rounded up, the alarms would fall due here, at 07:30:00.
    TDueCheck late;
    EXPECT_TRUE(Due(late, Alarms, On(2024, 5, 6, 7, 30, 0, 0)).empty());
}

TEST_F(DueCheck, AlarmsDueInOneSecondComeInListOrder)
{
    Add(At(9, 0, 0, 900));
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 9, 0));
    Add(At(9, 0, 0, 100));
    // Positions 0, 2 and 3 all strip to 09:00:00. They come by position, so .900 precedes .100,
    // and the one-day alarm stands among the everyday ones; position 1 belongs to the next second.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 500)), (TDue{0, 2, 3}));
}

TEST_F(DueCheck, TwoTicksInOneSecondLookAtItOnce)
{
    Add(At(9, 0));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 10)), TDue{0});
    // The second 09:00:00 was used up by the tick at .010, so the alarm does not ring twice.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 990)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 1, 10)), TDue{});
}

TEST_F(DueCheck, ALateTickLooksAtTheSecondsItSkipped)
{
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 9, 0, 2));
    Add(At(9, 0, 3));
    // This first look sets the starting point; the seconds from 09:00:01 on are still open.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 950)), TDue{});
    // 2 s later: 09:00:01 and 09:00:02 are looked at, 09:00:03 not yet.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 2, 950)), (TDue{0, 1}));
    // Only 150 ms after the last tick, but in a new second, and that is what counts.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 3, 100)), TDue{2});
}

// When one look covers several seconds, the order is by second first and by list position only
// within a second.
TEST_F(DueCheck, SkippedSecondsComeEarliestFirst)
{
    Add(At(9, 0, 3));
    Add(At(9, 0, 2));
    Add(On(2024, 5, 6, 9, 0, 3));
    Add(At(9, 0, 1));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    // By second: 09:00:01 is position 3, 09:00:02 is position 1, and 09:00:03 is shared by 0 and 2
    // in list order.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 5)), (TDue{3, 1, 0, 2}));
}

// The everyday midnight alarm has to be matched to the date the skipped second falls on, not to
// the date of the look before.
TEST_F(DueCheck, TheSkippedSecondsMayCrossMidnight)
{
    Add(At(0, 0));
    Add(On(2024, 5, 7, 0, 0));
    Add(On(2024, 5, 6, 0, 0));
    Add(At(23, 59, 59));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 23, 59, 58, 900)), TDue{});
    // 23:59:59 on 6 May comes first, then 00:00:00 on 7 May for the everyday alarm and the one
    // dated that day. Position 2 was for midnight a day earlier, before the first look.
    EXPECT_EQ(DueAt(On(2024, 5, 7, 0, 0, 1)), (TDue{3, 0, 1}));
}

// A clock set back makes seconds come round again. An alarm keeps the next moment planned for it,
// so one that has already passed waits for the next day.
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
    // Only the alarm added after the change rings, because it was planned from the set-back time
    // 09:59:58.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 59, 59)), TDue{3});
    // 10:00:05 passes for the second time on this date, and position 2 has already rung for it.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 10, 0, 6)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 9, 59, 56)), TDue{});
    // The next day all four are back, in the order of their seconds: 09:59:57, :58, :59 and
    // 10:00:05.
    EXPECT_EQ(DueAt(On(2024, 5, 7, 10, 0, 5)), (TDue{0, 1, 3, 2}));
}

// A gap of three days must not bring an everyday alarm three times. It falls due once, for its
// latest moment in the gap.
TEST_F(DueCheck, AfterAJumpOfMoreThanADayEveryAlarmThatPassedFallsDueOnce)
{
    Add(At(12, 0));
    Add(On(2024, 5, 7, 12, 0));
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 10, 0));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    // The order shows which moment was taken: 6 May 10:00, 7 May 12:00, 8 May 12:00 and 9 May
    // 09:00:01. Had the everyday 12:00 been placed at its first pass, on 6 May, position 0 would
    // stand before position 1.
    EXPECT_EQ(DueAt(On(2024, 5, 9, 9, 0, 1)), (TDue{3, 1, 0, 2}));
    EXPECT_EQ(DueAt(On(2024, 5, 9, 9, 0, 2)), TDue{});
}

// The stretch looked at leaves out the second of the last look and takes in the second of the new
// one, so a full day holds each time of day exactly once.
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

// Nothing before the first look is made up for, even when a later look covers a whole day.
TEST_F(DueCheck, AOneDayAlarmThatPassedBeforeTheFirstCheckNeverFallsDue)
{
    Add(On(2024, 5, 6, 8, 59, 59));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 9, 0, 0)), TDue{});
    // The check leaves a passed alarm in the list; it does not tidy up.
    EXPECT_EQ(Alarms.Count(), 1);
}

TEST_F(DueCheck, AnEmptyListHasNothingDue)
{
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0)), TDue{});
}

// ---- Chosen days of the week ------------------------------------------------------------------

// A tick at an instant, in a time zone.
struct TZoneTick {
    qint64 UtcMSecs;
    // A zone id as QTimeZone takes it. It stands with each tick, so a case can move to another
    // zone between two ticks.
    const char* Zone;
};

// A ring: at which tick, and the moment its notice tells (UTC).
struct TRing {
    // Index into the Ticks of the same case, counted from 0.
    int Tick;
    qint64 DueMSecs;

    // Lets whole vectors of rings be compared with EXPECT_EQ.
    bool operator==(const TRing&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TRing;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const TRing& ring, std::ostream* out)
{
    *out << "tick " << ring.Tick << " due "
         << QDateTime::fromMSecsSinceEpoch(ring.DueMSecs, Qt::UTC).toString(Qt::ISODate).toStdString();
}

struct TWeekdayCase {
    const char* Name;
    TWeekdays Days;
    TDateTime Time; // of the day
    // Must be in rising order of time. A wide gap between two ticks plays the part of a sleeping
    // computer.
    std::vector<TZoneTick> Ticks;
    // The complete list in order: a ring not named here fails the case just as a missing one does.
    std::vector<TRing> Rings;
};

// Fridays: 1 January 2027, 27 March 2026; Sundays: 29 March 2026 (summer
// time begins in Berlin), 25 October 2026 (it ends).
TEST(DueCheckWeekdays, AnAlarmOfChosenDaysRingsOnceOnEachOfThemAndNeverOnTheOthers)
{
    const char* berlin = "Europe/Berlin";
    const char* newYork = "America/New_York";
    const char* tokyo = "Asia/Tokyo";
    // Days are numbered from Monday as 1 to Sunday as 7.
    const TWeekdays workdays = Days({1, 2, 3, 4, 5});
    // Berlin is one hour ahead of UTC in winter and two in summer, so 07:00 there is 06:00 UTC on
    // 27 March and 05:00 UTC on 30 March 2026. Ticks at 59000 ms past a minute prove that nothing
    // rings a second early. In the first case ticks 1 and 7 ring, on Friday and Monday, while
    // ticks 4 and 5 pass 07:00 on the weekend in silence.
    const TWeekdayCase cases[] = {
        {"Monday to Friday, across the week's end", workdays, At(7, 0),
            {{Utc(2027, 1, 1, 5, 59) + 59000, berlin}, {Utc(2027, 1, 1, 6, 0), berlin},
                {Utc(2027, 1, 1, 6, 0) + 1000, berlin}, {Utc(2027, 1, 2, 5, 59) + 59000, berlin},
                {Utc(2027, 1, 2, 6, 0), berlin}, {Utc(2027, 1, 3, 6, 0), berlin},
                {Utc(2027, 1, 4, 5, 59) + 59000, berlin}, {Utc(2027, 1, 4, 6, 0), berlin}},
            {{1, Utc(2027, 1, 1, 6, 0)}, {7, Utc(2027, 1, 4, 6, 0)}}},
        {"Saturday and Sunday, not Monday", Days({6, 7}), At(9, 30),
            {{Utc(2027, 1, 1, 8, 0), berlin}, {Utc(2027, 1, 1, 8, 30), berlin}, {Utc(2027, 1, 2, 8, 30), berlin},
                {Utc(2027, 1, 3, 8, 30), berlin}, {Utc(2027, 1, 4, 8, 30), berlin}, {Utc(2027, 1, 9, 8, 30), berlin}},
            {{2, Utc(2027, 1, 2, 8, 30)}, {3, Utc(2027, 1, 3, 8, 30)}, {5, Utc(2027, 1, 9, 8, 30)}}},
        // 02:30 does not come: it rings as the clock skips to 03:00.
        {"on a Sunday when summer time begins", Days({7}), At(2, 30),
            {{Utc(2026, 3, 28, 1, 30), berlin}, {Utc(2026, 3, 29, 0, 59) + 59000, berlin},
                {Utc(2026, 3, 29, 1, 0), berlin}, {Utc(2026, 3, 29, 1, 30), berlin},
                {Utc(2026, 3, 30, 0, 30), berlin}},
            {{2, Utc(2026, 3, 29, 1, 0)}}},
        // 02:30 comes twice, as summer time and as winter time.
        {"on a Sunday when summer time ends", Days({7}), At(2, 30),
            {{Utc(2026, 10, 25, 0, 29) + 59000, berlin}, {Utc(2026, 10, 25, 0, 30), berlin},
                {Utc(2026, 10, 25, 1, 29) + 59000, berlin}, {Utc(2026, 10, 25, 1, 30), berlin},
                {Utc(2026, 10, 25, 1, 30) + 1000, berlin}},
            {{1, Utc(2026, 10, 25, 0, 30)}}},
        {"Monday to Friday across summer time", workdays, At(7, 0),
            {{Utc(2026, 3, 27, 5, 59), berlin}, {Utc(2026, 3, 27, 6, 0), berlin}, {Utc(2026, 3, 28, 6, 0), berlin},
                {Utc(2026, 3, 29, 5, 0), berlin}, {Utc(2026, 3, 30, 4, 59) + 59000, berlin},
                {Utc(2026, 3, 30, 5, 0), berlin}},
            {{1, Utc(2026, 3, 27, 6, 0)}, {5, Utc(2026, 3, 30, 5, 0)}}},
        // Asleep from Thursday night to Saturday: Friday's rings once, late.
        {"a chosen day missed while asleep", workdays, At(7, 0),
            {{Utc(2026, 12, 31, 21, 0), berlin}, {Utc(2027, 1, 2, 9, 0), berlin}, {Utc(2027, 1, 3, 9, 0), berlin},
                {Utc(2027, 1, 4, 5, 59) + 59000, berlin}, {Utc(2027, 1, 4, 6, 0), berlin}},
            {{1, Utc(2027, 1, 1, 6, 0)}, {4, Utc(2027, 1, 4, 6, 0)}}},
        // Asleep from Friday after the alarm to Monday after it: Monday's.
        {"a week's end and a chosen day missed while asleep", workdays, At(7, 0),
            {{Utc(2027, 1, 1, 7, 0), berlin}, {Utc(2027, 1, 4, 9, 0), berlin}, {Utc(2027, 1, 5, 5, 0), berlin}},
            {{1, Utc(2027, 1, 4, 6, 0)}}},
        // Rung at 08:00 on Friday in Berlin; in New York Monday's 08:00.
        {"a zone to the west", workdays, At(8, 0),
            {{Utc(2027, 1, 1, 6, 59) + 59000, berlin}, {Utc(2027, 1, 1, 7, 0), berlin},
                {Utc(2027, 1, 1, 12, 59) + 59000, newYork}, {Utc(2027, 1, 1, 13, 0), newYork},
                {Utc(2027, 1, 2, 13, 0), newYork}, {Utc(2027, 1, 4, 12, 59) + 59000, newYork},
                {Utc(2027, 1, 4, 13, 0), newYork}},
            {{1, Utc(2027, 1, 1, 7, 0)}, {6, Utc(2027, 1, 4, 13, 0)}}},
        // Sunday evening in Berlin is Monday morning in Tokyo.
        {"a zone to the east", workdays, At(8, 0),
            {{Utc(2027, 1, 3, 20, 0), berlin}, {Utc(2027, 1, 3, 22, 59) + 59000, tokyo},
                {Utc(2027, 1, 3, 23, 0), tokyo}, {Utc(2027, 1, 4, 7, 0), tokyo}},
            {{2, Utc(2027, 1, 3, 23, 0)}}},
    };
    for (const TWeekdayCase& c : cases) {
        TSafeList alarms;
        auto* alarm = new TAlarm;
        alarm->AlarmTime = c.Time;
        alarm->Days = c.Days;
        alarms.Add(alarm);
        // One check takes all the ticks of a case, because what it remembers from tick to tick,
        // also across a change of zone, is what the case tests.
        TDueCheck check;
        std::vector<TRing> rings;
        for (int tick = 0; tick < static_cast<int>(c.Ticks.size()); ++tick)
            for (const TDueAlarm& due :
                check.DueAlarms(alarms, c.Ticks[tick].UtcMSecs, QTimeZone(QByteArray(c.Ticks[tick].Zone))))
                rings.push_back({tick, due.At * 1000});
        EXPECT_EQ(rings, c.Rings) << c.Name;
    }
}

TEST(DueCheckWeekdays, NewDaysArePlannedAnewAndNoDayChosenNeverRings)
{
    TSafeList alarms;
    auto* alarm = new TAlarm;
    alarm->AlarmTime = At(7, 0);
    alarm->Days = Days({1});
    alarms.Add(alarm);
    TDueCheck check;
    const QTimeZone utc = QTimeZone::utc();
    // Friday: next Monday's.
    EXPECT_TRUE(check.DueAlarms(alarms, Utc(2027, 1, 1, 6, 0), utc).empty());
    // NextMoment counts in whole seconds since the epoch, unlike the milliseconds DueAlarms takes.
    // From Friday 06:00 the next Monday 07:00 is 4 January.
    EXPECT_EQ(check.NextMoment(alarms), Utc(2027, 1, 4, 7, 0) / 1000);
    // Saturday chosen too: tomorrow's.
    alarm->Days = Days({1, 6});
    // The days have changed but no look has planned them yet. Until then the answer is the second
    // after the last look, 06:00:01, so that whoever waits for it looks again at once.
    EXPECT_EQ(check.NextMoment(alarms), Utc(2027, 1, 1, 6, 0) / 1000 + 1);
    // This look plans the alarm for its new days and rings nothing itself.
    EXPECT_TRUE(check.DueAlarms(alarms, Utc(2027, 1, 1, 6, 0) + 1000, utc).empty());
    EXPECT_EQ(check.NextMoment(alarms), Utc(2027, 1, 2, 7, 0) / 1000);
    // Clearing the days must also drop the moment already planned for Saturday 07:00, which the
    // first tick of the loop hits exactly.
    alarm->Days = TWeekdays::None();
    // From Saturday 2 to Sunday 10 January, so each day of the week is tried at the time of the
    // alarm.
    for (int day = 2; day <= 10; ++day)
        EXPECT_TRUE(check.DueAlarms(alarms, Utc(2027, 1, day, 7, 0), utc).empty()) << day;
    // NoMoment means that there is nothing to wait for. It is a marker and not a time to reckon
    // with.
    EXPECT_EQ(check.NextMoment(alarms), TNextDue::NoMoment);
}

// ---- A week of irregular ticks --------------------------------------------------------------

// 1,000 alarms, everyday and one-day, some sharing a second, and ticks
// 900 to 1,100 ms apart for 7 days; every notice is closed as it appears.
// Each alarm must fall due on the first tick in or after each of its
// seconds, exactly once per second, and never in a second before the first
// tick.
TEST(DueCheckWeek, EveryAlarmFallsDueOnceInEachOfItsSeconds)
{
    // A constant seed gives the same alarms and ticks on each run with one standard library. The
    // distributions may differ between libraries, so the checks below must hold for any draw.
    std::mt19937_64 random(20240506);
    // Milliseconds since day zero, 6 May 2024 at 13:00:00.123. The test reckons in integers and
    // turns to a TDateTime only when it hands a value over, so rounding cannot creep into what it
    // expects.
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
    // Reaches a day beyond the ticks at both ends, so some one-day alarms lie outside them and
    // must never fall due.
    std::uniform_int_distribution<qint64> withinWeek(start - MSecsPerDay, end + MSecsPerDay);
    for (int i = 0; i < 1000; ++i) {
        // Even positions are everyday alarms and odd ones one-day alarms, 500 of each. The kind
        // decides what MSec counts from.
        TPlanned plan{i % 2 == 0, i % 2 == 0 ? timeOfDay(random) : withinWeek(random)};
        // Position 9 copies position 7, 19 copies 17 and so on. Both are odd, hence both one-day
        // alarms, so the copied number means the same moment.
        if (i % 10 == 9)
            plan.MSec = planned[i - 2].MSec; // the same second as another alarm
        if (i == 0)
            plan.MSec = MSecsPerDay - 1; // 23:59:59.999
        // Kept in step with the list: planned[i] describes the alarm at position i, and the
        // bookkeeping below relies on that.
        planned.push_back(plan);
        auto* alarm = new TAlarm;
        alarm->AlarmTime = moment(plan.MSec);
        alarms.Add(alarm);
    }

    std::vector<qint64> tickSeconds;
    std::vector<std::pair<qint64, int>> fired; // (tick, alarm)
    // About a second on average, but uneven enough that some seconds get two ticks and others
    // none.
    std::uniform_int_distribution<qint64> interval(900, 1100);
    TDueCheck check;
    for (qint64 now = start; now <= end; now += interval(random)) {
        const auto due = Due(check, alarms, moment(now));
        // The size before the push_back below is the index of the current tick, so the order of
        // these two steps matters.
        for (TAlarm* alarm : due)
            fired.emplace_back(qint64(tickSeconds.size()), alarms.IndexOf(alarm));
        tickSeconds.push_back(now / 1000);
    }

    std::map<std::pair<qint64, int>, int> expected; // (tick, alarm) -> how often
    // Notes that an alarm should ring for a second, at the first tick in or after it. With ticks
    // in the seconds 10, 10 and 12, second 10 belongs to tick 0 and second 11 to tick 2.
    auto expect = [&](qint64 second, int alarm) {
        // The second of the first tick itself still counts; earlier ones were never looked at, and
        // later ones not yet.
        if (second < tickSeconds.front() || second > tickSeconds.back())
            return;
        // The binary search needs tickSeconds in ascending order, which it has because the clock
        // of the loop only moves forward.
        const auto tick = std::lower_bound(tickSeconds.begin(), tickSeconds.end(), second) - tickSeconds.begin();
        ++expected[{tick, alarm}];
    };
    for (int i = 0; i < int(planned.size()); ++i) {
        if (!planned[i].Everyday) {
            expect(planned[i].MSec / 1000, i);
            continue;
        }
        // One day too many on either side, since the week starts in the middle of a day; expect
        // drops what lies outside the ticks.
        for (qint64 day = start / MSecsPerDay - 1; day <= end / MSecsPerDay + 1; ++day)
            expect((day * MSecsPerDay + planned[i].MSec) / 1000, i);
    }

    // Counted, not just collected, so that an alarm ringing twice at one tick shows up as 2
    // against 1.
    std::map<std::pair<qint64, int>, int> actual;
    for (const auto& entry : fired)
        ++actual[entry];
    EXPECT_EQ(actual.size(), expected.size());
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of entries; the sizes
    // above give a first hint.
    EXPECT_TRUE(actual == expected);
    // Guards against a test that passes because little happened. 500 everyday alarms over 7 days
    // make about 3,500 rings, and the one-day alarms come on top.
    EXPECT_GT(fired.size(), 3500u);

    // Within a tick: earliest second first, then list order.
    auto secondOf = [&](int alarm, qint64 tick) {
        const TPlanned& plan = planned[alarm];
        if (!plan.Everyday)
            return plan.MSec / 1000;
        const qint64 second = plan.MSec / 1000;
        const qint64 now = tickSeconds[tick];
        // The latest pass of this time of day up to the tick. For 07:30:00, second 27000 of the
        // day, and a tick at 07:30:01 the remainder is 1, so the result is one second before the
        // tick.
        return now - (now - second) % 86400;
    };
    for (size_t i = 1; i < fired.size(); ++i) {
        if (fired[i].first != fired[i - 1].first)
            continue;
        const auto a = std::make_pair(secondOf(fired[i - 1].second, fired[i].first), fired[i - 1].second);
        const auto b = std::make_pair(secondOf(fired[i].second, fired[i].first), fired[i].second);
        // Strictly less, so the same alarm twice for one second fails as well as a wrong order.
        EXPECT_LT(a, b);
    }
}

// ---- The late line ------------------------------------------------------------------------------

TEST(LateText, SaysWhenTheAlarmWasDueAndHowLongAgoInTheUsersFormats)
{
    // Sets the date and time formats for this test, so that the expected texts do not depend on
    // the machine.
    const TFormatScope formats(EnglishUSFormats());
    const QTimeZone berlin("Europe/Berlin");
    const qint64 due = Utc(2027, 1, 1, 7, 0) / 1000; // 08:00 in Berlin
    // Up to 60 seconds no line is shown. Longer delays are cut down to whole minutes, so 15:59:59
    // reads 15 h 59 min, and parts that are zero are left out. 16 hours after 08:00 is midnight,
    // hence the date from there on.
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
    // The 999 ms must not change a thing: 60.999 s still counts as 60 and gives no line.
    for (const auto& c : cases)
        EXPECT_EQ(LateText(due, (due + c.LateSeconds) * 1000 + 999, berlin), c.Text) << c.LateSeconds;
}

// On time, the interval is added to the time of the alarm; if that moment has already come, or the
// ring was late, it is added to the current time. An interval of 0 moves the alarm on by one
// second, so it does not land on the second just rung.
TEST(RepeatAlarm, MovesOnFromTheMomentWhenOnTimeAndFromNowWhenLateOrPast)
{
    const QTimeZone berlin("Europe/Berlin");
    // 10:30 in Berlin.
    const qint64 due = Utc(2027, 1, 4, 9, 30) / 1000;
    // The extra 300 ms show that the current time is cut to its second: late by 30:05 and repeated
    // by 1 minute gives 11:01:05 sharp.
    const auto after = [&](int seconds) { return (due + seconds) * 1000 + 300; };
    // Answered at 10:45, the 10:30 alarm by 15 would land on the present second, so it counts from
    // now and gives 11:00. By 999 minutes, or 16 h 39 min, 22:30 becomes 15:09 the next day. An
    // everyday alarm wraps round instead: 23:50 plus 15 is 00:05 with no date.
    const struct {
        const char* Name;
        TDateTime Alarm;
        int Minutes;
        // Handed to RepeatAlarm as a fact, independent of Now, so a case can be on time and still
        // answered long afterwards.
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
        TAlarm alarm;
        alarm.AlarmTime = c.Alarm;
        RepeatAlarm(alarm, c.Minutes, due, c.Late, c.Now, berlin);
        const TDateTime repeated = alarm.AlarmTime;
        EXPECT_NEAR(repeated, c.Repeated, OneMSec / 10) << c.Name;
        // An everyday alarm must keep the date part 0 after passing midnight, or it would turn
        // into a one-day alarm.
        EXPECT_EQ(DatePart(repeated), DatePart(c.Repeated)) << c.Name;
    }
}

struct TRepeatCase {
    const char* Name;
    TWeekdays Days;
    TDateTime Time; // of the day
    qint64 DueMSecs; // the moment it rang for, UTC
    qint64 AnsweredMSecs; // when Repeat was pressed, UTC
    int Minutes;
    // The time of day the alarm is left with. It applies to the chosen days from then on.
    TDateTime Moved;
    // Set only when the repeated moment falls on a day that is not chosen; otherwise the days
    // alone lead to it.
    std::optional<qint64> Once; // UTC seconds
    std::vector<qint64> Rings; // the next three, UTC
};

// Fridays: 1 January 2027, 27 March 2026; in Berlin summer time begins on
// Sunday 29 March 2026.
TEST(RepeatAlarm, AWeekdayAlarmRepeatedOntoADayNotChosenRingsThereOnceThenOnItsDays)
{
    const QTimeZone berlin("Europe/Berlin");
    const TWeekdays workdays = Days({1, 2, 3, 4, 5});
    const qint64 friday2355 = Utc(2027, 1, 1, 22, 55);
    // Friday 23:55 by 10 is Saturday 00:05, which is 23:05 UTC on Friday. Saturday is not chosen,
    // so that moment is kept in Once, and the next ring is Monday 00:05, which is 23:05 UTC on
    // Sunday. With Saturday chosen there is no Once, and the following ring is a week later on
    // Friday.
    const TRepeatCase cases[] = {
        {"Monday to Friday, 23:55 on Friday, by 10", workdays, At(23, 55), friday2355, friday2355 + 3000, 10, At(0, 5),
            Utc(2027, 1, 1, 23, 5) / 1000, {Utc(2027, 1, 1, 23, 5), Utc(2027, 1, 3, 23, 5), Utc(2027, 1, 4, 23, 5)}},
        {"Monday to Friday, 23:55 on Friday, answered after midnight", workdays, At(23, 55), friday2355,
            Utc(2027, 1, 1, 23, 30), 10, At(0, 40), Utc(2027, 1, 1, 23, 40) / 1000,
            {Utc(2027, 1, 1, 23, 40), Utc(2027, 1, 3, 23, 40), Utc(2027, 1, 4, 23, 40)}},
        {"Monday to Friday, 07:00 on Friday, by 10: the same day", workdays, At(7, 0), Utc(2027, 1, 1, 6, 0),
            Utc(2027, 1, 1, 6, 0) + 3000, 10, At(7, 10), std::nullopt,
            {Utc(2027, 1, 1, 6, 10), Utc(2027, 1, 4, 6, 10), Utc(2027, 1, 5, 6, 10)}},
        {"Friday and Saturday, 23:55 on Friday: a chosen day", Days({5, 6}), At(23, 55), friday2355,
            friday2355 + 3000, 10, At(0, 5), std::nullopt,
            {Utc(2027, 1, 1, 23, 5), Utc(2027, 1, 7, 23, 5), Utc(2027, 1, 8, 23, 5)}},
        {"every day, 23:55 on Friday", TWeekdays(), At(23, 55), friday2355, friday2355 + 3000, 10, At(0, 5),
            std::nullopt, {Utc(2027, 1, 1, 23, 5), Utc(2027, 1, 2, 23, 5), Utc(2027, 1, 3, 23, 5)}},
        // 03:30 on Sunday is summer time: three hours after 23:30.
        {"Saturday, 23:30, by 4 hours into summer time", Days({6}), At(23, 30), Utc(2026, 3, 28, 22, 30),
            Utc(2026, 3, 28, 22, 30) + 3000, 240, At(3, 30), Utc(2026, 3, 29, 1, 30) / 1000,
            {Utc(2026, 3, 29, 1, 30), Utc(2026, 4, 4, 1, 30), Utc(2026, 4, 11, 1, 30)}},
        // 02:30 does not come that Sunday: it rings as the clock skips to 03:00.
        {"Saturday, 23:30, by 3 hours into the skipped hour", Days({6}), At(23, 30), Utc(2026, 3, 28, 22, 30),
            Utc(2026, 3, 28, 22, 30) + 3000, 180, At(2, 30), Utc(2026, 3, 29, 1, 0) / 1000,
            {Utc(2026, 3, 29, 1, 0), Utc(2026, 4, 4, 0, 30), Utc(2026, 4, 11, 0, 30)}},
    };
    for (const TRepeatCase& c : cases) {
        TSafeList alarms;
        auto* alarm = new TAlarm;
        alarm->AlarmTime = c.Time;
        alarm->Days = c.Days;
        alarms.Add(alarm);
        TDueCheck check;
        // Makes the due second the first one still to be looked at, as if the check had been
        // running until then.
        check.SetLastLook(c.DueMSecs / 1000 - 1);
        ASSERT_EQ(check.DueAlarms(alarms, c.DueMSecs, berlin), (std::vector<TDueAlarm>{{alarm, c.DueMSecs / 1000}}))
            << c.Name;
        // Moves the last look to the moment of the answer, as the ticks do while a notice stands
        // open.
        ASSERT_TRUE(check.DueAlarms(alarms, c.AnsweredMSecs, berlin).empty()) << c.Name;
        RepeatAlarm(*alarm, c.Minutes, c.DueMSecs / 1000, false, c.AnsweredMSecs + 400, berlin);
        EXPECT_NEAR(alarm->AlarmTime, c.Moved, OneMSec / 10) << c.Name;
        // The extra day goes into Once and leaves the chosen days as the user set them.
        EXPECT_EQ(alarm->Days, c.Days) << c.Name;
        EXPECT_EQ(alarm->Once, c.Once) << c.Name;
        // A restart before it comes reads it back as this alarm's.
        if (alarm->Once) {
            EXPECT_TRUE(OnceBelongs(*alarm, *alarm->Once, c.AnsweredMSecs / 1000, berlin)) << c.Name;
        }
        // The tick after the Repeat plans it anew.
        EXPECT_TRUE(check.DueAlarms(alarms, c.AnsweredMSecs + 1000, berlin).empty()) << c.Name;
        // Each tick a second before the next moment rings nothing; the
        // tick at it rings that moment.
        std::vector<qint64> rings;
        for (int ring = 0; ring < 3; ++ring) {
            const qint64 next = check.NextMoment(alarms);
            // Stops here, since the steps below reckon with next as a real time.
            ASSERT_NE(next, TNextDue::NoMoment) << c.Name;
            EXPECT_TRUE(check.DueAlarms(alarms, (next - 1) * 1000, berlin).empty()) << c.Name << ' ' << ring;
            const std::vector<TDueAlarm> due = check.DueAlarms(alarms, next * 1000, berlin);
            ASSERT_EQ(due.size(), 1U) << c.Name << ' ' << ring;
            rings.push_back(due[0].At * 1000);
        }
        EXPECT_EQ(rings, c.Rings) << c.Name;
        // The moment for once is used up by its ring, so it cannot bring the alarm back later.
        EXPECT_EQ(alarm->Once, std::nullopt) << c.Name;
    }
}

// The moment for once was for the time and days the Repeat left: the user's
// new time or days take its place, their own unchanged do not.
TEST(RepeatAlarm, ANewTimeOrNewDaysDropTheMomentForOnce)
{
    const QTimeZone berlin("Europe/Berlin");
    const TWeekdays workdays = Days({1, 2, 3, 4, 5});
    const qint64 due = Utc(2027, 1, 1, 22, 55) / 1000;
    const qint64 saturday0005 = Utc(2027, 1, 1, 23, 5) / 1000;
    // Saturday 00:05 is dropped with a new time or new days, and the alarm waits for Monday. For
    // every day Once goes too, but Saturday is a day of the alarm now, so the next moment is the
    // same.
    const struct {
        const char* Name;
        TDateTime Time;
        TWeekdays Days;
        std::optional<qint64> Once;
        qint64 Next;
    } cases[] = {
        {"the same time and days", At(0, 5), workdays, saturday0005, saturday0005},
        {"a new time", At(0, 6), workdays, std::nullopt, Utc(2027, 1, 3, 23, 6) / 1000},
        {"new days", At(0, 5), Days({1, 2, 3, 4}), std::nullopt, Utc(2027, 1, 3, 23, 5) / 1000},
        {"every day", At(0, 5), TWeekdays(), std::nullopt, saturday0005},
    };
    for (const auto& c : cases) {
        TSafeList alarms;
        auto* alarm = new TAlarm;
        alarm->AlarmTime = At(23, 55);
        alarm->Days = workdays;
        alarm->UnreadOnce = QStringLiteral("soon");
        alarms.Add(alarm);
        TDueCheck check;
        // The due second counts as looked at, so the ticks that follow do not report the ring that
        // is being answered.
        check.SetLastLook(due);
        RepeatAlarm(*alarm, 10, due, false, due * 1000 + 3000, berlin);
        ASSERT_EQ(alarm->Once, saturday0005) << c.Name;
        // A Repeat sets a moment of its own, so the text held from before is emptied.
        EXPECT_EQ(alarm->UnreadOnce, "") << c.Name;
        // Filled again to see what Reschedule does with it: it stays or goes together with Once.
        alarm->UnreadOnce = QStringLiteral("soon");
        // Plans the repeated moment before the change, so that the change has something to undo.
        EXPECT_TRUE(check.DueAlarms(alarms, due * 1000 + 3000, berlin).empty()) << c.Name;
        alarm->Reschedule(c.Time, c.Days);
        EXPECT_EQ(alarm->Once, c.Once) << c.Name;
        EXPECT_EQ(alarm->UnreadOnce, c.Once ? "soon" : "") << c.Name;
        // The tick that plans the alarm by its new time and days; NextMoment is exact only after
        // it.
        EXPECT_TRUE(check.DueAlarms(alarms, due * 1000 + 4000, berlin).empty()) << c.Name;
        EXPECT_EQ(check.NextMoment(alarms), c.Next) << c.Name;
        EXPECT_TRUE(check.DueAlarms(alarms, (c.Next - 1) * 1000, berlin).empty()) << c.Name;
        EXPECT_EQ(check.DueAlarms(alarms, c.Next * 1000, berlin).size(), 1U) << c.Name;
    }
}

// Like the alarm's days, the moment for once keeps its local date and time
// when the zone changes: Saturday 00:05 in Berlin becomes Saturday 00:05 in
// New York.
TEST(RepeatAlarm, TheMomentForOnceKeepsItsLocalDateAndTimeInANewZone)
{
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone newYork("America/New_York");
    TSafeList alarms;
    auto* alarm = new TAlarm;
    alarm->AlarmTime = At(23, 55);
    alarm->Days = Days({1, 2, 3, 4, 5});
    alarms.Add(alarm);
    TDueCheck check;
    const qint64 due = Utc(2027, 1, 1, 22, 55) / 1000;
    check.SetLastLook(due - 1);
    ASSERT_EQ(check.DueAlarms(alarms, due * 1000, berlin).size(), 1U);
    RepeatAlarm(*alarm, 10, due, false, due * 1000 + 3000, berlin);
    // Plans Saturday 00:05 for Berlin, one hour ahead of UTC.
    EXPECT_TRUE(check.DueAlarms(alarms, due * 1000 + 4000, berlin).empty());
    EXPECT_EQ(check.NextMoment(alarms), Utc(2027, 1, 1, 23, 5) / 1000);
    // One second later the zone is New York, five hours behind UTC. The look itself moves the
    // moment, so 00:05 there is 05:05 UTC and not the 23:05 UTC planned before.
    EXPECT_TRUE(check.DueAlarms(alarms, due * 1000 + 5000, newYork).empty());
    EXPECT_EQ(alarm->Once, Utc(2027, 1, 2, 5, 5) / 1000);
    EXPECT_EQ(check.NextMoment(alarms), Utc(2027, 1, 2, 5, 5) / 1000);
    EXPECT_TRUE(check.DueAlarms(alarms, Utc(2027, 1, 2, 5, 4) + 59000, newYork).empty());
    ASSERT_EQ(check.DueAlarms(alarms, Utc(2027, 1, 2, 5, 5), newYork).size(), 1U);
    // Then Monday's, 00:05 in New York.
    EXPECT_EQ(check.NextMoment(alarms), Utc(2027, 1, 4, 5, 5) / 1000);
}

// A stored moment for once is honoured only beside the alarm it was for.
TEST(OnceBelongs, OnlyAMomentStillToComeAtTheAlarmsTimeOfDayOfOneOfChosenDays)
{
    const QTimeZone berlin("Europe/Berlin");
    // Saturday 2 January 2027, 00:05 in Berlin.
    const qint64 once = Utc(2027, 1, 1, 23, 5) / 1000;
    // Five minutes before the moment, so it is still to come.
    const qint64 lastLook = Utc(2027, 1, 1, 23, 0) / 1000;
    // The moment must lie after the last look, match the time of the alarm to the second in local
    // time, and belong to an alarm of chosen days. With the largest qint64, turning seconds into
    // milliseconds would overflow, so it has to be refused and not reckoned with.
    const struct {
        const char* Name;
        TDateTime Time;
        TWeekdays Days;
        qint64 Once;
        // Empty when there has been no look; the moment is then judged by its time and days alone.
        std::optional<qint64> LastLook;
        bool Belongs;
    } cases[] = {
        {"to come, at its time", At(0, 5), Days({1, 2, 3, 4, 5}), once, lastLook, true},
        {"no look yet", At(0, 5), Days({1, 2, 3, 4, 5}), once, std::nullopt, true},
        {"the second of the last look", At(0, 5), Days({1, 2, 3, 4, 5}), once, once, false},
        {"passed", At(0, 5), Days({1, 2, 3, 4, 5}), once, once + 60, false},
        {"another time of day", At(0, 6), Days({1, 2, 3, 4, 5}), once, lastLook, false},
        {"a second off", At(0, 5), Days({1, 2, 3, 4, 5}), once + 1, lastLook, false},
        {"the time in UTC", At(23, 5), Days({1, 2, 3, 4, 5}), once, lastLook, false},
        {"an everyday alarm", At(0, 5), TWeekdays(), once, lastLook, false},
        {"a one-day alarm", On(2027, 1, 2, 0, 5), TWeekdays(), once, lastLook, false},
        {"beyond any calendar", At(0, 5), Days({1, 2, 3, 4, 5}), std::numeric_limits<qint64>::max(), lastLook, false},
        // Saturday 23:30 repeated by 3 hours: 02:30 does not come on Sunday
        // 29 March 2026, and the moment is 03:00 summer time.
        {"where summer time skips its time", At(2, 30), Days({6}), Utc(2026, 3, 29, 1, 0) / 1000,
            Utc(2026, 3, 28, 22, 30) / 1000, true},
    };
    for (const auto& c : cases) {
        TAlarm alarm;
        alarm.AlarmTime = c.Time;
        alarm.Days = c.Days;
        EXPECT_EQ(OnceBelongs(alarm, c.Once, c.LastLook, berlin), c.Belongs) << c.Name;
    }
}

// Whole seconds are compared, so 60.999 s is not late and 61 s is. The limit is the one at which
// LateText starts to give a line.
TEST(RingsLate, MoreThanAMinuteAfterTheMoment)
{
    const qint64 due = Utc(2027, 1, 4, 9, 30) / 1000;
    EXPECT_FALSE(RingsLate(due, (due + 60) * 1000 + 999));
    EXPECT_TRUE(RingsLate(due, (due + 61) * 1000));
}

}
