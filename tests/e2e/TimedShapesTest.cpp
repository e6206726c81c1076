// Shapes that the X server gives a window at moments to come, on a real
// server: each at its moment, in order, and none of those dropped; and what
// becomes of them when the server stops answering their connection or takes
// no new one.
#include "e2e/XProxy.h"
#include "e2e/XView.h"
#include "platform/desktop/TimedShapes.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A comb of `teeth` bars, one pixel high each, moved `shift` to the right:
// a shape of as many rectangles as the glyphs of a face have.
QRegion Comb(int teeth, int shift)
{
    QRegion comb;
    for (int i = 0; i < teeth; ++i)
        comb += QRect(shift + (i % 5) * 30, i / 5, 20, 1);
    return comb;
}

class TimedShapesTest : public testing::Test {
protected:
    TimedShapesTest()
    {
        Window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        Window.setGeometry(100, 100, 200, 60);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    xcb_window_t Id() const { return static_cast<xcb_window_t>(Window.winId()); }

    // Reads the window's shape from the server for `msec`: each new one it
    // takes, and when (from the start of the reading).
    struct TSeen {
        QRegion Shape;
        qint64 At;
    };
    std::vector<TSeen> Watch(const QElapsedTimer& since, int msec) const
    {
        std::vector<TSeen> seen;
        while (since.elapsed() < msec) {
            const QRegion shape = X.Shape(Id());
            if (seen.empty() || shape != seen.back().Shape)
                seen.push_back({shape, since.elapsed()});
            QTest::qWait(10);
        }
        return seen;
    }

    // What the server showed ends in `last`, after the shape before it
    // at most, which another connection of the program may still have had
    // on its way.
    static void ExpectOnly(const std::vector<TSeen>& seen, const QRegion& last)
    {
        ASSERT_FALSE(seen.empty());
        EXPECT_LE(seen.size(), 2U);
        EXPECT_EQ(seen.back().Shape, last);
    }

    QWidget Window;
    TXView X;
};

TEST_F(TimedShapesTest, EachShapeComesAtItsMomentAfterTheOnesBefore)
{
    TTimedShapes shapes(Window);
    ASSERT_TRUE(shapes.Works());
    // The moments are on a clock of the test's own: 0 is now.
    shapes.Set(Comb(40, 0), 0);
    EXPECT_EQ(X.Shape(Id()), Comb(40, 0));
    QElapsedTimer since;
    since.start();
    EXPECT_EQ(shapes.Add({{700, Comb(40, 3)}, {1400, Comb(40, 6)}, {2100, Comb(45, 0)}}, 0), 3U);
    EXPECT_TRUE(shapes.Pending(2099));
    EXPECT_FALSE(shapes.Pending(2100));

    const std::vector<TSeen> seen = Watch(since, 3000);
    ASSERT_EQ(seen.size(), 4U);
    const QRegion expected[] = {Comb(40, 0), Comb(40, 3), Comb(40, 6), Comb(45, 0)};
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].Shape, expected[i]) << i;
    // Never before its moment; the server's clock counts whole milliseconds.
    EXPECT_GE(seen[1].At, 700 - 2);
    EXPECT_GE(seen[2].At, 1400 - 2);
    EXPECT_GE(seen[3].At, 2100 - 2);
}

TEST_F(TimedShapesTest, ShapesDroppedOrSetAnewAreNeverShown)
{
    TTimedShapes shapes(Window);
    ASSERT_TRUE(shapes.Works());
    shapes.Set(Comb(40, 0), 0);
    QElapsedTimer since;
    since.start();
    ASSERT_EQ(shapes.Add({{400, Comb(40, 3)}, {800, Comb(40, 6)}}, 0), 2U);

    // Dropped before the first one's moment, then the window is shaped at
    // once: not one of them comes after.
    shapes.Cancel(100);
    EXPECT_FALSE(shapes.Pending(100));
    shapes.Set(Comb(30, 0), 100);
    ExpectOnly(Watch(since, 1500), Comb(30, 0));

    // A shape set while others are to come drops them too.
    since.restart();
    ASSERT_EQ(shapes.Add({{400, Comb(40, 3)}, {800, Comb(40, 6)}}, 0), 2U);
    shapes.Set(Comb(35, 0), 100);
    ExpectOnly(Watch(since, 1500), Comb(35, 0));
}

