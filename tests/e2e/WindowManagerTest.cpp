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
constexpr QPoint Drag(60, 40);
// The window manager moves the window from where the pointer is when the
// move starts, a step after the press.
constexpr int DragTolerance = 8;
constexpr int Repeats = 5;

void Pointer(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

class WindowManagerTest : public testing::TestWithParam<TWindowManager> {
protected:
    TServer Server;
    std::optional<TSettingsFolder> Folder;
    std::unique_ptr<WindowManager> Manager;

    bool Managed() const { return GetParam() != TWindowManager::None; }

    void StoreNormPos(const QString& value)
    {
        WriteRaw(Folder->File(), "[Options]\nNormPos=\"" + value.toLatin1() + "\"\n");
    }

    QString StoredNormPos() { return Folder->Disk()->value(QStringLiteral("NormPos")).toString(); }

    // Starts the clock, with the window manager as the test asks for the
    // first start, and waits until the clock shows, under the window
    // manager when there is one.
    std::unique_ptr<TClock> Start(bool first)
    {
        const TWindowManager start = first ? GetParam() : TWindowManager::None;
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
        auto clock = std::make_unique<TClock>(Server, Folder->Path());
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

    // Drags the clock by a glyph as a user would: press, ten moves, and the
    // release once the clock has followed the pointer (on a loaded machine
    // the window manager can take a while to start the move).
    void DragClock(xcb_window_t window)
    {
        const QPoint before = Server.Place(window);
        const QPoint glyph = Server.Glyph(window);
        Pointer({"mousemove", QString::number(glyph.x()), QString::number(glyph.y()), "mousedown", "1"});
        QThread::msleep(100);
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = glyph + Drag * step / 10;
            Pointer({"mousemove", QString::number(at.x()), QString::number(at.y())});
            QThread::msleep(30);
        }
        // A window manager that takes the move over after the last motion
        // waits for the next one; a hand on the mouse is never quite still.
        const QPoint end = glyph + Drag;
        for (int wait = 0; wait < 10 && !WaitFor([&] { return Server.Place(window) != before; }, 200); ++wait) {
            Pointer({"mousemove", QString::number(end.x() + 1), QString::number(end.y())});
            Pointer({"mousemove", QString::number(end.x()), QString::number(end.y())});
        }
        Pointer({"mouseup", "1"});
    }

    // Starts the clock, checks it shows at `place`, drags it and closes it:
    // the place stored is the one the server had after the drag.
    void ExpectShownDraggedAndStored(bool first, QPoint place)
    {
        auto clock = Start(first);
        const xcb_window_t window = clock->Window();
        ASSERT_NE(window, XCB_WINDOW_NONE);
        EXPECT_EQ(Server.Place(window), place);
        ExpectDragMoves(window);
        const QRect dragged = Server.OuterGeometry(window);
        EXPECT_EQ(clock->Close(), 0);
        EXPECT_EQ(StoredNormPos(), NormPos(dragged));
    }

    // Drags the clock and checks it moved with the pointer and no further.
    void ExpectDragMoves(xcb_window_t window)
    {
        const QPoint before = Server.Place(window);
        DragClock(window);
        QPoint moved;
        WaitFor([&] {
            moved = Server.Place(window) - before;
            return moved.x() >= Drag.x() - DragTolerance && moved.y() >= Drag.y() - DragTolerance;
        }, 3000);
        // Settled: no further move is on its way.
        QThread::msleep(300);
        moved = Server.Place(window) - before;
        EXPECT_GE(moved.x(), Drag.x() - DragTolerance) << "moved by " << moved.x() << "," << moved.y();
        EXPECT_LE(moved.x(), Drag.x() + DragTolerance) << "moved by " << moved.x() << "," << moved.y();
        EXPECT_GE(moved.y(), Drag.y() - DragTolerance) << "moved by " << moved.x() << "," << moved.y();
        EXPECT_LE(moved.y(), Drag.y() + DragTolerance) << "moved by " << moved.x() << "," << moved.y();
    }
};

} // namespace

// Each scenario runs several times: the faults it guards against are races
// with the window manager.
TEST_P(WindowManagerTest, TheClockShowsWhereItWasMovesWithADragAndStoresWhereItIs)
{
    for (int run = 1; run <= Repeats; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        Folder.emplace();
        Manager.reset();

        // A stored place near the bottom-right corner: dragged from there.
        StoreNormPos(NormPos(QRect(StoredPlace, QSize(121, 31))));
        ASSERT_NO_FATAL_FAILURE(ExpectShownDraggedAndStored(true, StoredPlace));

        // Where it was left is where it starts, and a close keeps it.
        const QString left = StoredNormPos();
        {
            auto clock = Start(false);
            const xcb_window_t window = clock->Window();
            ASSERT_NE(window, XCB_WINDOW_NONE);
            EXPECT_EQ(NormPos(Server.OuterGeometry(window)), left);
            EXPECT_EQ(clock->Close(), 0);
            EXPECT_EQ(StoredNormPos(), left);
        }

        // The design place, with nothing stored.
        QFile::remove(Folder->File());
        ASSERT_NO_FATAL_FAILURE(ExpectShownDraggedAndStored(false, DesignPlace));
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowManagerTest,
                         testing::Values(TWindowManager::None, TWindowManager::TwoSecondsBefore,
                                         TWindowManager::JustBefore, TWindowManager::Together,
                                         TWindowManager::After, TWindowManager::ReplacedWhileRunning),
                         [](const testing::TestParamInfo<TWindowManager>& info) { return Name(info.param); });
