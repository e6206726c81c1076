// One clock per settings file, with the real program on a real X server: a
// later start hands its request to the clock that runs and ends, whatever
// the order and however many start at once; a killed clock does not stop the
// next one, a hung one is reported. Every test has a settings folder of its
// own, so no two tests share a clock.
#include "TestSettings.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

namespace {

// The program's windows as the X server holds them.
class TXWindows : public TXView {
public:
    // The shown windows with this title, wherever a window manager put them.
    std::vector<xcb_window_t> Shown(const QByteArray& title) const
    {
        std::vector<xcb_window_t> found;
        Collect(Root(), title, found, 0);
        return found;
    }

    // The process that shows the window.
    quint32 Owner(xcb_window_t window) const
    {
        const QList<quint32> pid = Values(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        return pid.size() == 1 ? pid.front() : 0;
    }

    // Where the window (its frame, when it is managed) stands, bottom first.
    int StackIndex(xcb_window_t window) const
    {
        const std::vector<xcb_window_t> order = Stacking();
        const auto at = std::find(order.begin(), order.end(), TopLevel(window));
        return at == order.end() ? -1 : static_cast<int>(at - order.begin());
    }

private:
    // Frames hold the windows they manage a level or two down.
    void Collect(xcb_window_t parent, const QByteArray& title, std::vector<xcb_window_t>& found, int depth) const
    {
        const auto tree = Reply(xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), parent), nullptr));
        if (!tree || depth > 3)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (Viewable(children[i]) && Property(children[i], "WM_NAME") == title
                && Geometry(children[i]).width() > 1)
                found.push_back(children[i]);
            Collect(children[i], title, found, depth + 1);
        }
    }
};

// One start of the program with the test's settings folder.
class TStart {
public:
    TStart(const QString& config, const QStringList& arguments, const QString& locale = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (!locale.isEmpty())
            environment.insert(QStringLiteral("LC_ALL"), locale);
        // The region's formats, with the English texts the test reads.
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        Process.setProcessEnvironment(environment);
        Process.start(QStringLiteral(MIRELLE_DOVRIN), arguments);
        EXPECT_TRUE(Process.waitForStarted(10000));
        Started.start();
    }
    ~TStart()
    {
        if (Process.state() != QProcess::NotRunning) {
            Process.kill();
            Process.waitForFinished(10000);
        }
    }
    TStart(const TStart&) = delete;
    TStart& operator=(const TStart&) = delete;

    bool Running() const { return Process.state() != QProcess::NotRunning; }
    quint32 Pid() const { return static_cast<quint32>(Process.processId()); }

    // Waits for the end; the exit code, or -1 for none within the time or a crash.
    int Finish(int msec = 10000)
    {
        if (Running() && !Process.waitForFinished(msec))
            return -1;
        return Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    }

    QString Out() { return QString::fromLocal8Bit(Process.readAllStandardOutput()); }
    QString Err() { return QString::fromLocal8Bit(Process.readAllStandardError()); }

    QProcess Process;
    QElapsedTimer Started;
};

class SingleClockTest : public testing::Test {
protected:
    QString SettingsFile() const { return Config.path() + QStringLiteral("/Brask/Dovrin.conf"); }

    std::unique_ptr<TStart> Start(const QStringList& arguments = {}, const QString& locale = {})
    {
        return std::make_unique<TStart>(Config.path(), arguments, locale);
    }

    // The clock windows on the screen, of any process.
    std::vector<xcb_window_t> Clocks() const { return X.Shown("dovrin"); }

    // The clock's window once it shows.
    xcb_window_t AwaitClock(const TStart& clock) const
    {
        xcb_window_t found = XCB_NONE;
        (void)QTest::qWaitFor(
            [&] {
                for (const xcb_window_t window : Clocks())
                    if (X.Owner(window) == clock.Pid() && !X.Shape(window).isEmpty())
                        found = window;
                return found != XCB_NONE;
            },
            20000);
        EXPECT_NE(found, XCB_NONE) << "no clock window";
        return found;
    }

    // A start that hands its request over: it ends within a second, well
    // and silently. A sanitizer build takes longer only to load.
    void ExpectHandedOver(TStart& start)
    {
#ifdef __SANITIZE_ADDRESS__
        constexpr qint64 Limit = 3000;
#else
        constexpr qint64 Limit = 1000;
#endif
        EXPECT_EQ(start.Finish(), 0);
        EXPECT_LT(start.Started.elapsed(), Limit);
        EXPECT_EQ(start.Out(), "");
        EXPECT_EQ(start.Err(), "");
    }

    // Closes the clock as a window manager would; its exit code.
    int Close(TStart& clock, xcb_window_t window) const
    {
        X.AskToClose(window);
        const int code = clock.Finish();
        EXPECT_EQ(code, 0) << clock.Err().toStdString();
        return code;
    }

    QTemporaryDir Config;
    TXWindows X;
};

