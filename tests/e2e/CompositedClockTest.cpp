// The clock under an X compositor, read back from the server: a translucent
// window that shows only its glyphs (no shadow, no box), cut for the clicks
// by its input shape, whose coming faces the server draws, and that follows
// a compositor starting and stopping while it runs.
#include "TestFaces.h"
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <memory>
#include <optional>

namespace {

constexpr QRgb Red = 0xff0000;
constexpr QRgb Below = 0x2040c0;
// Around the window: where a shadow would fall.
constexpr int Margin = 16;

xcb_window_t CompositorOwner(const TXView& x)
{
    const auto owner = Reply(xcb_get_selection_owner_reply(
        x.Connection(), xcb_get_selection_owner(x.Connection(), x.Atom("_NET_WM_CM_S0")), nullptr));
    return owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// picom drawing through the X server's own rendering, while the object lives.
class TPicom {
public:
    explicit TPicom(const TXView& x) : FX(x)
    {
        FProcess.setStandardErrorFile(QProcess::nullDevice());
        FProcess.start(QStringLiteral("picom"), {QStringLiteral("--backend"), QStringLiteral("xrender")});
        EXPECT_TRUE(WaitFor([&] { return CompositorOwner(FX) != XCB_WINDOW_NONE; })) << "picom did not start";
    }
    ~TPicom() { Stop(); }
    TPicom(const TPicom&) = delete;
    TPicom& operator=(const TPicom&) = delete;

    void Stop()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.terminate();
        FProcess.waitForFinished(10000);
        EXPECT_TRUE(WaitFor([&] { return CompositorOwner(FX) == XCB_WINDOW_NONE; })) << "picom did not stop";
    }

private:
    const TXView& FX;
    QProcess FProcess;
};

// How often a process has given up the processor for the time being, for
// a wait among them.
int Waits(quint32 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toInt();
    return -1;
}

uint8_t Depth(const TXView& x, xcb_window_t window)
{
    const auto geometry = Reply(xcb_get_geometry_reply(x.Connection(), xcb_get_geometry(x.Connection(), window), nullptr));
    return geometry ? geometry->depth : 0;
}

class CompositedClockTest : public testing::Test {
protected:
    TXView X;
    TSettingsFolder Folder;
    // A window of one colour under the clock, whose clicks are counted.
    QWidget Under;
    int UnderPresses = 0;

    struct TPressCounter : QObject {
        int* Count;
        explicit TPressCounter(int* count) : Count(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            *Count += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } Counter{&UnderPresses};

    CompositedClockTest()
    {
        WriteRaw(Folder.File(), "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=255\n"
                                "NormPos=\"400,300,521,331\"\n");
        Under.setWindowFlag(Qt::FramelessWindowHint);
        Under.setGeometry(340, 260, 260, 120);
        Under.setStyleSheet(QStringLiteral("background: #2040c0"));
        Under.installEventFilter(&Counter);
    }

    std::unique_ptr<TProgram> Start()
    {
        Under.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Under));
        TStartup startup;
        FakeWallClock(startup.Environment, Folder.Path() + QStringLiteral("/stamp"));
        WriteRaw(Folder.Path() + QStringLiteral("/stamp"), "@2027-01-01 12:00:00");
        auto clock = std::make_unique<TProgram>(Folder.Path(), startup);
        EXPECT_NE(clock->Window(), XCB_WINDOW_NONE);
        return clock;
    }

    // The clock's window now: made anew when a compositor comes or goes.
    xcb_window_t Window(const TProgram& clock) const
    {
        const std::vector<xcb_window_t> windows = clock.Windows("dovrin");
        return windows.empty() ? xcb_window_t(XCB_WINDOW_NONE) : windows.front();
    }

    // Only the glyphs show, in the clock's colour, exactly where clicks
    // reach the clock; around them the window below, untouched.
    void ExpectOnlyGlyphs(xcb_window_t window, xcb_shape_kind_t glyphs)
    {
        const QRect geometry = X.Geometry(window);
        // The face changes each second, and the compositor shows a change a
        // moment after the shape has it, on a loaded machine some while
        // after: a reading taken across one is taken again, for 5 s at most.
        QRegion shape;
        QImage screen;
        for (int tries = 0; tries < 50; ++tries) {
            shape = X.Shape(window, glyphs).translated(Margin, Margin);
            screen = X.Screen(geometry.adjusted(-Margin, -Margin, Margin, Margin));
            if (SameArea(Showing(screen, Red), shape))
                break;
            QThread::msleep(100);
        }
        ASSERT_FALSE(shape.isEmpty());
        EXPECT_TRUE(SameArea(Showing(screen, Red), shape));
        EXPECT_TRUE(SameArea(Showing(screen, Red) + Showing(screen, Below), QRegion(screen.rect())))
            << "pixels of neither colour: a shadow or a box";
    }