TEST_F(TimedShapesTest, ARunTakesWhatTheServerReadsWholeAndMomentsToComeOnly)
{
    TTimedShapes shapes(Window);
    ASSERT_TRUE(shapes.Works());
    // A moment already past ends the run there.
    EXPECT_EQ(shapes.Add({{0, Comb(40, 3)}, {500, Comb(40, 6)}}, 0), 0U);
    EXPECT_EQ(shapes.Add({{500, Comb(40, 3)}, {400, Comb(40, 6)}}, 450), 1U);
    shapes.Cancel(450);

    // Sixty shapes of 200 rectangles are far more than a read of the
    // server takes: the run stops before them, and those taken all come.
    std::vector<TTimedShapes::TTimedShape> run;
    for (int i = 1; i <= 60; ++i)
        run.push_back({i * 100, Comb(200, i % 7)});
    QElapsedTimer since;
    since.start();
    const std::size_t taken = shapes.Add(run, 0);
    ASSERT_GT(taken, 1U);
    EXPECT_LT(taken, 10U);
    const std::vector<TSeen> seen = Watch(since, static_cast<int>(taken) * 100 + 1000);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().Shape, run[taken - 1].Region);
    EXPECT_FALSE(shapes.Pending(static_cast<qint64>(taken) * 100));
}

// The shapes' own connection goes through a proxy, which holds it back as a
// server that stopped answering it would, or refuses the next.
TEST_F(TimedShapesTest, AConnectionTheServerHoldsBackIsGivenUpForANewOne)
{
    TXProxy proxy;
    TTimedShapes shapes(Window);
    ASSERT_TRUE(shapes.Works());
    shapes.Set(Comb(40, 0), 0);
    QElapsedTimer since;
    since.start();
    ASSERT_EQ(shapes.Add({{300, Comb(40, 3)}}, 0), 1U);
    const std::vector<TSeen> first = Watch(since, 600);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().Shape, Comb(40, 3));

    // The next run's look at the server's clock gives up after a quarter of
    // a second, and takes a connection anew: at once, as soon as the server
    // has dropped the old one, not after looking for that a thousand times.
    proxy.HoldBack();
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(shapes.Add({{1000, Comb(40, 6)}}, 500), 0U);
    EXPECT_GE(took.elapsed(), 250);
    EXPECT_LT(took.elapsed(), 750);
    EXPECT_TRUE(shapes.Works());
    EXPECT_FALSE(shapes.Pending(500));

    // The window takes its shapes through that one, at once and at their
    // moments.
    since.restart();
    shapes.Set(Comb(30, 0), 500);
    ASSERT_EQ(shapes.Add({{900, Comb(35, 0)}}, 500), 1U);
    const std::vector<TSeen> seen = Watch(since, 1000);
    ASSERT_GE(seen.size(), 2U);
    EXPECT_EQ(seen[seen.size() - 2].Shape, Comb(30, 0));
    EXPECT_EQ(seen.back().Shape, Comb(35, 0));
    EXPECT_GE(seen.back().At, 400 - 2);
}

TEST_F(TimedShapesTest, WhereNoNewConnectionIsTakenTheProgramShapesTheWindowItself)
{
    TXProxy proxy;
    TTimedShapes shapes(Window);
    ASSERT_TRUE(shapes.Works());
    shapes.Set(Comb(40, 0), 0);
    QElapsedTimer since;
    since.start();
    ASSERT_EQ(shapes.Add({{400, Comb(40, 3)}, {800, Comb(40, 6)}}, 0), 2U);

    // Dropping the shapes to come takes a new connection, which the server
    // refuses: the window is shaped through the program's own, and none of
    // those dropped comes.
    proxy.Refuse();
    shapes.Set(Comb(30, 0), 100);
    EXPECT_FALSE(shapes.Works());
    EXPECT_FALSE(shapes.Pending(100));
    ExpectOnly(Watch(since, 1500), Comb(30, 0));

    // So it stays: no run is taken, and each shape is the window's at once.
    EXPECT_EQ(shapes.Add({{1600, Comb(40, 3)}}, 1500), 0U);
    EXPECT_FALSE(shapes.Pending(1500));
    shapes.Set(Comb(35, 0), 1500);
    EXPECT_EQ(X.Shape(Id()), Comb(35, 0));
}

} // namespace
