// When the tick wakes: at the next change of the face's text or the next
// alarm's moment, whichever comes first, a minute ahead at most; at once when
// the wall clock or the time zone changes. The clock source stands in for the
// wall clock and the watch's signal for the system's word of a change.
#include "TestClock.h"
#include "TestFormats.h"
#include "TestSupport.h"

#include "alarms/FAlarm.h"
#include "clock/FMain.h"
#include "platform/desktop/WallClock.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Friday, 1 March 2024 at a time of day.
TDateTime At(int hour, int minute, int second, int msec)
{
    return EncodeDate(2024, 3, 1) + EncodeTime(hour, minute, second, msec);
}

class Wake : public testing::Test {
protected:
    ~Wake() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TAlarm* Add(TDateTime time)
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        alarm->Text = QStringLiteral("Tea");
        Alarms.Add(alarm);
        return alarm;
    }

    void Mask(const char* mask)
    {
        ChangeOptions(*Form, [&](TClockOptions& o) {
            o.DtFormat = u'C';
            o.DtFormatMask = QString::fromLatin1(mask);
        });
    }

    // The tick at a moment; the milliseconds until the next one.
    int TickAt(TDateTime now)
    {
        Clock.Set(now);
        Form->Timer1Timer();
        EXPECT_TRUE(Form->Timer1->isActive());
        return Form->Timer1->interval();
    }

    TFormatScope Formats{EnglishUSFormats()};
    TFixedClock Clock{At(10, 0, 0, 0)};
    TErrorBoxRecorder Box;
    TAlarmBook Alarms;
    std::unique_ptr<TDovrinForm> Form = std::make_unique<TDovrinForm>(Alarms);
};

} // namespace

TEST_F(Wake, TheTickSleepsUntilTheFacesTextChangesAMinuteAtMost)
{
    const struct {
        const char* mask;
        TDateTime now;
        int interval;
    } cases[] = {
        {"hh:nn:ss", At(10, 0, 30, 700), 305},
        {"hh:nn", At(10, 0, 30, 700), 29305},
        {"hh:nn", At(10, 0, 59, 990), 15},
        {"hh:nn", At(10, 0, 0, 0), 60005},
        {"hh", At(10, 0, 30, 700), 59305},
        {"dddd", At(23, 59, 30, 0), 30005},
        {"", At(10, 0, 30, 700), 305},
    };
    for (const auto& c : cases) {
        Mask(c.mask);
        EXPECT_EQ(TickAt(c.now), c.interval) << c.mask;
    }
}

TEST_F(Wake, AnAlarmSoonerThanTheFacesChangeWakesTheTickInItsSecond)
{
    Mask("hh:nn");
    TAlarm* alarm = Add(EncodeTime(10, 0, 45, 0));
    EXPECT_EQ(TickAt(At(10, 0, 30, 700)), 14305);
    EXPECT_EQ(alarm->Dialog, nullptr);
    EXPECT_EQ(TickAt(At(10, 0, 45, 5)), 15000);
    EXPECT_NE(alarm->Dialog, nullptr);
    // Its next moment is tomorrow; the face changes first.
    EXPECT_EQ(TickAt(At(10, 1, 0, 5)), 60000);
    // A later alarm does not shorten the sleep.
    Add(EncodeTime(10, 5, 0, 0));
    EXPECT_EQ(TickAt(At(10, 1, 1, 5)), 59000);
    // One the check has not seen yet can fall due in the next second.
    TDueCheck check;
    check.SetLastLook(1000);
    EXPECT_EQ(check.NextMoment(Alarms.Alarms()), 1001);
}

TEST_F(Wake, AChangeOfTheWallClockTicksAtOnce)
{
    Mask("hh:nn");
    ChangeOptions(*Form, [&](TClockOptions& o) { o.SmartDraw = true; });
    TAlarm* alarm = Add(EncodeTime(15, 30, 0, 0));
    EXPECT_EQ(TickAt(At(10, 0, 30, 700)), 29305);
    EXPECT_EQ(Form->FLastText, "10:00");

    // Set forward to 15:30:00.200 while the tick sleeps.
    Clock.Set(At(15, 30, 0, 200));
    auto* watch = Form->findChild<TWallClockWatch*>();
    ASSERT_NE(watch, nullptr);
    emit watch->Changed();
    EXPECT_EQ(Form->FLastText, "15:30");
    EXPECT_NE(alarm->Dialog, nullptr);
    EXPECT_EQ(Form->Timer1->interval(), 59805);
}

TEST_F(Wake, ChangedSettingsOrAlarmsTickWithinASecond)
{
    Mask("hh:nn");
    EXPECT_EQ(TickAt(At(10, 0, 30, 700)), 29305);
    Form->SettingsEdited();
    EXPECT_LE(Form->Timer1->remainingTime(), 1005);
    EXPECT_TRUE(Form->Timer1->isActive());

    EXPECT_EQ(TickAt(At(10, 0, 31, 5)), 29000);
    Alarms.AlarmChanged();
    EXPECT_LE(Form->Timer1->remainingTime(), 1005);

    // A stopped timer stays stopped.
    Form->Timer1->stop();
    Form->SettingsEdited();
    EXPECT_FALSE(Form->Timer1->isActive());
}

TEST(WallClockWatchTest, TellsOnLinuxAndNotWhenItsMomentPassesAwake)
{
#ifdef __linux__
    EXPECT_TRUE(TWallClockWatch::Tells());
#endif
    TWallClockWatch watch;
    int changed = 0;
    QObject::connect(&watch, &TWallClockWatch::Changed, [&] { ++changed; });
    watch.Expect(0);
    // Past the moment and its slack: nothing slept, nothing changed.
    QTest::qWait(600);
    EXPECT_EQ(changed, 0);
}
