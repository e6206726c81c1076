// The program itself under a window manager, whenever that starts: where
// the clock shows, how a drag moves it, and what it stores at close, all
// read back from the X server.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <ostream>

namespace {

// The window manager's start against the clock's.
enum class TWindowManager { None, TwoSecondsBefore, JustBefore, Together, After, ReplacedWhileRunning };

const char* Name(TWindowManager start)
{
    switch (start) {
    case TWindowManager::None: return "None";
    case TWindowManager::TwoSecondsBefore: return "TwoSecondsBefore";
    case TWindowManager::JustBefore: return "JustBefore";
    case TWindowManager::Together: return "Together";
    case TWindowManager::After: return "After";
    case TWindowManager::ReplacedWhileRunning: return "ReplacedWhileRunning";
    }
    return "";
}

void PrintTo(TWindowManager start, std::ostream* out)
{
    *out << Name(start);
}

constexpr QPoint DesignPlace(309, 248);
// Near the bottom-right corner of the 1280 x 1024 screen: a clock that
// jumped by its own place would leave the screen.
constexpr QPoint StoredPlace(1100, 960);
// Drags that keep the clock on the screen: a window manager holds a window
// back at the screen's edges.
constexpr QPoint Drag(60, 40);
// Each scenario runs several times, side by side: the faults it guards
// against are races with the window manager.
constexpr int Repeats = 5;

void Pointer(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

// The window manager's start, and which of the runs of that start.
using TRun = std::tuple<TWindowManager, int>;

class WindowManagerTest : public testing::TestWithParam<TRun> {
protected:
    TXView Server;
    std::optional<TSettingsFolder> Folder{std::in_place};
    std::unique_ptr<WindowManager> Manager;

    TWindowManager FirstStart() const { return std::get<0>(GetParam()); }
    bool Managed() const { return FirstStart() != TWindowManager::None; }

    void StoreNormPos(const QString& value)
    {
        WriteRaw(Folder->File(), "[Options]\nNormPos=\"" + value.toLatin1() + "\"\n");
    }

    QString StoredNormPos() { return Folder->Disk()->value(QStringLiteral("NormPos")).toString(); }

    // Starts the clock, with the window manager as the test asks for the
    // first start, and waits until the clock shows, under the window
    // manager when there is one.
    std::unique_ptr<TProgram> Start(bool first)
    {
        const TWindowManager start = first ? FirstStart() : TWindowManager::None;
        switch (start) {
        case TWindowManager::TwoSecondsBefore:
            Manager = std::make_unique<WindowManager>(WindowManager::Starting);
            QThread::msleep(2000);
            break;
        case TWindowManager::JustBefore:
            Manager = std::make_unique<WindowManager>(WindowManager::Starting);
            QThread::msleep(200);
            break;
        case TWindowManager::Together:
            Manager = std::make_unique<WindowManager>(WindowManager::Starting);
            break;
        case TWindowManager::ReplacedWhileRunning:
            Manager = std::make_unique<WindowManager>();
            break;
        case TWindowManager::None:
        case TWindowManager::After:
            break;
        }
        auto clock = std::make_unique<TProgram>(Folder->Path());
        const xcb_window_t window = clock->Window();
        EXPECT_NE(window, XCB_WINDOW_NONE) << "the clock's window was not created";
        if (!window)
            return clock;
        if (start == TWindowManager::After || start == TWindowManager::ReplacedWhileRunning) {
            EXPECT_TRUE(WaitFor([&] { return Server.Viewable(window); }));
            const xcb_window_t before = Server.TopLevel(window);
            Manager = std::make_unique<WindowManager>(
                start == TWindowManager::After ? WindowManager::Ready : WindowManager::Replacing);
            EXPECT_TRUE(WaitFor([&] { return Server.TopLevel(window) != before && Server.TopLevel(window) != window; }))
                << "the new window manager did not take the clock";
        }
        EXPECT_TRUE(WaitFor([&] { return Server.Viewable(window); })) << "the clock never showed";
        if (Managed()) {
            EXPECT_TRUE(WaitFor([&] { return Server.TopLevel(window) != window; })) << "the clock was never managed";
        }
        // Settled: the window manager has placed the frame and the first
        // tick has drawn the face.
        QThread::msleep(1200);
        return clock;
    }

    // A point on the screen inside the largest rectangle of the left half
    // of the window's shape, where the hours are: the glyphs of the seconds
    // may change under the pointer before it presses.
    QPoint Glyph(xcb_window_t window) const
    {
        const QRegion shape = Server.Shape(window);
        const int half = shape.boundingRect().center().x();
        QRect largest;
        for (const QRect& rect : shape)
            if (rect.right() < half && rect.width() * rect.height() > largest.width() * largest.height())
                largest = rect;
        return Server.Place(window) + largest.center();
    }

    // Drags the clock by a glyph as a user would: press, ten moves, and the
    // release once the clock has followed the pointer all the way (on a loaded machine
    // the window manager can take a while to start the move).
    void DragClock(xcb_window_t window, QPoint by)
    {
        const QPoint before = Server.Place(window);
        const QPoint glyph = Glyph(window);
        Pointer({"mousemove", QString::number(glyph.x()), QString::number(glyph.y()), "mousedown", "1"});
        QThread::msleep(100);
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = glyph + by * step / 10;
            Pointer({"mousemove", QString::number(at.x()), QString::number(at.y())});
            QThread::msleep(30);
        }
        // A window manager that takes the move over after the last motion
        // waits for the next one; a hand on the mouse is never quite still.
        const QPoint end = glyph + by;
        for (int wait = 0; wait < 10 && !WaitFor([&] { return Server.Place(window) - before == by; }, 200); ++wait) {
            Pointer({"mousemove", QString::number(end.x() + 1), QString::number(end.y())});
            Pointer({"mousemove", QString::number(end.x()), QString::number(end.y())});
        }
        Pointer({"mouseup", "1"});
    }

    // Starts the clock, checks it shows at `place`, drags it and closes it:
    // the place stored is the one the server had after the drag.
    void ExpectShownDraggedAndStored(bool first, QPoint place, QPoint by)
    {
        auto clock = Start(first);
        const xcb_window_t window = clock->Window();
        ASSERT_NE(window, XCB_WINDOW_NONE);
        EXPECT_EQ(Server.Place(window), place);
        ExpectDragMoves(window, by);
        const QRect dragged = Server.Frame(window);
        EXPECT_EQ(clock->Close(), 0);
        EXPECT_EQ(StoredNormPos(), NormPos(dragged));
    }

    // Drags the clock and checks it moved with the pointer, to the pixel:
    // the glyph taken stays under the pointer.
    void ExpectDragMoves(xcb_window_t window, QPoint by)
    {
        const QPoint before = Server.Place(window);
        DragClock(window, by);
        WaitFor([&] { return Server.Place(window) - before == by; }, 3000);
        // Settled: no further move is on its way.
        QThread::msleep(300);
        const QPoint moved = Server.Place(window) - before;
        EXPECT_EQ(moved, by) << "moved by " << moved.x() << "," << moved.y();
    }
};

} // namespace

