// The face schedule without the clock form and without a window system that
// shows faces by itself: when the tick wakes, and the faces it shows and
// draws ahead. tests/e2e/FaceScheduleTest.cpp hands the faces to an X server.
#include "TestFaces.h"
#include "alarm/Alarm.h"
#include "clock/FaceSchedule.h"
#include "platform/desktop/WallClock.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Friday, 1 March 2024, 10:00:00 UTC, in milliseconds since 1970.
constexpr qint64 Ten = 1709287200000;
// Alarm moments are given in whole seconds, while the clock's own times are in milliseconds. Ten
// falls on a whole minute, so a text that changes by the minute next changes at Ten + 60000.
constexpr qint64 TenSecond = Ten / 1000;

TFont ClockFont()
{
    TFont font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = 18;
    return font;
}

// No test here calls show() on the window. It gives the schedule something to work on, and its 200
// x 60 size is the one the faces are drawn for.
class FaceSchedule : public testing::Test {
protected:
    FaceSchedule()
    {
        Window.resize(200, 60);
        Drawer.SetFont(ClockFont());
    }

    TQuietAboutMasks Quiet;
    QWidget Window;
    TFaceDrawer Drawer;
    // Declared last because it is built from the window and the drawer, and members are
    // constructed in the order of their declaration.
    TFaceSchedule Schedule{Window, Drawer};
};

} // namespace

// The wait is what is left of the current second plus 5 ms, so a tick lands just past the boundary
// and not just before it: 500 ms into a second leaves 500 + 5 = 505.
TEST(MSecToNextTickTest, EachTickLandsJustAfterTheNextSecond)
{
    const TDateTime second = EncodeTime(10, 0, 0, 0);
    EXPECT_EQ(MSecToNextTick(second), 1005);
    EXPECT_EQ(MSecToNextTick(second + EncodeTime(0, 0, 0, 5)), 1000);
    EXPECT_EQ(MSecToNextTick(second + EncodeTime(0, 0, 0, 500)), 505);
    EXPECT_EQ(MSecToNextTick(second + EncodeTime(0, 0, 0, 999)), 6);
}

// The count starts from the beginning of the second the instant lies in: 30700 belongs to second
// 30, and the text next changes at second 60, hence 30. The second argument caps the search and is
// also the answer when no change comes sooner.
TEST(SecondsToTextChangeTest, CountsToTheFirstSecondWithAnotherText)
{
    const auto minutes = [](qint64 at) { return QString::number(at / 60000); };
    EXPECT_EQ(SecondsToTextChange(30700, 60, minutes), 30);
    EXPECT_EQ(SecondsToTextChange(59999, 60, minutes), 1);
    EXPECT_EQ(SecondsToTextChange(0, 60, minutes), 60);
    EXPECT_EQ(SecondsToTextChange(0, 10, minutes), 10);
    const auto seconds = [](qint64 at) { return QString::number(at / 1000); };
    // -60300 lies in the second that starts at -61000, whose text is "1"; the next one starts at
    // -60000 and reads "0". Rounding towards zero would start at -60000 and miss the change.
    EXPECT_EQ(SecondsToTextChange(30700, 60, seconds), 1);
    // Before 1970 the second an instant lies in starts earlier.
    EXPECT_EQ(SecondsToTextChange(-60300, 60, [](qint64 at) { return QString::number(at < -60000); }), 1);
}

