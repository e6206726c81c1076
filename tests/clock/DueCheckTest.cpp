// The alarm due check: which alarms fall due at a tick, with a replaceable
// clock; the notices it opens; and a week of irregular ticks.
#include "alarms/FAlarm.h"
#include "clock/FMain.h"
#include "platform/Application.h"
#include "TestFormats.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

// Times are in days, so this turns milliseconds into their unit.
constexpr double OneMSec = 1.0 / MSecsPerDay;

// Day part zero, as an everyday alarm has it.
TDateTime At(int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeTime(hour, minute, second, msec);
}

// Whole days plus the time of day: a one-day alarm, or the moment of a tick.
TDateTime On(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeDate(year, month, day) + At(hour, minute, second, msec);
}

// The alarms a check finds due at a local moment, in UTC.
std::vector<TAlarm*> Due(TDueCheck& check, const TSafeList& alarms, TDateTime now)
{
    // UTC has no clock changes, so each local time is exactly one moment and each day has 86,400
    // seconds. The conversion and the check must be given the same zone.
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
    // The value a quarter of a millisecond before midnight is the hard one: rounded to
    // milliseconds it is already the next day, yet it must give 23:59:59 of its own day. Before
    // day zero -1.25 is 06:00, and half a second later is further from zero, so stripping moves
    // towards zero.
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
        // The tolerance above would let a result slip over midnight; the day is therefore compared
        // exactly.
        EXPECT_EQ(DatePart(StripMSec(c.Value)), DatePart(c.Value)) << c.Name;
    }
}

// ---- Which alarms fall due ----------------------------------------------------

class DueCheck : public testing::Test {
protected:
    // Returns the position in the list, and the expected results name the alarms by it.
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
    // Remembers the last second it looked at. Successive DueAt calls are therefore successive
    // ticks of one running clock, while tests that need an unrelated moment make a check of their
    // own.
    TDueCheck Check;
};

TEST_F(DueCheck, AnEverydayAlarmFallsDueInItsSecondOnEveryDate)
{
    Add(At(7, 30));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 7, 30, 0, 400)), TDue{0});
    for (TDateTime day : {EncodeDate(2024, 5, 7), EncodeDate(2031, 1, 1)}) {
        // A new check looks just at the second of its first tick. The fixture's own would take the
        // jump to another date as a late tick and report what it passed over.
        TDueCheck fresh;
        EXPECT_EQ(Due(fresh, Alarms, day + At(7, 30, 0, 999)).size(), 1u);
        EXPECT_TRUE(Due(fresh, Alarms, day + At(7, 30, 1)).empty());
    }
    TDueCheck early;
    // A millisecond early is still early: the tick is not rounded up to 7:30:00.
    EXPECT_TRUE(Due(early, Alarms, On(2024, 5, 6, 7, 29, 59, 999)).empty());
}

TEST_F(DueCheck, AOneDayAlarmFallsDueOnlyOnItsDate)
{
    Add(On(2024, 5, 6, 7, 30));
    for (TDateTime other : {On(2024, 5, 5, 7, 30), On(2024, 5, 7, 7, 30), On(2025, 5, 6, 7, 30)}) {
        // With one check for all three dates, going from 5 to 7 May would pass over the alarm and
        // report it.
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
    // The tick comes 998 ms before the alarm's own value, but in the same second, and that
    // decides.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 7, 29, 59, 1)), (TDue{0, 1}));

    TDueCheck late;
    // An alarm time rounded up to 7:30:00 would fall due here.
    EXPECT_TRUE(Due(late, Alarms, On(2024, 5, 6, 7, 30, 0, 0)).empty());
}

TEST_F(DueCheck, AlarmsDueInOneSecondComeInListOrder)
{
    Add(At(9, 0, 0, 900));
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 9, 0));
    Add(At(9, 0, 0, 100));
    // Within a second the milliseconds do not sort: 900, 0 and 100 come in list order. Position 1
    // belongs to the second after.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 500)), (TDue{0, 2, 3}));
}

