// One clock per settings file, with the real program on a real X server: a
// later start hands its request to the clock that runs and ends, whatever
// the order and however many start at once; a killed clock does not stop the
// next one, a hung one is reported. Every test has a settings folder of its
// own, so no two tests share a clock.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The program's windows as the X server holds them.
class TXWindows : public TXView {
public:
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
};

// One start of the program with the test's settings folder, what it writes
// kept, and the time since it started.
class TStart : public TProgram {
public:
    TStart(const QString& config, const QStringList& arguments, const QString& locale = {})
        : TProgram(config, Startup(arguments, locale))
    {
        Started.start();
    }

    // Waits for the end; the exit code, or -1 for none within the time or a crash.
    int Finish(int msec = 10000)
    {
        WaitForEnd(msec);
        return ExitCode();
    }

    QElapsedTimer Started;

private:
    static TStartup Startup(const QStringList& arguments, const QString& locale)
    {
        TStartup startup{.Arguments = arguments, .KeepOutput = true};
        if (!locale.isEmpty())
            startup.Environment.insert(QStringLiteral("LC_ALL"), locale);
        return startup;
    }
};

// A connection to the clock's socket that says nothing, or a line that never
// ends; closed with it.
class TSilentStart {
public:
    explicit TSilentStart(const QString& server) : FFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(server);
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        (void)::connect(FFd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::fcntl(FFd, F_SETFL, O_NONBLOCK);
    }
    ~TSilentStart() { ::close(FFd); }
    TSilentStart(const TSilentStart&) = delete;
    TSilentStart& operator=(const TSilentStart&) = delete;

    void Send(const QByteArray& bytes) const
    {
        (void)::send(FFd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    }

private:
    int FFd;
};

class SingleClockTest : public testing::Test {
protected:
    QString SettingsFile() const { return Config.path() + QStringLiteral("/Brask/Dovrin.conf"); }
    QString LockFile() const { return Config.path() + QStringLiteral("/Brask/Dovrin.lock"); }

    // Where the clock listens: the one socket in this test's runtime folder.
    static QString Server()
    {
        const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        const QStringList sockets = runtime.entryList({QStringLiteral("instance-*")}, QDir::System);
        return sockets.size() == 1 ? runtime.filePath(sockets.front()) : QString();
    }

    std::unique_ptr<TStart> Start(const QStringList& arguments = {}, const QString& locale = {})
    {
        return std::make_unique<TStart>(Config.path(), arguments, locale);
    }

    // The clock windows on the screen, of any process.
    std::vector<xcb_window_t> Clocks() const { return ShownWindows(X, "dovrin"); }

    // The clock's window once it shows, shaped.
    xcb_window_t AwaitClock(TStart& clock) const
    {
        const xcb_window_t window = clock.Window();
        const bool shaped
            = window != XCB_NONE && QTest::qWaitFor([&] { return !X.Shape(window).isEmpty(); }, 20000);
        EXPECT_TRUE(shaped) << "no clock window";
        return shaped ? window : XCB_NONE;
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
    int Close(TStart& clock) const
    {
        const int code = clock.Close();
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
    EXPECT_EQ(Close(*first), 0);
}

TEST_F(SingleClockTest, OptionsAndNewAlarmOpenTheirWindowsInTheRunningClockOnce)
{
    WindowManager wm;
    const auto clock = Start();
    const xcb_window_t window = AwaitClock(*clock);

    for (int i = 0; i < 2; ++i) {
        const auto options = Start({QStringLiteral("--options")});
        ExpectHandedOver(*options);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownWindows(X, "Options").size() == 1; }, 10000)) << i;
        EXPECT_EQ(X.Owner(ShownWindows(X, "Options").front()), clock->Pid());
    }
    // Over the dialog that is open already, once, however often it is asked for.
    for (int i = 0; i < 2; ++i) {
        const auto alarm = Start({QStringLiteral("--new-alarm")});
        ExpectHandedOver(*alarm);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownWindows(X, "New alarm").size() == 1; }, 10000)) << i;
        QTest::qWait(500);
        EXPECT_EQ(ShownWindows(X, "New alarm").size(), 1u) << i;
        EXPECT_EQ(ShownWindows(X, "Options").size(), 1u) << i;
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
            ASSERT_TRUE(QTest::qWaitFor([&] { return ShownWindows(X, title).size() == 1; }, 10000)) << c.Option;
            EXPECT_EQ(X.Owner(ShownWindows(X, title).front()), clock.Pid()) << c.Option;
        }
        EXPECT_TRUE(clock.Running()) << c.Option;
        clock.Kill();
        clock.Finish();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Clocks().empty(); }, 5000));
    }
}

TEST_F(SingleClockTest, AKilledClockDoesNotStopTheNextStart)
{
    const auto killed = Start();
    AwaitClock(*killed);
    killed->Kill();
    EXPECT_EQ(killed->Finish(), -1);
    ASSERT_TRUE(QFile::exists(Config.path() + QStringLiteral("/Brask/Dovrin.lock")));

    const auto next = Start();
    const xcb_window_t window = AwaitClock(*next);
    EXPECT_TRUE(next->Running());
    // It is the clock now: a start after it hands over to it.
    const auto later = Start();
    ExpectHandedOver(*later);
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{window});
    EXPECT_EQ(Close(*next), 0);
}