TEST_F(SingleClockTest, ASecondStartBringsTheFirstForwardAndEndsAtOnce)
{
    WindowManager wm;
    const auto first = Start();
    const xcb_window_t clock = AwaitClock(*first);

    // Another window that stays on top, over the clock.
    QWidget cover(nullptr, Qt::WindowStaysOnTopHint);
    cover.setGeometry(X.Geometry(clock).adjusted(-50, -50, 50, 50));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    const xcb_window_t coverWindow = static_cast<xcb_window_t>(cover.winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return X.StackIndex(coverWindow) > X.StackIndex(clock); }, 5000));

    const auto second = Start();
    ExpectHandedOver(*second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return X.StackIndex(clock) > X.StackIndex(coverWindow); }, 5000));
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{clock});
    EXPECT_TRUE(first->Running());
    EXPECT_EQ(Close(*first, clock), 0);
}

TEST_F(SingleClockTest, OptionsAndNewAlarmOpenTheirWindowsInTheRunningClockOnce)
{
    WindowManager wm;
    const auto clock = Start();
    const xcb_window_t window = AwaitClock(*clock);

    for (int i = 0; i < 2; ++i) {
        const auto options = Start({QStringLiteral("--options")});
        ExpectHandedOver(*options);
        ASSERT_TRUE(QTest::qWaitFor([&] { return X.Shown("Options").size() == 1; }, 10000)) << i;
        EXPECT_EQ(X.Owner(X.Shown("Options").front()), clock->Pid());
    }
    // Over the dialog that is open already, once, however often it is asked for.
    for (int i = 0; i < 2; ++i) {
        const auto alarm = Start({QStringLiteral("--new-alarm")});
        ExpectHandedOver(*alarm);
        EXPECT_TRUE(QTest::qWaitFor([&] { return X.Shown("New alarm").size() == 1; }, 10000)) << i;
        QTest::qWait(500);
        EXPECT_EQ(X.Shown("New alarm").size(), 1u) << i;
        EXPECT_EQ(X.Shown("Options").size(), 1u) << i;
    }
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{window});
}

TEST_F(SingleClockTest, WithNoClockRunningARequestStartsTheClockAndOpensItsWindows)
{
    WindowManager wm;
    const struct {
        const char* Option;
        std::vector<QByteArray> Windows;
    } cases[] = {
        {"--options", {"Options"}},
        {"--new-alarm", {"Options", "New alarm"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir config;
        TStart clock(config.path(), {QString::fromLatin1(c.Option)});
        AwaitClock(clock);
        for (const QByteArray& title : c.Windows) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return X.Shown(title).size() == 1; }, 10000)) << c.Option;
            EXPECT_EQ(X.Owner(X.Shown(title).front()), clock.Pid()) << c.Option;
        }
        EXPECT_TRUE(clock.Running()) << c.Option;
        clock.Process.kill();
        clock.Finish();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Clocks().empty(); }, 5000));
    }
}

TEST_F(SingleClockTest, AKilledClockDoesNotStopTheNextStart)
{
    const auto killed = Start();
    AwaitClock(*killed);
    killed->Process.kill();
    EXPECT_EQ(killed->Finish(), -1);
    ASSERT_TRUE(QFile::exists(Config.path() + QStringLiteral("/Brask/Dovrin.lock")));

    const auto next = Start();
    const xcb_window_t window = AwaitClock(*next);
    EXPECT_TRUE(next->Running());
    // It is the clock now: a start after it hands over to it.
    const auto later = Start();
    ExpectHandedOver(*later);
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{window});
    EXPECT_EQ(Close(*next, window), 0);
}

TEST_F(SingleClockTest, TwentyStartsAtOnceLeaveOneClockAndNothingElse)
{
    std::vector<std::unique_ptr<TStart>> starts;
    for (int i = 0; i < 20; ++i)
        starts.push_back(Start());
    // All but one end, each well.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::count_if(starts.begin(), starts.end(), [](const auto& s) { return s->Running(); }) <= 1; },
        30000));
    std::vector<TStart*> running;
    for (const auto& start : starts) {
        if (start->Running()) {
            running.push_back(start.get());
            continue;
        }
        EXPECT_EQ(start->Finish(), 0);
        EXPECT_EQ(start->Err(), "");
    }
    ASSERT_EQ(running.size(), 1u);
    const xcb_window_t window = AwaitClock(*running.front());
    QTest::qWait(1000);
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{window});
    EXPECT_TRUE(running.front()->Running());
    EXPECT_EQ(Close(*running.front(), window), 0);
}