TEST_F(DueCheck, TwoTicksInOneSecondLookAtItOnce)
{
    Add(At(9, 0));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 10)), TDue{0});
    // Without the remembered second, this tick would report the alarm again.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 990)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 1, 10)), TDue{});
}

TEST_F(DueCheck, ALateTickLooksAtTheSecondsItSkipped)
{
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 9, 0, 2));
    Add(At(9, 0, 3));
    // Sets the starting point: 09:00:00 has now been looked at.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0, 950)), TDue{});
    // 2 s later: 09:00:01 and 09:00:02 are looked at, 09:00:03 not yet.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 2, 950)), (TDue{0, 1}));
    // Just 150 ms after the tick before, but in a new second, so it is looked at.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 3, 100)), TDue{2});
}

TEST_F(DueCheck, SkippedSecondsComeEarliestFirst)
{
    Add(At(9, 0, 3));
    Add(At(9, 0, 2));
    Add(On(2024, 5, 6, 9, 0, 3));
    Add(At(9, 0, 1));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    // The seconds 09:00:01 to 09:00:05 are gone through in turn: position 3, then 1, then 0 and 2,
    // which share 09:00:03 and keep list order.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 5)), (TDue{3, 1, 0, 2}));
}

TEST_F(DueCheck, TheSkippedSecondsMayCrossMidnight)
{
    Add(At(0, 0));
    Add(On(2024, 5, 7, 0, 0));
    Add(On(2024, 5, 6, 0, 0));
    Add(At(23, 59, 59));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 23, 59, 58, 900)), TDue{});
    // 23:59:59 comes first, then both alarms of the new midnight. Position 2 is the midnight that
    // began 6 May, long past at the first tick.
    EXPECT_EQ(DueAt(On(2024, 5, 7, 0, 0, 1)), (TDue{3, 0, 1}));
}

TEST_F(DueCheck, AfterTheClockWentBackNoAlarmFallsDueAgain)
{
    Add(At(9, 59, 57));
    Add(At(9, 59, 58));
    Add(At(10, 0, 5));
    // This tick looks at 10:00:05 alone; the two alarms before it have already passed.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 10, 0, 5)), TDue{2});
    // Before the first look: their next moments are tomorrow's.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 59, 58)), TDue{});
    // An alarm set now counts from the new second on.
    Add(At(9, 59, 59));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 59, 59)), TDue{3});
    // Runs over 10:00:05 a second time, and the alarm reported there before the clock went back
    // stays quiet.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 10, 0, 6)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 9, 59, 56)), TDue{});
    // A day later all four are due again, sorted by their seconds: 09:59:57, :58, :59 and
    // 10:00:05.
    EXPECT_EQ(DueAt(On(2024, 5, 7, 10, 0, 5)), (TDue{0, 1, 3, 2}));
}

TEST_F(DueCheck, AfterAJumpOfMoreThanADayEveryAlarmThatPassedFallsDueOnce)
{
    Add(At(12, 0));
    Add(On(2024, 5, 7, 12, 0));
    Add(At(9, 0, 1));
    Add(On(2024, 5, 6, 10, 0));
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    // Sorted by moment, with an everyday alarm counted once, at its latest pass: 6 May 10:00, 7
    // May 12:00, then the everyday 12:00 of 8 May and the everyday 09:00:01 of 9 May.
    EXPECT_EQ(DueAt(On(2024, 5, 9, 9, 0, 1)), (TDue{3, 1, 0, 2}));
    EXPECT_EQ(DueAt(On(2024, 5, 9, 9, 0, 2)), TDue{});
}

// The stretch between two ticks leaves out the second already looked at and takes in the new one.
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
    // The first check has no earlier tick to count from, so a second that has just passed is not
    // made up.
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0, 0)), TDue{});
    EXPECT_EQ(DueAt(On(2024, 5, 7, 9, 0, 0)), TDue{});
    // Passed alarms stay in the list; the check does not remove them.
    EXPECT_EQ(Alarms.Count(), 1);
}

TEST_F(DueCheck, AnEmptyListHasNothingDue)
{
    EXPECT_EQ(DueAt(On(2024, 5, 6, 9, 0)), TDue{});
}

