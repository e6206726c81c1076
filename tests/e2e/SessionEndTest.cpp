// The real program loses nothing when its session ends: whatever the user
// changed (the clock dragged to a new place, an alarm added with OK, an
// alarm moved on by "Repeat", a one-day alarm answered with "Done") and the
// moment an alarm rang are in the settings file after a signal, after the X
// server went away (also at once), and after a kill that leaves no time to
// save.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/SessionManager.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

enum class TChange { Drag, AlarmAddedWithOK, Repeat, Done, Ring };
// A signal right after the change; the display gone a second after it or at
// once; a kill a second after it; the session manager's request to save,
// answered, then a kill.
enum class TEnd { Term, Int, Hup, DisplayGone, DisplayGoneAtOnce, KillAfterASecond, SessionSaveThenKill };

// Compared with all of the program's error output, so one more warning there fails the test.
const char* const LostDisplay = "dovrin: the connection to the display was lost\n";

void Xdotool(const QStringList& arguments)
{
    // execute() returns a negative number when xdotool cannot start or crashes, so 0 rules that
    // out too.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

void Keys(const QStringList& keys)
{
    Xdotool(QStringList{"key", "--delay", "60"} + keys);
}

class SessionEndTest : public testing::TestWithParam<std::tuple<TChange, TEnd>> {
protected:
    SessionEndTest()
    {
        // A display of this test's own, so that it can go away.
        Previous = qgetenv("DISPLAY");
        Display.emplace();
        // X and Wm are given no display name, and xdotool inherits the variable, so it must be set
        // before any of them starts.
        qputenv("DISPLAY", Display->Display().toLatin1());
        X.emplace();
        Wm.emplace();
    }

    ~SessionEndTest() override
    {
        Program.reset();
        Wm.reset();
        X.reset();
        Display.reset();
        qputenv("DISPLAY", Previous);
    }

    QString SettingsFile() const { return Config.path() + QStringLiteral("/Brask/Dovrin.conf"); }

    void Start(const QByteArray& settings)
    {
        if (std::get<1>(GetParam()) == TEnd::SessionSaveThenKill)
            Session.emplace();
        // Silent alarms: what the program says on its way out is all there
        // is on its standard error.
        WriteRaw(SettingsFile(), "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\n"
                                 "AlarmSound=0\nNormPos=\"200,300,321,331\"\n" + settings);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        // The test's session manager, or none.
        environment.insert(QStringLiteral("SESSION_MANAGER"), Session ? Session->Address() : QString());
        Program.emplace(Config.path(), TStartup{.Environment = environment, .KeepOutput = true});
        // A client of a session manager registers before it shows a window.
        if (Session) {
            ASSERT_TRUE(QTest::qWaitFor([this] { Session->Pump(); return Session->HasClient(); }, 10000));
        }
        Clock = Program->Window();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !X->Shape(Clock).isEmpty(); }, 10000));
    }

    QPoint Glyph() const { return X->Geometry(Clock).topLeft() + X->Shape(Clock).begin()->center(); }

    // Moves the clock by a drag of its first glyph; returns where the window
    // manager has the clock's frame when it has come to rest.
    QRect Drag()
    {
        // The window manager moves the frame and the clock rides inside it, so the drag is
        // followed on the frame.
        const xcb_window_t frame = X->TopLevel(Clock);
        const QPoint from = X->Place(frame);
        const QPoint at = Glyph();
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "mousedown", "1"});
        // Six steps move the pointer 90 right and 60 down. The callers compare with the place
        // reached, not with these numbers.
        for (int step = 1; step <= 6; ++step) {
            Xdotool({"mousemove", QString::number(at.x() + 15 * step), QString::number(at.y() + 10 * step)});
            QTest::qWait(40);
        }
        // The window follows before the hand lets go.
        EXPECT_TRUE(QTest::qWaitFor([&] { return X->Place(frame) != from; }, 5000));
        QTest::qWait(150);
        Xdotool({"mouseup", "1"});
        QPoint rest;
        // At rest means two readings 150 ms apart agree; a window manager may still be moving the
        // frame after the button is released.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QPoint before = X->Place(frame);
                QTest::qWait(150);
                rest = X->Place(frame);
                return rest == before;
            },
            5000));
        EXPECT_NE(rest, from);
        return X->Geometry(frame);
    }

    // Double-click, Insert, a message, 07:30:00, OK in the editor, OK in the options.
    void AddAlarmWithOK()
    {
        const QPoint at = Glyph();
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", "2", "--delay",
            "80", "1"});
        Program->AwaitWindow("Options");
        QTest::qWait(400);
        Keys({"Insert"});
        Program->AwaitWindow("New alarm");
        QTest::qWait(400);
        Xdotool({"type", "--delay", "20", "Tea"});
        Keys({"alt+t", "Home"});
        Xdotool({"type", "--delay", "40", "073000"});
        Keys({"Return"});
        Program->AwaitGone("New alarm");
        QTest::qWait(200);
        Keys({"Return"});
        Program->AwaitGone("Options");
    }

    // "Repeat" or "Done" on the notice of the alarm stored as record 0.
    void Answer(TChange answer)
    {
        const xcb_window_t notice = Program->AwaitWindow("Alarm!");
        QTest::qWait(400);
        const QPoint button = X->Geometry(notice).topLeft() + QPoint(265, answer == TChange::Done ? 16 : 44);
        Xdotool({"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
        Program->AwaitGone("Alarm!");
    }

    // The clock last looked a moment ago: an alarm due a few seconds ahead
    // rings even when a loaded machine starts the program after its time.
    static QByteArray LookedJustNow()
    {
        return "LastCheck=" + QByteArray::number(QDateTime::currentSecsSinceEpoch() - 1) + "\n";
    }

    QString Stored(const char* name) const
    {
        // Opened anew on each call to see what the other process wrote. A missing key reads as an
        // empty string.
        QSettings stored(SettingsFile(), QSettings::IniFormat);
        stored.beginGroup(QStringLiteral("Options"));
        return stored.value(QLatin1String(name)).toString();
    }

    void End(TEnd end)
    {
        switch (end) {
        case TEnd::Term:
        case TEnd::Int:
        case TEnd::Hup:
            ::kill(static_cast<pid_t>(Program->Pid()), end == TEnd::Term ? SIGTERM : end == TEnd::Int ? SIGINT : SIGHUP);
            ASSERT_TRUE(Program->WaitForEnd());
            EXPECT_EQ(Program->ExitCode(), 0);
            break;
        case TEnd::DisplayGone:
        case TEnd::DisplayGoneAtOnce:
            // What changed is on disk within a second; or the display goes
            // before the clock saved on its own.
            if (end == TEnd::DisplayGone)
                QTest::qWait(1000);
            Wm.reset();
            X.reset();
            Display.reset();
            ASSERT_TRUE(Program->WaitForEnd());
            EXPECT_EQ(Program->ExitCode(), 1);
            EXPECT_EQ(Program->Err().toStdString(), LostDisplay);
            break;
        case TEnd::KillAfterASecond:
            QTest::qWait(1000);
            Program->Kill();
            ASSERT_TRUE(Program->WaitForEnd());
            break;
        case TEnd::SessionSaveThenKill:
            // Answered at once, without asking the user: the logout goes on.
            Session->AskToSaveForLogout();
            EXPECT_TRUE(QTest::qWaitFor([this] { Session->Pump(); return Session->SaveDone().has_value(); }, 5000));
            EXPECT_EQ(Session->SaveDone(), std::optional<bool>(true));
            EXPECT_FALSE(Session->AskedToInteract());
            EXPECT_TRUE(Program->Running());
            Program->Kill();
            ASSERT_TRUE(Program->WaitForEnd());
            break;
        }
    }

    QByteArray Previous;
    std::optional<XServer> Display;
    std::optional<TXView> X;
    std::optional<WindowManager> Wm;
    std::optional<TSessionManager> Session;
    QTemporaryDir Config;
    QTemporaryDir Runtime;
    std::optional<TProgram> Program;
    xcb_window_t Clock = XCB_NONE;
    const TFormatSettings German = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
};

TEST_P(SessionEndTest, KeepsWhatTheUserChanged)
{
    const auto [change, end] = GetParam();
    switch (change) {
    case TChange::Drag: {
        ASSERT_NO_FATAL_FAILURE(Start({}));
        const QRect rest = Drag();
        End(end);
        EXPECT_EQ(Stored("NormPos"), QStringLiteral("%1,%2,%3,%4")
                                         .arg(rest.x())
                                         .arg(rest.y())
                                         .arg(rest.x() + rest.width())
                                         .arg(rest.y() + rest.height()));
        break;
    }
    case TChange::AlarmAddedWithOK:
        ASSERT_NO_FATAL_FAILURE(Start({}));
        AddAlarmWithOK();
        End(end);
        EXPECT_EQ(Stored("Alarms"), "1");
        EXPECT_EQ(Stored("Alarm0_t"), "07:30:00");
        EXPECT_EQ(Stored("Alarm0_d"), "");
        EXPECT_EQ(Stored("Alarm0_msg"), "Tea");
        break;
    case TChange::Ring: {
        const QDateTime due = QDateTime::currentDateTime().addSecs(4);
        const TDateTime time = EncodeTime(due.time().hour(), due.time().minute(), due.time().second(), 0);
        ASSERT_NO_FATAL_FAILURE(Start("Alarms=1\nAlarm0_d=\nAlarm0_t=" + TimeToStr(time, German).toUtf8()
                                      + "\nAlarm0_msg=Stretch\n" + LookedJustNow()));
        Program->AwaitWindow("Alarm!");
        End(end);
        // The clock looked in the second the alarm rang, or just after.
        bool ok = false;
        const qint64 looked = Stored("LastCheck").toLongLong(&ok);
        EXPECT_TRUE(ok);
        EXPECT_GE(looked, due.toSecsSinceEpoch());
        EXPECT_LE(looked, due.toSecsSinceEpoch() + 15);
        break;
    }
    case TChange::Repeat: {
        // An everyday alarm a few seconds ahead.
        const QTime due = QTime::currentTime().addSecs(4);
        const TDateTime time = EncodeTime(due.hour(), due.minute(), due.second(), 0);
        ASSERT_NO_FATAL_FAILURE(Start("Alarms=1\nAlarm0_d=\nAlarm0_t=" + TimeToStr(time, German).toUtf8()
                                      + "\nAlarm0_msg=Stretch\n" + LookedJustNow()));
        Answer(change);
        End(end);
        const QTime later = due.addSecs(15 * 60);
        EXPECT_EQ(Stored("Alarms"), "1");
        EXPECT_EQ(Stored("Alarm0_t"), TimeToStr(EncodeTime(later.hour(), later.minute(), later.second(), 0), German));
        EXPECT_EQ(Stored("Alarm0_msg"), "Stretch");
        break;
    }
    case TChange::Done: {
        // A one-day alarm a few seconds ahead: "Done" removes it.
        const QDateTime due = QDateTime::currentDateTime().addSecs(4);
        const TDateTime date = EncodeDate(due.date().year(), due.date().month(), due.date().day());
        const TDateTime time = EncodeTime(due.time().hour(), due.time().minute(), due.time().second(), 0);
        ASSERT_NO_FATAL_FAILURE(Start("Alarms=2\nAlarm0_d=" + DateToStr(date, German).toUtf8() + "\nAlarm0_t="
                                      + TimeToStr(time, German).toUtf8() + "\nAlarm0_msg=Stretch\nAlarm1_t=03:00:00\n"
                                      + LookedJustNow()));
        Answer(change);
        End(end);
        EXPECT_EQ(Stored("Alarms"), "1");
        EXPECT_EQ(Stored("Alarm0_d"), "");
        EXPECT_EQ(Stored("Alarm0_t"), "03:00:00");
        break;
    }
    }
}

const char* const ChangeNames[] = {"Drag", "AlarmAddedWithOK", "Repeat", "Done", "Ring"};
const char* const EndNames[] = {
    "Term", "Int", "Hup", "DisplayGone", "DisplayGoneAtOnce", "KillAfterASecond", "SessionSaveThenKill"};

void PrintTo(TChange change, std::ostream* out)
{
    *out << ChangeNames[static_cast<int>(change)];
}

void PrintTo(TEnd end, std::ostream* out)
{
    *out << EndNames[static_cast<int>(end)];
}

std::string Name(const testing::TestParamInfo<std::tuple<TChange, TEnd>>& info)
{
    return std::string(ChangeNames[static_cast<int>(std::get<0>(info.param))]) + "Then"
        + EndNames[static_cast<int>(std::get<1>(info.param))];
}

// Openbox 3.6 as Debian 12 has it falls over in its focus code when several
// notices, some asking for attention, go away together as the program ends.
// The clock has them go first, one by one, and openbox lives on.
TEST(SessionEndWithNotices, TwelveNoticesOpenAtASignalLeaveTheWindowManagerRunning)
{
    const QByteArray previous = qgetenv("DISPLAY");
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    constexpr int Notices = 12;
    constexpr int Runs = 3;
    for (int run = 0; run < Runs; ++run) {
        std::optional<XServer> display(std::in_place);
        qputenv("DISPLAY", display->Display().toLatin1());
        const TXView x;
        const WindowManager wm;
        const QTemporaryDir config;
        const QTemporaryDir runtime;
        const QTime due = QTime::currentTime().addSecs(4);
        const TDateTime time = EncodeTime(due.hour(), due.minute(), due.second(), 0);
        QByteArray alarms = "Alarms=" + QByteArray::number(Notices) + "\n";
        for (int i = 0; i < Notices; ++i)
            alarms += "Alarm" + QByteArray::number(i) + "_d=\nAlarm" + QByteArray::number(i)
                + "_t=" + TimeToStr(time, german).toUtf8() + "\nAlarm" + QByteArray::number(i) + "_msg=Notice "
                + QByteArray::number(i) + "\n";
        WriteRaw(config.path() + QStringLiteral("/Brask/Dovrin.conf"),
            "[Options]\nFontName=Liberation Sans\nDtFormat=T\nAlarmSound=0\nLastCheck="
                + QByteArray::number(QDateTime::currentSecsSinceEpoch() - 1) + "\n" + alarms);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        TProgram program(config.path(), TStartup{.Environment = environment, .KeepOutput = true});
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownWindows(x, "Alarm!").size() == Notices; }, 20000)) << run;
        QTest::qWait(300);
        ASSERT_TRUE(wm.Running()) << run;
        ::kill(static_cast<pid_t>(program.Pid()), SIGTERM);
        ASSERT_TRUE(program.WaitForEnd()) << run;
        EXPECT_EQ(program.ExitCode(), 0) << run;
        QTest::qWait(500);
        EXPECT_TRUE(wm.Running()) << run;
    }
    qputenv("DISPLAY", previous);
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionEndTest,
    testing::Combine(
        testing::Values(TChange::Drag, TChange::AlarmAddedWithOK, TChange::Repeat, TChange::Done, TChange::Ring),
        testing::Values(TEnd::Term, TEnd::Int, TEnd::Hup, TEnd::DisplayGone, TEnd::DisplayGoneAtOnce,
            TEnd::KillAfterASecond, TEnd::SessionSaveThenKill)),
    Name);

} // namespace
