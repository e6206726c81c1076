// The real program under the window managers of the common X11 desktops
// (openbox, KWin, mutter, xfwm4), each with four workspaces: on every
// workspace and in no task list by default, as the window manager itself
// reports it and the screen shows it; each setting turned off, in the file
// or in the options of the running clock, brings back a window like any
// other; the notices and dialogs keep their entries; and the autostart entry
// the options write is one a session starts the clock from.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

// The EWMH's desktop number for "every desktop".
constexpr quint32 AllDesktops = 0xFFFFFFFF;
constexpr QRgb ClockColor = 0xFF0000;

const char* Name(WindowManager::TKind kind)
{
    switch (kind) {
    case WindowManager::Openbox: return "Openbox";
    case WindowManager::KWin: return "KWin";
    case WindowManager::Mutter: return "Mutter";
    case WindowManager::Xfwm4: return "Xfwm4";
    }
    return "";
}

// The desktop as its window manager, a task bar and a pager see it.
class TDesktopView : public TXView {
public:
    bool HasState(xcb_window_t window, const char* state) const
    {
        return Values(window, "_NET_WM_STATE", XCB_ATOM_ATOM).contains(Atom(state));
    }

    // The window's workspace; none where it has no word of it.
    std::optional<quint32> Desktop(xcb_window_t window) const
    {
        const QList<quint32> desktop = Values(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
        return desktop.size() == 1 ? std::optional(desktop.front()) : std::nullopt;
    }

    quint32 CurrentDesktop() const { return Values(Root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL).value(0, 0); }

    bool Supports(const char* hint) const { return Values(Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM).contains(Atom(hint)); }

    // Taken in by the window manager, which has given it a normal state.
    bool Managed(xcb_window_t window) const { return Values(window, "WM_STATE").value(0, 0) == 1; }

    QList<quint32> Clients() const { return Values(Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW); }

    // The windows a task bar lists, as xfce4-panel's does: those of the
    // window manager's clients of a kind it lists that do not ask to be left
    // out.
    QList<quint32> TaskList() const
    {
        QList<quint32> listed;
        for (const quint32 window : Clients())
            if (!HasState(window, "_NET_WM_STATE_SKIP_TASKBAR") && ListedKind(window))
                listed << window;
        return listed;
    }

    // The first type of the window a task bar knows: a window of its own or
    // a dialog; a window without one is a window of its own.
    bool ListedKind(xcb_window_t window) const
    {
        const QList<quint32> types = Values(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
        for (const quint32 type : types) {
            if (type == Atom("_NET_WM_WINDOW_TYPE_NORMAL") || type == Atom("_NET_WM_WINDOW_TYPE_DIALOG"))
                return true;
            for (const char* other : {"_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_TOOLBAR",
                     "_NET_WM_WINDOW_TYPE_MENU", "_NET_WM_WINDOW_TYPE_SPLASH", "_NET_WM_WINDOW_TYPE_DOCK",
                     "_NET_WM_WINDOW_TYPE_DESKTOP"})
                if (type == Atom(other))
                    return false;
        }
        return true;
    }

    // Asks for the user's attention, as a task bar sees it: the EWMH's state
    // or the ICCCM's urgency hint.
    bool Urgent(xcb_window_t window) const
    {
        constexpr quint32 UrgencyHint = 1 << 8;
        return HasState(window, "_NET_WM_STATE_DEMANDS_ATTENTION")
            || (Values(window, "WM_HINTS", XCB_ATOM_WM_HINTS).value(0, 0) & UrgencyHint);
    }

    // The window manager's client with this title; none while there is none.
    xcb_window_t Client(const QByteArray& title) const
    {
        for (const quint32 window : Clients())
            if (Property(window, "WM_NAME") == title)
                return window;
        return XCB_WINDOW_NONE;
    }

    // Above every other client whose frame it shares a pixel with, as the
    // window manager stacks them, and whole on the screen.
    bool InSight(xcb_window_t window) const
    {
        const QList<quint32> stacking = Values(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
        const QRect frame = Frame(window);
        if (!stacking.contains(window) || !Viewable(window) || !Geometry(Root()).contains(frame))
            return false;
        for (qsizetype i = stacking.indexOf(window) + 1; i < stacking.size(); ++i)
            if (Viewable(stacking[i]) && Frame(stacking[i]).intersects(frame))
                return false;
        return true;
    }

    // Whether `window` is stacked above `other`.
    bool Above(xcb_window_t window, xcb_window_t other) const
    {
        const QList<quint32> stacking = Values(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
        return stacking.contains(other) && stacking.indexOf(window) > stacking.indexOf(other);
    }

    xcb_window_t ActiveWindow() const { return Values(Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value(0, 0); }

    // As a pager asks for them.
    void SetDesktops(quint32 count) const { Ask(Root(), "_NET_NUMBER_OF_DESKTOPS", {count, 0, 0, 0, 0}); }
    quint32 Desktops() const { return Values(Root(), "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL).value(0, 0); }
    void SwitchTo(quint32 desktop) const { Ask(Root(), "_NET_CURRENT_DESKTOP", {desktop, XCB_CURRENT_TIME, 0, 0, 0}); }
    void Activate(xcb_window_t window) const
    {
        constexpr quint32 FromPager = 2;
        Ask(window, "_NET_ACTIVE_WINDOW", {FromPager, XCB_CURRENT_TIME, 0, 0, 0});
    }

    // Whether the screen shows the clock's glyphs, and only them, where its
    // window is.
    bool ShowsClock(xcb_window_t window) const
    {
        // Where the clicks reach it and it may show: a shaped window, or a
        // translucent one cut for the clicks alone under a compositor.
        return Viewable(window)
            && Showing(Screen(Geometry(window)), ClockColor) == (Shape(window) & Shape(window, XCB_SHAPE_SK_INPUT));
    }
    // Mutter keeps the windows of other workspaces mapped, only not
    // composited onto the screen.
    bool ShowsNoClock(xcb_window_t window) const { return Showing(Screen(Geometry(window)), ClockColor).isEmpty(); }

private:
    void Ask(xcb_window_t window, const char* type, const std::array<quint32, 5>& data) const
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom(type);
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(Connection(), false, Root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&message));
        xcb_flush(Connection());
    }
};

class WorkspacesTest : public testing::TestWithParam<WindowManager::TKind> {
protected:
    void SetUp() override
    {
        Manager.emplace(WindowManager::Ready, GetParam());
        // Some start with one.
        X.SetDesktops(4);
        ASSERT_TRUE(WaitFor([&] { return X.Desktops() == 4; })) << X.Desktops() << " workspaces";
    }

    // The environment of the session that runs the autostart entry and the
    // later starts: a German region, with the English texts the test reads.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Config.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        return environment;
    }

    // Starts the clock on `settings` and waits until its window manager
    // shows it, with the first face drawn.
    std::unique_ptr<TProgram> Start(const QByteArray& settings)
    {
        WriteRaw(Config.path() + QStringLiteral("/Brask/Dovrin.conf"), "[Options]\n" + settings);
        QProcessEnvironment region;
        region.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        auto clock = std::make_unique<TProgram>(Config.path(), TStartup{region});
        const xcb_window_t window = clock->Window();
        EXPECT_NE(window, XCB_WINDOW_NONE) << "the clock's window was not created";
        EXPECT_TRUE(WaitFor([&] { return X.Managed(window) && X.ShowsClock(window); })) << "the clock never showed";
        return clock;
    }

    // A run of the program with `arguments` beside the clock; its exit code,
    // standard output and error.
    struct TRun {
        int Code;
        QByteArray Out, Err;
    };
    TRun Run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(program, arguments);
        if (!process.waitForFinished(20000))
            return {-1, {}, {}};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
    }

    void Screenshot(const QString& name) const
    {
        X.Screen(QRect(0, 0, 1280, 1024))
            .save(QDir::temp().filePath(QStringLiteral("mirelle-workspaces-%1-%2.png").arg(Name(GetParam()), name)));
    }

    // The window manager's view of the clock and the screen on another
    // workspace: on every one, as the EWMH has it, or on the current one
    // alone.
    void ExpectOnEveryWorkspace(xcb_window_t clock, bool every, const QString& screenshot)
    {
        // The sticky state is the window manager's where it supports it.
        // KWin and openbox do not (theirs are no desktops larger than the
        // screen): openbox drops it, KWin keeps what the window had.
        const bool sticky = X.Supports("_NET_WM_STATE_STICKY");
        EXPECT_TRUE(WaitFor([&] {
            return X.Desktop(clock) == (every ? AllDesktops : X.CurrentDesktop())
                && (!sticky || X.HasState(clock, "_NET_WM_STATE_STICKY") == every);
        })) << "on desktop " << X.Desktop(clock).value_or(0) << ", sticky " << X.HasState(clock, "_NET_WM_STATE_STICKY");
        X.SwitchTo(1);
        EXPECT_TRUE(WaitFor([&] { return X.CurrentDesktop() == 1; })) << "no switch of workspace";
        if (every) {
            EXPECT_TRUE(WaitFor([&] { return X.ShowsClock(clock); })) << "not shown on the second workspace";
            // Still there once the window manager is done with the switch.
            QThread::msleep(500);
            EXPECT_TRUE(WaitFor([&] { return X.ShowsClock(clock); }, 3000)) << "gone from the second workspace";
        } else {
            EXPECT_TRUE(WaitFor([&] { return X.ShowsNoClock(clock); })) << "shown on the second workspace";
        }
        Screenshot(screenshot);
        X.SwitchTo(0);
        EXPECT_TRUE(WaitFor([&] { return X.CurrentDesktop() == 0 && X.ShowsClock(clock); })) << "not back";
    }

    // In the task list a panel shows, as the window manager holds the
    // states.
    void ExpectInTaskList(xcb_window_t window, bool listed) const
    {
        EXPECT_TRUE(X.Clients().contains(window));
        EXPECT_TRUE(WaitFor([&] { return X.TaskList().contains(window) == listed; }))
            << (listed ? "not in the task list" : "in the task list");
    }

    // The window in the task list and the pager, or in neither.
    void ExpectInTaskLists(xcb_window_t window, bool listed) const
    {
        ExpectInTaskList(window, listed);
        EXPECT_EQ(X.HasState(window, "_NET_WM_STATE_SKIP_PAGER"), !listed);
    }

    // Opens the options in the clock that runs and has them on the
    // "Desktop" page, the keyboard's.
    xcb_window_t OpenDesktopPage()
    {
        EXPECT_EQ(Run(QStringLiteral(MIRELLE_DOVRIN), {QStringLiteral("--options")}).Code, 0);
        xcb_window_t options = XCB_WINDOW_NONE;
        EXPECT_TRUE(WaitFor([&] { return (options = X.Client("Options")) != XCB_WINDOW_NONE && X.Managed(options); }));
        X.Activate(options);
        EXPECT_TRUE(WaitFor([&] { return X.ActiveWindow() == options; })) << "the options did not get the keyboard";
        Keys({"ctrl+Tab", "ctrl+Tab"});
        return options;
    }

    // Each key as a user presses it: a check box's mnemonic clicks it a
    // moment later.
    static void Keys(const QStringList& keys)
    {
        QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300")};
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments + keys), 0);
        QThread::msleep(300);
    }

    // OK, by its key, and the dialog gone.
    void PressOk(xcb_window_t options)
    {
        Keys({"Return"});
        EXPECT_TRUE(WaitFor([&] { return !X.Clients().contains(options); })) << "the options stayed open";
    }

    // The settings file holds the line, once the clock has saved it.
    bool Stores(const QByteArray& line) const
    {
        return WaitFor([&] { return ReadRaw(Config.path() + QStringLiteral("/Brask/Dovrin.conf")).contains("\n" + line + "\n"); });
    }

    QString AutostartEntry() const
    {
        return Config.path() + QStringLiteral("/autostart/" MIRELLE_APP_ID ".desktop");
    }

    TDesktopView X;
    QTemporaryDir Config;
    std::optional<WindowManager> Manager;
};

} // namespace