// ---- The notices the clock opens ---------------------------------------------------------

class AlarmNotices : public testing::Test {
protected:
    void SetUp() override
    {
        DovrinForm = new TDovrinForm;
        // A filter on the application sees the events of all its objects, which is how the test
        // gets hold of notices that the clock creates itself.
        qApp->installEventFilter(&ShowLog);
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&ShowLog);
        // Notices still open are released by this, so the deferred deletes are delivered after it.
        delete DovrinForm;
        DovrinForm = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TAlarm* Add(TDateTime time, const QString& text = {})
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        alarm->Text = text;
        DovrinForm->FAlarms.Add(alarm);
        return alarm;
    }

    // One tick of the clock at a chosen moment. The time is set first because the check reads it,
    // and the guard turns an escaping exception into an error box, which Errors records.
    void TickAt(TDateTime now)
    {
        Clock.Set(now);
        Guard([] { DovrinForm->CheckAlarms(); });
    }

    // Records the notices in the order they are shown.
    class TShowLog : public QObject {
    public:
        // Returning false lets the event go on to its object, so watching changes nothing.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                if (auto* notice = qobject_cast<TAlarmDlg*>(watched))
                    Shown.push_back(notice);
            return false;
        }
        // Plain pointers, which do not notice when a notice is freed. Tests that go that far copy
        // them into a QPointer first.
        std::vector<TAlarmDlg*> Shown;
    };

    TFixedClock Clock{On(2024, 5, 6, 8, 0)};
    TFormatScope Formats{GermanFormats()};
    TErrorBoxRecorder Errors;
    TShowLog ShowLog;
};

