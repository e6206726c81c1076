// The due check of the clock's tick: the notices it opens for the alarms
// that fall due, and what becomes of them when the clock goes.
#include "TestClock.h"
#include "TestDays.h"
#include "TestFormats.h"
#include "TestSupport.h"
#include "alarms/FAlarm.h"
#include "clock/FMain.h"
#include "platform/desktop/Application.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Drives the clock's due check by hand, tick by tick. The fixture puts alarms into the book the
// clock form works on; TickAt sets the fixed clock and runs the check, and an event filter on the
// application logs the notices that get shown. An alarm rings at the first tick that reaches its
// moment or finds it passed, unless a notice of it is still open. The tests then follow the link
// between the two, the alarm's Dialog and the notice's Alarm, through closing, repeating,
// replacing the alarms and deleting the clock.
constexpr double OneMSec = 1.0 / MSecsPerDay;

TDateTime At(int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeTime(hour, minute, second, msec);
}

// The date is a whole number of days and the time a fraction of one, so the sum is the moment. At
// alone gives the time of an everyday alarm.
TDateTime On(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeDate(year, month, day) + At(hour, minute, second, msec);
}

// Holds the book, the fixed clock and the log for one test. The form is deleted in TearDown, while
// the members it uses still exist.
class AlarmNotices : public testing::Test {
protected:
    void SetUp() override
    {
        DovrinForm = new TDovrinForm(Alarms);
        qApp->installEventFilter(&ShowLog);
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&ShowLog);
        // Also right after a test that deleted the form itself, since that test sets the pointer
        // to null.
        delete DovrinForm;
        DovrinForm = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TAlarm* Add(TDateTime time, const QString& text = {})
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        alarm->Text = text;
        Alarms.Add(alarm);
        return alarm;
    }

    // The clock goes first, because the check asks it for the time. Ticks may lie any distance
    // apart: what fell due in between rings late.
    void TickAt(TDateTime now)
    {
        Clock.Set(now);
        Guard([] { DovrinForm->CheckAlarms(); });
    }

    // Records the notices in the order they are shown.
    class TShowLog : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The filter sees the events of the whole application, the notice's child widgets
            // among them. The cast lets just the notices through.
            if (event->type() == QEvent::Show)
                if (auto* notice = qobject_cast<TAlarmDlg*>(watched))
                    Shown.push_back(notice);
            // False passes the event on; true would swallow it and the notice would miss its own
            // show event.
            return false;
        }
        // Plain pointers, good until the deferred deletes run. A test that looks at a notice after
        // that needs a QPointer.
        std::vector<TAlarmDlg*> Shown;
    };

    TAlarmBook Alarms;
    TFixedClock Clock{On(2024, 5, 6, 8, 0)};
    TFormatScope Formats{GermanFormats()};
    TErrorBoxRecorder Errors;
    TShowLog ShowLog;
};