TEST_P(WorkspacesTest, ByDefaultTheClockIsOnEveryWorkspaceAndInNoTaskListWhileItsNoticesAreThere)
{
    // An alarm that passed while the clock was not running: its notice
    // opens at the start.
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    const QTime due = QDateTime::currentDateTime().addSecs(-1800).time();
    const QByteArray missed = "Alarms=1\nAlarm0_d=\nAlarm0_msg=Stretch\nAlarm0_t="
        + TimeToStr(EncodeTime(due.hour(), due.minute(), due.second(), 0), german).toUtf8() + "\nLastCheck="
        + QByteArray::number(QDateTime::currentSecsSinceEpoch() - 3600) + "\n";
    const auto clock = Start(missed);
    const xcb_window_t window = clock->Window();
    ASSERT_NE(window, XCB_WINDOW_NONE);
    xcb_window_t notice = XCB_WINDOW_NONE;
    EXPECT_TRUE(WaitFor([&] { return (notice = X.Client("Alarm!")) != XCB_WINDOW_NONE && X.Managed(notice); }))
        << "no notice";

    EXPECT_TRUE(X.HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"));
    ExpectInTaskLists(window, false);
    // The notice is listed, on the current workspace alone, and asks for
    // the user's attention there.
    ExpectInTaskLists(notice, true);
    EXPECT_EQ(X.Desktop(notice), X.CurrentDesktop());
    // A task bar shows the urgency of a window that is not the active one;
    // mutter marks a window as needing attention only while it is covered
    // or minimised, and this one is in plain sight.
    if (GetParam() != WindowManager::Mutter) {
        EXPECT_TRUE(WaitFor([&] { return X.Urgent(notice) || X.ActiveWindow() == notice; }))
            << "the notice does not ask for attention";
    }
    Screenshot(QStringLiteral("first"));
    ExpectOnEveryWorkspace(window, true, QStringLiteral("second"));
}

TEST_P(WorkspacesTest, EachSettingTurnedOffInTheFileBringsBackAWindowLikeAnyOther)
{
    const struct {
        const char* settings;
        bool every, listed;
    } cases[] = {
        {"AllWorkspaces=0\n", false, false},
        {"InTaskBar=1\n", true, true},
        {"AllWorkspaces=0\nInTaskBar=1\n", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const auto clock = Start(c.settings);
        const xcb_window_t window = clock->Window();
        ASSERT_NE(window, XCB_WINDOW_NONE);
        ExpectInTaskLists(window, c.listed);
        ExpectOnEveryWorkspace(window, c.every, QStringLiteral("file-%1-%2").arg(c.every).arg(c.listed));
        EXPECT_EQ(clock->Close(), 0);
    }
}

// The running clock asks its window manager: the options turn both off,
// and on again.
TEST_P(WorkspacesTest, TheOptionsTurnEachSettingOffAndOnAgainOnTheRunningClock)
{
    const auto clock = Start({});
    const xcb_window_t window = clock->Window();
    ASSERT_NE(window, XCB_WINDOW_NONE);
    ExpectInTaskLists(window, false);

    xcb_window_t options = OpenDesktopPage();
    ExpectInTaskLists(options, true);
    Screenshot(QStringLiteral("options"));
    Keys({"alt+w", "alt+t"});
    PressOk(options);
    EXPECT_TRUE(Stores("AllWorkspaces=0"));
    EXPECT_TRUE(Stores("InTaskBar=1"));
    ExpectInTaskLists(window, true);
    ExpectOnEveryWorkspace(window, false, QStringLiteral("options-off"));

    options = OpenDesktopPage();
    Keys({"alt+w", "alt+t"});
    PressOk(options);
    EXPECT_TRUE(Stores("AllWorkspaces=1"));
    EXPECT_TRUE(Stores("InTaskBar=0"));
    ExpectInTaskLists(window, false);
    ExpectOnEveryWorkspace(window, true, QStringLiteral("options-on"));
}

// The entry the options write validates and starts the clock, as a session
// does at login; a start from it while the clock runs ends quietly.
TEST_P(WorkspacesTest, TheAutostartEntryStartsTheClockAndALaterStartFromItEndsQuietly)
{
    {
        const auto clock = Start({});
        ASSERT_NE(clock->Window(), XCB_WINDOW_NONE);
        const xcb_window_t options = OpenDesktopPage();
        Keys({"alt+l"});
        PressOk(options);
        ASSERT_TRUE(QFileInfo::exists(AutostartEntry()));
        const TRun validate = Run(QStringLiteral("desktop-file-validate"), {AutostartEntry()});
        EXPECT_EQ(validate.Code, 0);
        EXPECT_EQ(validate.Out + validate.Err, "");
        // The program that runs, quoted.
        EXPECT_TRUE(ReadRaw(AutostartEntry()).contains("\nExec=\"" MIRELLE_DOVRIN "\"\n"));

        const TRun later = Run(QStringLiteral(MIRELLE_DOVRIN), {});
        EXPECT_EQ(later.Code, 0);
        EXPECT_EQ(later.Out + later.Err, "");
        EXPECT_EQ(clock->Close(), 0);
    }

    EXPECT_EQ(Run(QStringLiteral("gio"), {QStringLiteral("launch"), AutostartEntry()}).Code, 0);
    xcb_window_t started = XCB_WINDOW_NONE;
    EXPECT_TRUE(WaitFor([&] {
        started = X.Client("dovrin");
        return started != XCB_WINDOW_NONE && X.Managed(started) && X.ShowsClock(started);
    })) << "the entry did not start the clock";
    ASSERT_NE(started, XCB_WINDOW_NONE);
    EXPECT_EQ(X.Desktop(started), AllDesktops);
    Screenshot(QStringLiteral("autostarted"));

    // Turned off again: the entry goes.
    const xcb_window_t options = OpenDesktopPage();
    Keys({"alt+l"});
    PressOk(options);
    EXPECT_FALSE(QFileInfo::exists(AutostartEntry()));
    X.AskToClose(started);
    EXPECT_TRUE(WaitFor([&] { return !X.Clients().contains(started); }));
}

// The error box opens transient for the window it belongs to, above it and
// in sight: here the options, when the autostart entry cannot be written.
TEST_P(WorkspacesTest, AnErrorBoxOpensAboveTheDialogItBelongsToAndInSight)
{
    const auto clock = Start({});
    ASSERT_NE(clock->Window(), XCB_WINDOW_NONE);
    // A file stands where the autostart folder would go.
    WriteRaw(Config.path() + QStringLiteral("/autostart"), "");
    const xcb_window_t options = OpenDesktopPage();
    Keys({"alt+l", "Return"});
    xcb_window_t box = XCB_WINDOW_NONE;
    EXPECT_TRUE(WaitFor([&] { return (box = X.Client("Mirelle")) != XCB_WINDOW_NONE && X.Managed(box); }))
        << "no error box";
    ASSERT_NE(box, XCB_WINDOW_NONE);
    EXPECT_EQ(X.Values(box, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW), QList<quint32>{options});
    EXPECT_TRUE(WaitFor([&] { return X.Above(box, options) && X.InSight(box); })) << "the error box is out of sight";
    EXPECT_TRUE(WaitFor([&] { return X.ActiveWindow() == box; })) << "the error box has not the keyboard";
    Screenshot(QStringLiteral("error-box"));

    // Answered, it goes, and the options stay open on the failed change.
    Keys({"Return"});
    EXPECT_TRUE(WaitFor([&] { return !X.Clients().contains(box); })) << "the error box stayed";
    EXPECT_TRUE(X.Clients().contains(options));
    Keys({"Escape"});
    EXPECT_TRUE(WaitFor([&] { return !X.Clients().contains(options); })) << "the options stayed open";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WorkspacesTest,
    testing::Values(WindowManager::Openbox, WindowManager::KWin, WindowManager::Mutter, WindowManager::Xfwm4),
    [](const testing::TestParamInfo<WindowManager::TKind>& info) { return std::string(Name(info.param)); });