TEST_F(AlarmNotices, ADueAlarmGetsAFilledLinkedNotice)
{
    TAlarm* alarm = Add(On(2024, 5, 6, 9, 0), "Train");
    TickAt(On(2024, 5, 6, 8, 59, 59, 500));
    EXPECT_TRUE(ShowLog.Shown.empty());
    TickAt(On(2024, 5, 6, 9, 0, 0, 500));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    TAlarmDlg* notice = ShowLog.Shown[0];
    EXPECT_TRUE(notice->isVisible());
    // Without a parent the notice is a window of its own and is not deleted along with the clock's
    // form.
    EXPECT_EQ(notice->parent(), nullptr);
    EXPECT_EQ(alarm->Dialog, notice);
    EXPECT_EQ(notice->Alarm, alarm);
    EXPECT_EQ(notice->findChild<QLineEdit*>("eDate")->text(), "06.05.2024");
    EXPECT_FALSE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AlarmNotices, StayOnTopWhenTheClockSaysSo)
{
    // Set before the tick, since the notice is made during it.
    DovrinForm->FAlarmsOnTop = true;
    Add(At(9, 0));
    TickAt(On(2024, 5, 6, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    EXPECT_TRUE(ShowLog.Shown[0]->windowFlags() & Qt::WindowStaysOnTopHint);
    // In Qt, changing the flags of a window hides it, so being visible is checked together with
    // the flag.
    EXPECT_TRUE(ShowLog.Shown[0]->isVisible());
}

TEST_F(AlarmNotices, TwoAlarmsInOneSecondOpenTwoNoticesInListOrder)
{
    TAlarm* first = Add(At(9, 0, 0, 700));
    TAlarm* second = Add(On(2024, 5, 6, 9, 0));
    TickAt(On(2024, 5, 6, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 2u);
    EXPECT_EQ(ShowLog.Shown[0]->Alarm, first);
    EXPECT_EQ(ShowLog.Shown[1]->Alarm, second);
    // Both are centred, so the second covers the first exactly.
    EXPECT_EQ(ShowLog.Shown[0]->geometry(), ShowLog.Shown[1]->geometry());
}

TEST_F(AlarmNotices, AnOpenNoticeBlocksItsAlarmAlsoTheNextDay)
{
    TAlarm* alarm = Add(At(9, 0));
    TickAt(On(2024, 5, 6, 9, 0, 0, 100));
    TickAt(On(2024, 5, 6, 9, 0, 0, 900));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    TAlarmDlg* notice = ShowLog.Shown[0];

    // Runs through the rest of the day without meeting 09:00; the next tick meets it while the
    // first notice is still open.
    TickAt(On(2024, 5, 7, 8, 59, 59));
    TickAt(On(2024, 5, 7, 9, 0, 0));
    EXPECT_EQ(ShowLog.Shown.size(), 1u);
    EXPECT_EQ(alarm->Dialog, notice);

    // Closed, it falls due on the next day again.
    notice->close();
    // The 09:00 that was blocked on 7 May is not made up after closing. The count of two below
    // leaves room just for the one of 8 May.
    TickAt(On(2024, 5, 8, 8, 59, 59));
    TickAt(On(2024, 5, 8, 9, 0, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 2u);
    EXPECT_EQ(ShowLog.Shown[1]->Alarm, alarm);
}

TEST_F(AlarmNotices, AReplacedAlarmIsIdle)
{
    Add(At(9, 0));
    TickAt(On(2024, 5, 6, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    QPointer<TAlarmDlg> notice = ShowLog.Shown[0];
    // The new alarm has the time of the old one but none of its links, so the notice still open
    // must not block it.
    DovrinForm->FAlarms.Clear();
    TAlarm* fresh = Add(At(9, 0));
    EXPECT_EQ(notice->Alarm, nullptr);
    TickAt(On(2024, 5, 7, 8, 59, 59));
    TickAt(On(2024, 5, 7, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 2u);
    EXPECT_EQ(ShowLog.Shown[1]->Alarm, fresh);
    notice->close();
    // Closing the old notice must not clear the link of the alarm that took its alarm's place.
    EXPECT_EQ(fresh->Dialog, ShowLog.Shown[1]);
}

TEST_F(AlarmNotices, ANoticeThatFailsToOpenEndsTheTicksCheck)
{
    // A date the calendar cannot show.
    TAlarm* broken = Add(5e6 + At(9, 0));
    TAlarm* after = Add(At(9, 0));
    // Five million days are about 13,700 years. Both alarms are due in this second, and the broken
    // one stands first in the list.
    TickAt(5e6 + At(9, 0));
    EXPECT_EQ(Errors.Messages.size(), 1);
    EXPECT_EQ(Errors.Captions, QStringList{"Mirelle"});
    EXPECT_EQ(broken->Dialog, nullptr);
    // The error left the loop over the due alarms, so the one behind it got no notice in this
    // tick.
    EXPECT_EQ(after->Dialog, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The notice that failed must not remain as a hidden window either.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TAlarmDlg*>(window), nullptr);
}

TEST_F(AlarmNotices, ClosingTheClockReleasesOpenNotices)
{
    Add(At(9, 0));
    Add(On(2024, 5, 6, 9, 0));
    TickAt(On(2024, 5, 6, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 2u);
    QPointer<TAlarmDlg> first = ShowLog.Shown[0];
    QPointer<TAlarmDlg> second = ShowLog.Shown[1];
    delete DovrinForm;
    // TearDown deletes the form again, and deleting null does nothing.
    DovrinForm = nullptr;
    // The notices are cut off from their alarms at once, but freed when the deferred deletes are
    // delivered.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->Alarm, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

// ---- A week of irregular ticks --------------------------------------------------------------

// 1,000 alarms, everyday and one-day, some sharing a second, and ticks
// 900 to 1,100 ms apart for 7 days; every notice is closed as it appears.
// Each alarm must fall due on the first tick in or after each of its
// seconds, exactly once per second, and never in a second before the first
// tick.
TEST(DueCheckWeek, EveryAlarmFallsDueOnceInEachOfItsSeconds)
{
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(20240506);
    // Milliseconds since day zero, here 13:00:00.123 on 6 May. Planning stays in whole numbers,
    // and fractions of a day appear just where the alarms and the check need them.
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
    // Reaches a day beyond the week on both sides, so some one-day alarms must never fall due.
    std::uniform_int_distribution<qint64> withinWeek(start - MSecsPerDay, end + MSecsPerDay);
    for (int i = 0; i < 1000; ++i) {
        // Even positions are everyday alarms, odd ones one-day alarms. Going back two places for a
        // shared second therefore finds an alarm of the same kind.
        TPlanned plan{i % 2 == 0, i % 2 == 0 ? timeOfDay(random) : withinWeek(random)};
        if (i % 10 == 9)
            plan.MSec = planned[i - 2].MSec; // the same second as another alarm
        if (i == 0)
            plan.MSec = MSecsPerDay - 1; // 23:59:59.999
        planned.push_back(plan);
        auto* alarm = new TAlarm;
        alarm->AlarmTime = moment(plan.MSec);
        // The position in the list equals i, so the same number also finds the plan of an alarm.
        alarms.Add(alarm);
    }

    std::vector<qint64> tickSeconds;
    std::vector<std::pair<qint64, int>> fired; // (tick, alarm)
    // Steps of 900 ms can put two ticks into one second, and steps of 1,100 ms can skip a second.
    // Both must happen for the test to mean anything.
    std::uniform_int_distribution<qint64> interval(900, 1100);
    TDueCheck check;
    for (qint64 now = start; now <= end; now += interval(random)) {
        const auto due = Due(check, alarms, moment(now));
        for (TAlarm* alarm : due)
            fired.emplace_back(qint64(tickSeconds.size()), alarms.IndexOf(alarm));
        // Added after the alarms of this tick are recorded: until then the size of the list is the
        // number of the tick.
        tickSeconds.push_back(now / 1000);
    }

    std::map<std::pair<qint64, int>, int> expected; // (tick, alarm) -> how often
    auto expect = [&](qint64 second, int alarm) {
        if (second < tickSeconds.front() || second > tickSeconds.back())
            return;
        // Finds the first tick in that second or, if it was skipped, the next one. With ticks in
        // seconds 10 and 12, second 11 belongs to the tick in 12.
        const auto tick = std::lower_bound(tickSeconds.begin(), tickSeconds.end(), second) - tickSeconds.begin();
        ++expected[{tick, alarm}];
    };
    for (int i = 0; i < int(planned.size()); ++i) {
        if (!planned[i].Everyday) {
            expect(planned[i].MSec / 1000, i);
            continue;
        }
        // A day more at both ends covers the partial days at the edges; expect drops what lies
        // outside the ticks.
        for (qint64 day = start / MSecsPerDay - 1; day <= end / MSecsPerDay + 1; ++day)
            expect((day * MSecsPerDay + planned[i].MSec) / 1000, i);
    }

    // Counting the entries lets the comparison notice an alarm reported twice in one tick.
    std::map<std::pair<qint64, int>, int> actual;
    for (const auto& entry : fired)
        ++actual[entry];
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected);
    // 500 everyday alarms over seven days give about 3,500, and the one-day alarms come on top.
    // This keeps two nearly empty maps from passing as equal.
    EXPECT_GT(fired.size(), 3500u);

    // Within a tick: earliest second first, then list order.
    auto secondOf = [&](int alarm, qint64 tick) {
        const TPlanned& plan = planned[alarm];
        if (!plan.Everyday)
            return plan.MSec / 1000;
        const qint64 second = plan.MSec / 1000;
        const qint64 now = tickSeconds[tick];
        // Goes back from the tick to the latest moment of an everyday second. For 23:59:59 and a
        // tick at 00:00:01 the remainder is 2, which leads to the evening before.
        return now - (now - second) % 86400;
    };
    for (size_t i = 1; i < fired.size(); ++i) {
        if (fired[i].first != fired[i - 1].first)
            continue;
        const auto a = std::make_pair(secondOf(fired[i - 1].second, fired[i].first), fired[i - 1].second);
        const auto b = std::make_pair(secondOf(fired[i].second, fired[i].first), fired[i].second);
        // Pairs compare by second and then by position. Being strictly less also rules out the
        // same alarm twice in a row.
        EXPECT_LT(a, b);
    }
}

}