TEST_F(AlarmNotices, ADueAlarmGetsAFilledLinkedNotice)
{
    TAlarm* alarm = Add(On(2024, 5, 6, 9, 0), "Train");
    // Half a second early: nothing may open yet. The tick at 9:00:00.500 is the first past the
    // moment.
    TickAt(On(2024, 5, 6, 8, 59, 59, 500));
    EXPECT_TRUE(ShowLog.Shown.empty());
    TickAt(On(2024, 5, 6, 9, 0, 0, 500));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    TAlarmDlg* notice = ShowLog.Shown[0];
    EXPECT_TRUE(notice->isVisible());
    // With no parent the notice is a window of its own, and deleting the form does not delete it
    // as a child.
    EXPECT_EQ(notice->parent(), nullptr);
    EXPECT_EQ(alarm->Dialog, notice);
    EXPECT_EQ(notice->Alarm, alarm);
    EXPECT_EQ(notice->findChild<QLineEdit*>("eDate")->text(), "06.05.2024");
    EXPECT_FALSE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AlarmNotices, StayOnTopWhenTheClockSaysSo)
{
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.AlarmsOnTop = true; });
    Add(At(9, 0));
    TickAt(On(2024, 5, 6, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    EXPECT_TRUE(ShowLog.Shown[0]->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(ShowLog.Shown[0]->isVisible());
}

TEST_F(AlarmNotices, TwoAlarmsInOneSecondOpenTwoNoticesInListOrder)
{
    // Set for 700 ms past the second, yet it rings at the tick of 9:00:00.000: the check compares
    // whole seconds. It also comes first in the log although its time is later, since the order is
    // that of the list.
    TAlarm* first = Add(At(9, 0, 0, 700));
    TAlarm* second = Add(On(2024, 5, 6, 9, 0));
    TickAt(On(2024, 5, 6, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 2u);
    EXPECT_EQ(ShowLog.Shown[0]->Alarm, first);
    EXPECT_EQ(ShowLog.Shown[1]->Alarm, second);
    EXPECT_EQ(ShowLog.Shown[0]->geometry(), ShowLog.Shown[1]->geometry());
}

TEST_F(AlarmNotices, AnOpenNoticeBlocksItsAlarmAlsoTheNextDay)
{
    TAlarm* alarm = Add(At(9, 0));
    TickAt(On(2024, 5, 6, 9, 0, 0, 100));
    // A second tick within the same second must not open the notice again.
    TickAt(On(2024, 5, 6, 9, 0, 0, 900));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    TAlarmDlg* notice = ShowLog.Shown[0];

    // The next day's 9:00 passes with the notice still open, and the alarm keeps its old notice
    // instead of getting a second one.
    TickAt(On(2024, 5, 7, 8, 59, 59));
    TickAt(On(2024, 5, 7, 9, 0, 0));
    EXPECT_EQ(ShowLog.Shown.size(), 1u);
    EXPECT_EQ(alarm->Dialog, notice);

    // Closed, it falls due on the next day again.
    notice->close();
    TickAt(On(2024, 5, 8, 8, 59, 59));
    TickAt(On(2024, 5, 8, 9, 0, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 2u);
    EXPECT_EQ(ShowLog.Shown[1]->Alarm, alarm);
}

TEST_F(AlarmNotices, ARepeatedNoticeRingsAgainAfterTheIntervalFromItsMomentOrFromNowWhenItRangLate)
{
    const struct {
        const char* Name;
        TDateTime Alarm;
        // Rings is the tick that opens the notice, Repeats the time at which it is answered and
        // RingsAgain the expected next ring, with an interval of one minute. On time, the minute
        // counts from the alarm: 10:30 answered at 10:30:20 gives 10:31. Rung late, or answered
        // after that moment has passed, it counts from the answer: 11:00:20 gives 11:01:20, and
        // 10:45:05 gives 10:46:05.
        TDateTime Rings, Repeats, RingsAgain;
        // An alarm of chosen days, and its next ring after that.
        TWeekdays Days = {};
        // 0 means that the case ends with the repeated ring.
        TDateTime Then = 0;
        const char* DateBox = "";
        const char* TimeBox = "";
    } cases[] = {
        {"one day, on time", On(2024, 5, 6, 10, 30), On(2024, 5, 6, 10, 30, 0, 400), On(2024, 5, 6, 10, 30, 20),
            On(2024, 5, 6, 10, 31)},
        {"one day, late", On(2024, 5, 6, 10, 30), On(2024, 5, 6, 11, 0, 0, 400), On(2024, 5, 6, 11, 0, 20),
            On(2024, 5, 6, 11, 1, 20)},
        {"one day, on time, answered after its interval", On(2024, 5, 6, 10, 30), On(2024, 5, 6, 10, 30),
            On(2024, 5, 6, 10, 45, 5), On(2024, 5, 6, 10, 46, 5)},
        {"everyday, late past midnight", At(23, 0), On(2024, 5, 6, 23, 59, 30), On(2024, 5, 6, 23, 59, 40),
            On(2024, 5, 7, 0, 0, 40)},
        // Friday 10 May 2024 into Saturday, a day not chosen: once, then
        // Monday's.
        {"Monday to Friday, on time past midnight into Saturday", At(23, 59, 30), On(2024, 5, 10, 23, 59, 30, 400),
            On(2024, 5, 10, 23, 59, 40), On(2024, 5, 11, 0, 0, 30), Days({1, 2, 3, 4, 5}), On(2024, 5, 13, 0, 0, 30),
            "Mo–Fr", "00:00:30"},
    };
    for (const auto& c : cases) {
        ShowLog.Shown.clear();
        TSafeList none;
        // An empty list clears the book of the previous case's alarm, so that it cannot ring in
        // this one.
        Alarms.Assign(none, {});
        TAlarm* alarm = Add(c.Alarm);
        alarm->Days = c.Days;
        // Starts each case from the same moment, before its alarm is due. The clock may go
        // backwards here, as the everyday case ends on 7 May.
        TickAt(On(2024, 5, 6, 10, 0));
        TickAt(c.Rings);
        ASSERT_EQ(ShowLog.Shown.size(), 1u) << c.Name;
        TAlarmDlg* notice = ShowLog.Shown[0];
        notice->findChild<QSpinBox*>("eRepeat")->setValue(1);
        // Sets the time without a tick: the answer reads the clock, and a check in between is not
        // wanted.
        Clock.Set(c.Repeats);
        notice->Button2Click();
        // The repeat leaves the date as it was, past midnight too: an everyday alarm of 23:00 must
        // not gain a date, or it would turn into an alarm of one day.
        EXPECT_EQ(DatePart(alarm->AlarmTime), DatePart(c.Alarm)) << c.Name;
        // Nothing a second before `moment`; the alarm's next notice at it.
        const auto ringsAt = [&](TDateTime moment) {
            const std::size_t shown = ShowLog.Shown.size();
            TickAt(moment - 1000 * OneMSec);
            EXPECT_EQ(ShowLog.Shown.size(), shown) << c.Name;
            TickAt(moment);
            EXPECT_EQ(ShowLog.Shown.size(), shown + 1) << c.Name;
            // The result is returned because a fatal assertion works only in a function without a
            // return value. The caller asserts on it before it takes the notice from the log by
            // index.
            return ShowLog.Shown.size() == shown + 1 && ShowLog.Shown.back()->Alarm == alarm;
        };
        ASSERT_TRUE(ringsAt(c.RingsAgain)) << c.Name;
        ShowLog.Shown[1]->close();
        if (c.Then == 0)
            continue;
        // What any notice of the alarm shows, on time.
        const TAlarmDlg* again = ShowLog.Shown[1];
        EXPECT_EQ(again->findChild<QLineEdit*>("eDate")->text(), c.DateBox) << c.Name;
        EXPECT_EQ(again->findChild<QLineEdit*>("eTime")->text(), c.TimeBox) << c.Name;
        // The days between, skipped by one tick, have no moment of the alarm.
        ASSERT_TRUE(ringsAt(c.Then)) << c.Name;
        ShowLog.Shown[2]->close();
    }
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AlarmNotices, AReplacedAlarmIsIdle)
{
    Add(At(9, 0));
    TickAt(On(2024, 5, 6, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 1u);
    QPointer<TAlarmDlg> notice = ShowLog.Shown[0];
    TSafeList none;
    Alarms.Assign(none, {});
    // The same time as the alarm it replaces, so only the object tells them apart: the old notice
    // must not block the new alarm.
    TAlarm* fresh = Add(At(9, 0));
    EXPECT_EQ(notice->Alarm, nullptr);
    TickAt(On(2024, 5, 7, 8, 59, 59));
    TickAt(On(2024, 5, 7, 9, 0));
    ASSERT_EQ(ShowLog.Shown.size(), 2u);
    EXPECT_EQ(ShowLog.Shown[1]->Alarm, fresh);
    notice->close();
    // Closing the old notice must leave the new alarm's link alone, as that notice belongs to no
    // alarm any more.
    EXPECT_EQ(fresh->Dialog, ShowLog.Shown[1]);
}

TEST_F(AlarmNotices, ANoticeThatFailsToOpenEndsTheTicksCheck)
{
    // A date the calendar cannot show.
    TAlarm* broken = Add(5e6 + At(9, 0));
    // Due at the same tick but later in the list. That it gets no notice shows that the check
    // stops at the first failure instead of going on.
    TAlarm* after = Add(At(9, 0));
    TickAt(5e6 + At(9, 0));
    EXPECT_EQ(Errors.Messages.size(), 1);
    EXPECT_EQ(Errors.Captions, QStringList{"Mirelle"});
    EXPECT_EQ(broken->Dialog, nullptr);
    EXPECT_EQ(after->Dialog, nullptr);
    // The notice that failed must not stay behind as a hidden window, so after the deferred
    // deletes no top-level window may be one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    DovrinForm = nullptr;
    // The clock unlinks its notices at once but frees them later, so they are still there until
    // the deferred deletes are sent.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->Alarm, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

} // namespace