TEST_F(SingleClockTest, AClockThatDoesNotAnswerIsReportedAndNothingElseChanges)
{
    const auto hung = Start();
    const xcb_window_t window = AwaitClock(*hung);
    ASSERT_EQ(::kill(static_cast<pid_t>(hung->Pid()), SIGSTOP), 0);

    const auto second = Start({QStringLiteral("--options")});
    EXPECT_EQ(second->Finish(), 1);
    EXPECT_GE(second->Started.elapsed(), 3000);
    EXPECT_LT(second->Started.elapsed(), 6000);
    EXPECT_EQ(second->Out(), "");
    EXPECT_EQ(second->Err(), "dovrin: the running clock did not answer within 3 seconds\n");
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{window});

    // Woken up, it does nothing of the request it took too late.
    ASSERT_EQ(::kill(static_cast<pid_t>(hung->Pid()), SIGCONT), 0);
    const auto third = Start();
    ExpectHandedOver(*third);
    QTest::qWait(1000);
    EXPECT_TRUE(X.Shown("Options").empty());
    EXPECT_EQ(Close(*hung, window), 0);
}

// Once two clocks ran on one file: "Done" in one, and the other, closed
// after it, wrote the alarm back.
TEST_F(SingleClockTest, AnAlarmDoneInTheClockStaysDoneWhateverStartedAfterIt)
{
    WindowManager wm;
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    const QDateTime ring = QDateTime::currentDateTime().addSecs(8);
    const TDateTime at = EncodeDate(ring.date().year(), ring.date().month(), ring.date().day())
        + EncodeTime(ring.time().hour(), ring.time().minute(), ring.time().second(), 0);
    WriteRaw(SettingsFile(),
        "[Options]\nFontName=Liberation Sans\nNormPos=\"200,300,321,331\"\nAlarms=1\nAlarm0_d="
            + DateToStr(at, german).toUtf8() + "\nAlarm0_t=" + TimeToStr(at, german).toUtf8()
            + "\nAlarm0_msg=Once\n");
    const QString locale = QStringLiteral("de_DE.UTF-8");
    const auto first = Start({}, locale);
    const xcb_window_t clock = AwaitClock(*first);
    const auto second = Start({}, locale);
    (void)QTest::qWaitFor([&] { return !second->Running(); }, 3000);

    // "Done" on the first clock's notice.
    xcb_window_t notice = XCB_NONE;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const xcb_window_t window : X.Shown("Alarm!"))
                if (X.Owner(window) == first->Pid())
                    notice = window;
            return notice != XCB_NONE;
        },
        20000));
    QTest::qWait(500);
    const QPoint done = X.Geometry(notice).topLeft() + QPoint(265, 16);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                  {"mousemove", QString::number(done.x()), QString::number(done.y()), "click", "1"}),
        0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<xcb_window_t> notices = X.Shown("Alarm!");
            return std::find(notices.begin(), notices.end(), notice) == notices.end();
        },
        5000));
    EXPECT_EQ(Close(*first, clock), 0);

    // Then whatever else runs on the file closes.
    if (second->Running())
        for (const xcb_window_t window : Clocks())
            if (X.Owner(window) == second->Pid())
                Close(*second, window);
    EXPECT_EQ(second->Finish(), 0);
    QSettings stored(SettingsFile(), QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("Options"));
    EXPECT_EQ(stored.value(QStringLiteral("Alarms")).toString(), "0");
}

TEST_F(SingleClockTest, AFileReplacedByAnotherProgramIsKeptBesideItAtClose)
{
    const QByteArray own = "[Options]\nFontName=Liberation Sans\nDtFormat=T\n";
    const QByteArray outside = "[Options]\nFontName=Liberation Serif\nDtFormat=D\nOther=kept\n";
    const struct {
        bool Replaced;
        QByteArray Backup;
        const char* Message;
    } cases[] = {
        {false, {}, nullptr},
        {true, outside, "dovrin: %1 was changed by another program; kept as %1.bak"},
    };
    for (const auto& c : cases) {
        QTemporaryDir config;
        const QString file = config.path() + QStringLiteral("/Brask/Dovrin.conf");
        WriteRaw(file, own);
        TStart clock(config.path(), {});
        const xcb_window_t window = AwaitClock(clock);
        if (c.Replaced)
            WriteRaw(file, outside);
        EXPECT_EQ(Close(clock, window), 0);
        EXPECT_EQ(ReadRaw(file + QStringLiteral(".bak")), c.Backup) << c.Replaced;
        EXPECT_EQ(QFile::exists(file + QStringLiteral(".bak")), c.Replaced);
        // One line says so, and only when it was kept.
        const QStringList lines = clock.Err().split(QLatin1Char('\n'));
        const auto told = std::count_if(lines.begin(), lines.end(), [](const QString& line) { return line.contains(".bak"); });
        EXPECT_EQ(told, c.Message ? 1 : 0) << clock.Err().toStdString();
        if (c.Message) {
            EXPECT_TRUE(lines.contains(QString::fromLatin1(c.Message).arg(file))) << clock.Err().toStdString();
        }
        // The clock's own values went over the outside ones; the rest stays.
        QSettings stored(file, QSettings::IniFormat);
        stored.beginGroup(QStringLiteral("Options"));
        EXPECT_EQ(stored.value(QStringLiteral("FontName")).toString(), "Liberation Sans") << c.Replaced;
    }
}

} // namespace