// A power cut or a full disk leaves the lock empty or torn.
TEST_F(SingleClockTest, ALockLeftEmptyOrGarbledDoesNotStopTheStart)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("\0\0\0\0"), QByteArray("garbled\n")}) {
        WriteRaw(LockFile(), content);
        QFile file(LockFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        file.close();
        const auto clock = Start();
        AwaitClock(*clock);
        EXPECT_TRUE(clock->Running()) << content.toHex().toStdString();
        const auto later = Start();
        ExpectHandedOver(*later);
        EXPECT_EQ(Close(*clock), 0);
    }
}

// Folders it makes are the user's alone, as the XDG base directory
// standard asks.
TEST_F(SingleClockTest, TheSettingsFolderIsTheUsersAlone)
{
    const auto clock = Start();
    AwaitClock(*clock);
    EXPECT_EQ(QFileInfo(Config.path() + QStringLiteral("/Brask")).permissions()
            & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Close(*clock), 0);
}

// Connections that say nothing, far more than the clock keeps, and a line
// that never ends: the clock goes on, a later start is answered at once, and
// the save at the end is written.
TEST_F(SingleClockTest, AFloodOfItsSocketLeavesTheClockAnsweringAndSaving)
{
    WindowManager wm;
    const auto clock = Start();
    const xcb_window_t window = AwaitClock(*clock);
    ASSERT_FALSE(Server().isEmpty());
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(clock->Pid()));
    const auto open
        = [&] { return descriptors.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(); };
    const qsizetype before = open();
    std::vector<std::unique_ptr<TSilentStart>> flood;
    for (int i = 0; i < 2000; ++i)
        flood.push_back(std::make_unique<TSilentStart>(Server()));
    const TSilentStart endless(Server());
    for (int i = 0; i < 1024; ++i)
        endless.Send(QByteArray(1024, 'x'));
    QTest::qWait(500);
    // It keeps a few dozen of them open, not all.
    EXPECT_LE(open() - before, 40);

    const auto later = Start();
    ExpectHandedOver(*later);
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{window});
    QFile::remove(SettingsFile());
    EXPECT_EQ(Close(*clock), 0);
    EXPECT_TRUE(ReadRaw(SettingsFile()).startsWith("[Options]\n"));
}

// Started with another runtime folder, a start looks for the clock where
// it is not: it says what it found.
TEST_F(SingleClockTest, AStartThatCannotReachTheClockSaysWhatItFound)
{
    const auto clock = Start();
    const xcb_window_t window = AwaitClock(*clock);
    QTemporaryDir elsewhere;
    QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TStartup startup{.Arguments = {QStringLiteral("--options")}, .KeepOutput = true};
    startup.Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), elsewhere.path());
    TProgram second(Config.path(), startup);
    second.WaitForEnd(10000);
    EXPECT_EQ(second.ExitCode(), 1);
    EXPECT_EQ(second.Out(), "");
    const QString socket = elsewhere.path() + Server().mid(Server().lastIndexOf(QLatin1Char('/')));
    EXPECT_EQ(second.Err(),
        QStringLiteral("dovrin: a clock holds the lock %1, but nothing answers at %2; it may run in another session or "
                       "with another XDG_RUNTIME_DIR\n")
            .arg(LockFile(), socket));
    EXPECT_EQ(Clocks(), std::vector<xcb_window_t>{window});
    EXPECT_EQ(Close(*clock), 0);
}

// Where no lock can be made (a full or read-only disk, here a file in the
// folder's place), no clock runs without it: a second one could undo what
// it saves.
TEST_F(SingleClockTest, AStartThatCannotMakeTheLockSaysSoAndDoesNotRun)
{
    WriteRaw(Config.path() + QStringLiteral("/Brask"), "not a folder");
    const auto start = Start();
    EXPECT_EQ(start->Finish(), 1);
    EXPECT_EQ(start->Out(), "");
    EXPECT_EQ(start->Err(),
        QStringLiteral("dovrin: cannot make the lock %1 (is the disk full or read-only?); the clock does not "
                       "start without it\n")
            .arg(LockFile()));
    EXPECT_TRUE(Clocks().empty());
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
    EXPECT_EQ(Close(*running.front()), 0);
}

TEST_F(SingleClockTest, AClockThatDoesNotAnswerIsReportedAndNothingElseChanges)
{
    const auto hung = Start();
    const xcb_window_t window = AwaitClock(*hung);
    // Stopped once it listens: its window shows a moment before, and a
    // loaded machine stopped it in between, a clock nothing could reach.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Server().isEmpty(); }, 10000));
    QTest::qWait(200);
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
    EXPECT_TRUE(ShownWindows(X, "Options").empty());
    EXPECT_EQ(Close(*hung), 0);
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
    AwaitClock(*first);
    const auto second = Start({}, locale);
    (void)QTest::qWaitFor([&] { return !second->Running(); }, 3000);

    // "Done" on the first clock's notice.
    const xcb_window_t notice = first->AwaitWindow("Alarm!");
    ASSERT_NE(notice, XCB_NONE);
    QTest::qWait(500);
    const QPoint done = X.Geometry(notice).topLeft() + QPoint(265, 16);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                  {"mousemove", QString::number(done.x()), QString::number(done.y()), "click", "1"}),
        0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<xcb_window_t> notices = ShownWindows(X, "Alarm!");
            return std::find(notices.begin(), notices.end(), notice) == notices.end();
        },
        5000));
    EXPECT_EQ(Close(*first), 0);

    // Then whatever else runs on the file closes.
    if (second->Running() && !second->Windows("dovrin").empty())
        Close(*second);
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
        AwaitClock(clock);
        if (c.Replaced)
            WriteRaw(file, outside);
        EXPECT_EQ(Close(clock), 0);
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