TEST_F(FaceSchedule, TheTickSleepsUntilTheTextChangesOrTheAlarmsSecondAMinuteAtMost)
{
    if (!TWallClockWatch::Tells())
        GTEST_SKIP() << "without word of a changed wall clock the tick wakes every second";
    const TFaceDrawer::TTextAt minutes = [](qint64 at) { return QString::number(at / 60000); };
    const TFaceDrawer::TTextAt seconds = [](qint64 at) { return QString::number(at / 1000); };
    const TFaceDrawer::TTextAt constant = [](qint64) { return QStringLiteral("12:00"); };
    // Sleep has to catch this exception itself and fall back to waking at the next second.
    const TFaceDrawer::TTextAt failing = [](qint64) -> QString { throw std::runtime_error("no text"); };
    const struct {
        const char* Name;
        qint64 Now;
        // A reference, so the functions named above must outlive the table.
        const TFaceDrawer::TTextAt& TextAt;
        qint64 Alarm;
        // Whole seconds to wait, less the milliseconds already gone, plus the 5 ms margin. An
        // alarm 45 s past Ten seen from 30.7 s gives 15000 - 700 + 5 = 14305. The wait is at least
        // to the next second, even for an alarm already past, and at most 60 seconds.
        int Sleep;
    } cases[] = {
        {"to the next minute", Ten + 30700, minutes, TNextDue::NoMoment, 29305},
        {"the minute ends in this second", Ten + 59990, minutes, TNextDue::NoMoment, 15},
        {"a whole minute", Ten, minutes, TNextDue::NoMoment, 60005},
        {"every second", Ten + 30700, seconds, TNextDue::NoMoment, 305},
        {"a text that never changes", Ten + 30700, constant, TNextDue::NoMoment, 59305},
        {"an alarm before the change", Ten + 30700, minutes, TenSecond + 45, 14305},
        {"an alarm after the change", Ten + 30700, minutes, TenSecond + 75, 29305},
        {"an alarm in this second", Ten + 30700, minutes, TenSecond + 30, 305},
        {"an alarm in a second gone by", Ten + 30700, minutes, TenSecond, 305},
        {"an alarm beyond the minute", Ten + 30700, constant, TenSecond + 150, 59305},
        // The tick shows the error; the timer still runs.
        {"a text that fails", Ten + 30700, failing, TNextDue::NoMoment, 305},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Schedule.Sleep(c.Now, c.TextAt, c.Alarm), c.Sleep) << c.Name;
    EXPECT_FALSE(Schedule.ShowsByItself());
}

TEST_F(FaceSchedule, WhereTheWindowSystemShowsNothingByItselfEachFaceIsShownAtItsTick)
{
    EXPECT_EQ(Schedule.Face(), TFace());
    EXPECT_TRUE(Schedule.Shape().isEmpty());
    const TFace face = Drawer.Face(QStringLiteral("10:00"), Window.size());
    const QRegion shape = Drawer.Shape(face);
    // An empty shape would equal the schedule's initial one, and the comparison after Show would
    // prove nothing.
    ASSERT_FALSE(shape.isEmpty());
    Schedule.Show(face, shape, Ten);
    EXPECT_EQ(Schedule.Face(), face);
    EXPECT_EQ(Schedule.Shape(), shape);

    // Offscreen the window system shows no face by itself, however the
    // window paints: the tick wakes for each face, which stays until shown.
    Schedule.WindowShown(true);
    const auto minutes = [](qint64 at) { return QStringLiteral("10:%1").arg(at / 60000 % 60, 2, 10, QLatin1Char('0')); };
    Schedule.DrawAhead(Ten, QSize(16384, 16384), minutes);
    Schedule.Sleep(Ten, minutes, TNextDue::NoMoment);
    EXPECT_FALSE(Schedule.ShowsByItself());
    // The moment the sleep of 60005 ms ends, 5 ms into the minute whose text is "10:01". Waking
    // alone leaves "10:00" in place.
    Schedule.Wake(Ten + 60005);
    EXPECT_EQ(Schedule.Face(), face);
    EXPECT_EQ(Schedule.Shape(), shape);
}

TEST_F(FaceSchedule, TheFacesDrawnAheadBeginWhereTheTextLeavesTheFaceShown)
{
    const auto text = [](qint64 at) { return at < Ten + 3000 ? QStringLiteral("A") : QStringLiteral("B"); };
    const TFace shown = Drawer.Face(QStringLiteral("A"), Window.size());
    Schedule.Show(shown, Drawer.Shape(shown), Ten);
    Schedule.DrawAhead(Ten + 200, QSize(16384, 16384), text);
    // Seconds 1 and 2 still read "A", the face already shown, so they add no entry. "B" is entered
    // once, at the second it first appears, however long it stays.
    ASSERT_EQ(Drawer.Ahead().size(), 1U);
    EXPECT_EQ(Drawer.Ahead()[0].Face, Drawer.Face(QStringLiteral("B"), Window.size()));
    EXPECT_EQ(Drawer.Ahead()[0].At, Ten + 3000);
    EXPECT_TRUE(SameArea(Drawer.Ahead()[0].Shape, FaceShape(ClockFont(), QStringLiteral("B"), Window.size())));
    // A minute ahead, the next one already drawn.
    EXPECT_EQ(Drawer.AheadUntil(), Ten + 61000);
}
