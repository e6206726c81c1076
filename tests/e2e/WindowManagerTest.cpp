// The program itself under a window manager, whenever that starts: where
// the clock shows, how a drag moves it, and what it stores at close, all
// read back from the X server.
#include "TestSettings.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>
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

// The clock's window as the X server holds it.
class TServer : public TXView {
public:
    // The shown-or-not clock window of the process: the one that carries
    // its pid and the clock's name and is more than a pixel.
    xcb_window_t ClockWindow(qint64 pid) const { return Find(Root(), static_cast<uint32_t>(pid)); }

    // A point inside the largest rectangle of the window's shape, on the
    // screen.
    QPoint Glyph(xcb_window_t window) const
    {
        QRect largest;
        for (const QRect& rect : Shape(window))
            if (rect.width() * rect.height() > largest.width() * largest.height())
                largest = rect;
        return Place(window) + largest.center();
    }

    // What a window manager's close box sends.
    void AskToClose(xcb_window_t window) const
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(Connection(), false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(Connection());
    }

private:
    // Frames hold the windows they manage a level or two down.
    xcb_window_t Find(xcb_window_t parent, uint32_t pid, int depth = 0) const
    {
        const auto tree = Reply(xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), parent), nullptr));
        if (!tree || depth > 3)
            return XCB_WINDOW_NONE;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (IsClock(children[i], pid))
                return children[i];
            if (const xcb_window_t found = Find(children[i], pid, depth + 1))
                return found;
        }
        return XCB_WINDOW_NONE;
    }

    bool IsClock(xcb_window_t window, uint32_t pid) const
    {
        const QList<quint32> owner = Values(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (owner.size() != 1 || owner.front() != pid)
            return false;
        const auto geometry = Reply(xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr));
        return Property(window, "WM_NAME") == "dovrin" && geometry && geometry->width > 1;
    }
};

bool WaitFor(const std::function<bool()>& condition, int msec = 10000)
{
    for (int waited = 0; waited < msec; waited += 20) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

void Pointer(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

// The program, started on the test's display with the test's settings.
class TClock {
public:
    TClock(const TServer& server, const QString& configFolder) : FServer(server)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        FProcess.setProcessEnvironment(environment);
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start(QStringLiteral(MIRELLE_DOVRIN), QStringList());
        EXPECT_TRUE(FProcess.waitForStarted());
    }
    ~TClock()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }

    // The clock's window once the program has created it; none after ten seconds.
    xcb_window_t Window()
    {
        if (!FWindow)
            WaitFor([this] { return (FWindow = FServer.ClockWindow(FProcess.processId())) != XCB_WINDOW_NONE; });
        return FWindow;
    }

    // Asks the program to close as a window manager would; its exit code.
    int Close()
    {
        FServer.AskToClose(Window());
        if (!FProcess.waitForFinished(10000))
            return -1;
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }

private:
    const TServer& FServer;
    QProcess FProcess;
    xcb_window_t FWindow = XCB_WINDOW_NONE;
};

QString NormPos(QRect rect)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}

// The window manager's start, and which of the runs of that start.
using TRun = std::tuple<TWindowManager, int>;

class WindowManagerTest : public testing::TestWithParam<TRun> {
protected:
    TServer Server;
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
    std::unique_ptr<TClock> Start(bool first)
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
    // release once the clock has followed the pointer all the way (on a loaded machine
    // the window manager can take a while to start the move).
    void DragClock(xcb_window_t window, QPoint by)
    {
        const QPoint before = Server.Place(window);
        const QPoint glyph = Server.Glyph(window);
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
