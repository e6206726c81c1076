// The face schedule on a real X server, without the clock form: the faces
// drawn ahead go to the server, which shows them at their moments; the tick
// sleeps until they run out or an alarm is due; a tick that comes early
// takes what the server has shown and drops the rest.
#include "TestFaces.h"
#include "TestFormats.h"
#include "alarm/Alarm.h"
#include "clock/FaceSchedule.h"
#include "e2e/XView.h"
#include "platform/desktop/WindowShape.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Friday, 1 March 2024, 10:00:00.100 UTC, in milliseconds since 1970: the
// schedule's moments are on a clock of the test's own.
constexpr qint64 T0 = 1709287200100;
constexpr qint64 T0Second = T0 / 1000;

class FaceScheduleTest : public testing::Test {
protected:
    FaceScheduleTest()
    {
        Window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        Window.setGeometry(100, 100, 200, 60);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Font.Name = QStringLiteral("Liberation Sans");
        Font.Size = 18;
        Drawer.SetFont(Font);
    }

    xcb_window_t Id() const { return static_cast<xcb_window_t>(Window.winId()); }

    // One tick as the clock has it: the face of the moment, shaped where it
    // changed, the coming ones drawn ahead; the milliseconds it sleeps.
    int Tick(TFaceSchedule& schedule, qint64 now, qint64 alarm = TNextDue::NoMoment)
    {
        schedule.Wake(now);
        const TFace face = Drawer.Face(TextAt(now), Window.size());
        if (face != schedule.Face()) {
            schedule.Show(face, Drawer.Shape(face), now);
            if (!schedule.ShowsByItself())
                FlushWindowSystem();
        }
        schedule.DrawAhead(now, QSize(16384, 16384), TextAt);
        return schedule.Sleep(now, TextAt, alarm);
    }

    // The shapes the server gives the window, each new one once, for
    // `msec` or until it shows `last`.
    std::vector<QRegion> Watch(int msec, const QRegion& last = {}) const
    {
        QElapsedTimer since;
        since.start();
        std::vector<QRegion> seen;
        while (since.elapsed() < msec) {
            const QRegion shape = X.Shape(Id());
            if (seen.empty() || shape != seen.back())
                seen.push_back(shape);
            if (!last.isEmpty() && SameArea(shape, last))
                break;
            QTest::qWait(10);
        }
        return seen;
    }

    // A face every ten seconds, unless a test wants another.
    TFaceDrawer::TTextAt TextAt = [](qint64 at) { return QString::number(at / 10000 % 100); };
    QWidget Window;
    TXView X;
    TFont Font;
    TFaceDrawer Drawer;
};

TEST_F(FaceScheduleTest, TheWindowSystemShowsNoFaceByItselfForAWindowItDoesNotPaintOrAClockOfItsOwn)
{
    const struct {
        const char* Name;
        bool Shown;
        bool SystemBackground;
        bool OwnClock;
    } cases[] = {
        {"before the window shows", false, true, false},
        {"a window the program paints", true, false, false},
        {"a clock that is not the system's", true, true, true},
    };
    for (const auto& c : cases) {
        std::optional<TFixedClock> clock;
        if (c.OwnClock)
            clock.emplace(EncodeDate(2024, 3, 1) + EncodeTime(10, 0, 0, 100));
        TFaceSchedule schedule(Window, Drawer);
        if (c.Shown)
            schedule.WindowShown(c.SystemBackground);
        // The tick wakes when the text next changes, ten seconds on.
        EXPECT_EQ(Tick(schedule, T0), 9905) << c.Name;
        EXPECT_FALSE(schedule.ShowsByItself()) << c.Name;
    }
}

TEST_F(FaceScheduleTest, TheTickSleepsUntilTheFacesHandedOverRunOutOrTheAlarmsSecond)
{
    const struct {
        const char* Name;
        qint64 Alarm;
        int Sleep;
        qint64 LastFace; // the beginning of the last face handed over
    } cases[] = {
        // The faces of the coming minute, up to the second it ends in.
        {"no alarm", TNextDue::NoMoment, 59905, T0Second * 1000 + 50000},
        {"an alarm in 25 s", T0Second + 25, 24905, T0Second * 1000 + 20000},
    };
    for (const auto& c : cases) {
        TFaceSchedule schedule(Window, Drawer);
        schedule.WindowShown(true);
        Drawer.DropAhead();
        EXPECT_EQ(Tick(schedule, T0, c.Alarm), c.Sleep) << c.Name;
        EXPECT_TRUE(schedule.ShowsByItself()) << c.Name;
        // Woken when they ran out: the last face handed over is the
        // window's.
        schedule.Wake(T0 + c.Sleep);
        const TFace last = Drawer.Face(TextAt(c.LastFace), Window.size());
        EXPECT_EQ(schedule.Face(), last) << c.Name;
        EXPECT_TRUE(SameArea(schedule.Shape(), FaceShape(Font, last.Text, Window.size()))) << c.Name;
    }
}

TEST_F(FaceScheduleTest, TheServerShowsTheFacesHandedOverAtTheirMomentsUnlessTheTickComesEarly)
{
    // A face every second.
    TextAt = [](qint64 at) { return QString::number(at / 1000 % 10); };
    TFaceSchedule schedule(Window, Drawer);
    schedule.WindowShown(true);
    const int sleep = Tick(schedule, T0);
    EXPECT_GE(sleep, 1905);
    EXPECT_LE(sleep, 59905);
    const QRegion first = schedule.Shape();
    ASSERT_GE(Drawer.Ahead().size(), 2U);
    // The window's face, through the program's own connection, then each
    // handed over at its moment, 0.9 s and 1.9 s on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SameArea(X.Shape(Id()), first); }, 800));
    const std::vector<QRegion> seen = Watch(5000, Drawer.Ahead()[1].Shape);
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_TRUE(SameArea(seen[0], first));
    EXPECT_TRUE(SameArea(seen[1], Drawer.Ahead()[0].Shape));
    EXPECT_TRUE(SameArea(seen[2], Drawer.Ahead()[1].Shape));

    // Woken 0.3 s on, by a change of the settings, say: the server shows
    // none of the faces still to come, and the next face is drawn anew.
    Tick(schedule, T0 + 2000);
    schedule.Wake(T0 + 2300);
    EXPECT_EQ(schedule.Face(), TFace());
    EXPECT_TRUE(SameArea(schedule.Shape(), X.Shape(Id())));
    EXPECT_EQ(Drawer.AheadUntil(), (T0Second + 3) * 1000);
    const std::vector<QRegion> after = Watch(2500);
    ASSERT_EQ(after.size(), 1U);
    EXPECT_TRUE(SameArea(after[0], schedule.Shape()));
}

} // namespace