TEST_P(WindowManagerTest, TheClockShowsWhereItWasMovesWithADragAndStoresWhereItIs)
{
    // A stored place near the bottom-right corner: dragged from there, up
    // and to the left.
    StoreNormPos(NormPos(QRect(StoredPlace, QSize(121, 31))));
    ASSERT_NO_FATAL_FAILURE(ExpectShownDraggedAndStored(true, StoredPlace, -Drag));

    // Where it was left is where it starts, and a close keeps it.
    const QString left = StoredNormPos();
    {
        auto clock = Start(false);
        const xcb_window_t window = clock->Window();
        ASSERT_NE(window, XCB_WINDOW_NONE);
        EXPECT_EQ(NormPos(Server.Frame(window)), left);
        EXPECT_EQ(clock->Close(), 0);
        EXPECT_EQ(StoredNormPos(), left);
    }

    // The design place, with nothing stored.
    QFile::remove(Folder->File());
    ASSERT_NO_FATAL_FAILURE(ExpectShownDraggedAndStored(false, DesignPlace, Drag));
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowManagerTest,
                         testing::Combine(testing::Values(TWindowManager::None, TWindowManager::TwoSecondsBefore,
                                              TWindowManager::JustBefore, TWindowManager::Together,
                                              TWindowManager::After, TWindowManager::ReplacedWhileRunning),
                                          testing::Range(1, Repeats + 1)),
                         [](const testing::TestParamInfo<TRun>& info) {
                             return std::string(Name(std::get<0>(info.param))) + "_"
                                 + std::to_string(std::get<1>(info.param));
                         });