    void ExpectClicksBetweenGlyphsGoBelow(xcb_window_t window)
    {
        const QRegion input = X.Shape(window, XCB_SHAPE_SK_INPUT);
        const QRect box = input.boundingRect();
        const int y = box.center().y();
        std::optional<QPoint> gap;
        for (int x = box.left() + 1; x < box.right() && !gap; ++x)
            if (!input.contains(QPoint(x - 1, y)) && !input.contains(QPoint(x, y)) && !input.contains(QPoint(x + 1, y)))
                gap = X.Geometry(window).topLeft() + QPoint(x, y);
        ASSERT_TRUE(gap) << "no gap in the face";
        const int before = UnderPresses;
        QProcess::execute(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(gap->x()), QString::number(gap->y()), QStringLiteral("click"),
                QStringLiteral("1")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return UnderPresses == before + 1; }, 5000));
    }

    // Translucent, its bounding shape the whole window, and the faces of
    // several seconds, drawn by the server, show only their glyphs.
    void ExpectComposited(const TProgram& clock)
    {
        ASSERT_TRUE(WaitFor([&] { return Depth(X, Window(clock)) == 32; })) << "the window is not translucent";
        const xcb_window_t window = Window(clock);
        ASSERT_TRUE(WaitFor([&] { return X.Viewable(window); }));
        EXPECT_TRUE(SameArea(X.Shape(window), QRegion(QRect(QPoint(), X.Geometry(window).size()))));
        QRegion seen;
        // Once the faces are handed over the clock sleeps: the server draws
        // them at their moments.
        QTest::qWait(1500);
        const int waits = Waits(clock.Pid());
        for (int second = 0; second < 3; ++second) {
            QTest::qWait(1000);
            const QRegion input = X.Shape(window, XCB_SHAPE_SK_INPUT);
            EXPECT_FALSE(SameArea(input, seen)) << "the face did not change";
            seen = input;
            // The compositor shows a change a frame later.
            QTest::qWait(150);
            ASSERT_NO_FATAL_FAILURE(ExpectOnlyGlyphs(window, XCB_SHAPE_SK_INPUT));
        }
        EXPECT_LE(Waits(clock.Pid()) - waits, 2) << "the clock woke for the faces";
        ExpectClicksBetweenGlyphsGoBelow(window);
    }

    // Shaped to its glyphs, as without any compositor.
    void ExpectShaped(const TProgram& clock)
    {
        ASSERT_TRUE(WaitFor([&] { return Depth(X, Window(clock)) == 24; })) << "the window is still translucent";
        const xcb_window_t window = Window(clock);
        ASSERT_TRUE(WaitFor([&] { return X.Viewable(window); }));
        QTest::qWait(1200);
        EXPECT_FALSE(SameArea(X.Shape(window), QRegion(QRect(QPoint(), X.Geometry(window).size()))));
        ASSERT_NO_FATAL_FAILURE(ExpectOnlyGlyphs(window, XCB_SHAPE_SK_BOUNDING));
    }
};

} // namespace

TEST_F(CompositedClockTest, UnderPicomOnlyTheGlyphsShowAndAStartOrStopIsFollowed)
{
    if (!FakeTimeInstalled())
        GTEST_SKIP() << "libfaketime is missing";
    WindowManager manager;
    std::optional<TPicom> picom(std::in_place, X);
    auto clock = Start();
    ASSERT_NO_FATAL_FAILURE(ExpectComposited(*clock));

    picom.reset();
    ASSERT_NO_FATAL_FAILURE(ExpectShaped(*clock));

    picom.emplace(X);
    ASSERT_NO_FATAL_FAILURE(ExpectComposited(*clock));
    // Its window now is not the one it first showed.
    X.AskToClose(Window(*clock));
    EXPECT_TRUE(clock->WaitForEnd());
    EXPECT_EQ(clock->ExitCode(), 0);
}

TEST_F(CompositedClockTest, UnderMutterOnlyTheGlyphsShow)
{
    if (!FakeTimeInstalled())
        GTEST_SKIP() << "libfaketime is missing";
    WindowManager manager(WindowManager::Ready, WindowManager::Mutter);
    ASSERT_TRUE(WaitFor([&] { return CompositorOwner(X) != XCB_WINDOW_NONE; })) << "mutter does not composite";
    auto clock = Start();
    ASSERT_NO_FATAL_FAILURE(ExpectComposited(*clock));
    EXPECT_EQ(clock->Close(), 0);
}
