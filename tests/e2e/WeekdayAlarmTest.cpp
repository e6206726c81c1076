// A Monday-to-Friday alarm set in the real program by keyboard alone, under
// a faked wall clock (libfaketime, the steady clock left real) in Berlin: it
// rings at 07:00 on Friday, not on Saturday or on Sunday, the night summer
// time begins, and at 07:00 summer time on Monday. The program runs for a
// while on each day, as a user starts it in the morning, and between its
// runs the settings file carries the alarm, its days and the last look.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <optional>

namespace {

void Xdotool(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

void Keys(const QStringList& keys)
{
    Xdotool(QStringList{"key", "--delay", "60"} + keys);
}

void Screenshot(xcb_window_t window, const QString& name)
{
    if (window == XCB_NONE)
        return;
    QProcess import;
    import.start(QStringLiteral("import"),
        {"-window", QString::number(window), QDir::temp().filePath(QStringLiteral("mirelle-%1.png").arg(name))});
    if (!import.waitForFinished(30000))
        import.kill();
    import.waitForFinished();
}

class WeekdayAlarmTest : public testing::Test {
protected:
    // The program's wall clock stands at `at` from now on and runs on from
    // there; read by the program at every look.
    void SetWallClock(const QDateTime& at)
    {
        const std::optional<qint64> ahead = SetFakeWallClock(Dir.filePath(QStringLiteral("faketime")), at);
        ASSERT_TRUE(ahead);
        Offset = *ahead;
    }

    QDateTime ProgramNow() const
    {
        return QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + Offset, Berlin);
    }

    // Starts the program in German formats, in Berlin, with the faked clock,
    // at `at`; waits for its window.
    void Start(const QDateTime& at)
    {
        SetWallClock(at);
        QProcessEnvironment environment;
        FakeWallClock(environment, Dir.filePath(QStringLiteral("faketime")));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        Program.emplace(Dir.filePath(QStringLiteral("config")), TStartup{.Environment = environment});
        Clock = Program->Window();
        ASSERT_NE(Clock, XCB_NONE);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !X.Shape(Clock).isEmpty(); }, 5000));
    }

    void Stop()
    {
        EXPECT_EQ(Program->Close(), 0);
        Program.reset();
    }

    // Runs the program from `from` for `seconds`: the moments at which a
    // notice opened, each answered by Done.
    std::vector<QDateTime> Run(const QDateTime& from, int seconds, const QString& picture = {})
    {
        Start(from);
        std::vector<QDateTime> opened;
        const QDateTime until = from.addSecs(seconds);
        while (ProgramNow() < until) {
            const std::vector<xcb_window_t> notices = Program->Windows("Alarm!");
            if (notices.empty()) {
                QTest::qWait(20);
                continue;
            }
            opened.push_back(ProgramNow());
            QTest::qWait(400);
            if (!picture.isEmpty())
                Screenshot(notices.front(), picture);
            // "Done", the notice's first button.
            const QRect notice = X.Geometry(notices.front());
            Xdotool({"mousemove", QString::number(notice.left() + 265), QString::number(notice.top() + 16), "click",
                "1"});
            Program->AwaitGone("Alarm!");
        }
        Stop();
        return opened;
    }

    // Waits until a notice opens, at most `seconds`: the moment it did and
    // its window, none if none opened.
    std::pair<std::optional<QDateTime>, xcb_window_t> AwaitNotice(int seconds)
    {
        const QDateTime until = ProgramNow().addSecs(seconds);
        while (ProgramNow() < until) {
            if (const std::vector<xcb_window_t> notices = Program->Windows("Alarm!"); !notices.empty())
                return {ProgramNow(), notices.front()};
            QTest::qWait(20);
        }
        return {std::nullopt, XCB_NONE};
    }

    // What the settings file holds now, read through a copy: QSettings
    // keeps a file it has read in memory.
    QSettings& Stored()
    {
        const QString copy = Dir.filePath(QStringLiteral("stored-%1.conf").arg(++FCopies));
        QFile::copy(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")), copy);
        FStored.emplace(copy, QSettings::IniFormat);
        FStored->beginGroup(QStringLiteral("Options"));
        return *FStored;
    }

    const QTimeZone Berlin{"Europe/Berlin"};
    QTemporaryDir Dir;
    qint64 Offset = 0;
    std::optional<TProgram> Program;
    xcb_window_t Clock = XCB_NONE;
    TXView X;
    std::optional<QSettings> FStored;
    int FCopies = 0;
};

TEST_F(WeekdayAlarmTest, AMondayToFridayAlarmRingsOnFridayAndOnMondayAcrossSummerTime)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WindowManager wm;
    WriteRaw(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")),
        "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nAlarmsOnTop=0\n"
        "NormPos=\"200,300,321,331\"\n");

    // Thursday 26 March 2026, noon: the alarm set from the keyboard.
    Start(QDateTime(QDate(2026, 3, 26), QTime(12, 0), Berlin));
    const QRect glyph = *X.Shape(Clock).begin();
    const QPoint at = X.Geometry(Clock).topLeft() + glyph.center();
    Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", "2", "--delay", "80",
        "1"});
    Program->AwaitWindow("Options");
    QTest::qWait(400);
    Keys({"Insert"});
    const xcb_window_t editor = Program->AwaitWindow("New alarm");
    QTest::qWait(400);
    Xdotool({"type", "--delay", "20", "Work"});
    Keys({"alt+t", "Home"});
    Xdotool({"type", "--delay", "40", "070000"});
    // Monday first in Germany: Saturday and Sunday are the last two.
    Keys({"alt+e", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space", "Tab", "space"});
    QTest::qWait(200);
    Screenshot(editor, QStringLiteral("weekday-editor"));
    Keys({"Return"});
    Program->AwaitGone("New alarm");
    QTest::qWait(200);
    Screenshot(Program->AwaitWindow("Options"), QStringLiteral("weekday-options"));
    Keys({"Return"});
    Program->AwaitGone("Options");
    EXPECT_TRUE(WaitFor([&] { return Stored().value(QStringLiteral("Alarm0_days")).toString() == "1,2,3,4,5"; }, 5000));
    Stop();
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    const QString seven = TimeToStr(EncodeTime(7, 0, 0, 0), german);
    EXPECT_EQ(Stored().value(QStringLiteral("Alarm0_t")).toString(), seven);
    EXPECT_EQ(Stored().value(QStringLiteral("Alarm0_d")).toString(), "");
    EXPECT_TRUE(ReadRaw(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf"))).contains("Alarm0_days=\"1,2,3,4,5\"\n"));

    const auto morning = [&](int day, int hour = 6, int minute = 59, int second = 55) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), Berlin);
    };
    // Friday.
    const std::vector<QDateTime> friday = Run(morning(27), 12, QStringLiteral("weekday-notice"));
    ASSERT_EQ(friday.size(), 1u);
    EXPECT_GE(friday[0], morning(27, 7, 0, 0));
    EXPECT_LT(friday[0], morning(27, 7, 0, 2));
    // Saturday, and Sunday through the hour that summer time skips, and its
    // morning.
    EXPECT_TRUE(Run(morning(28), 12).empty());
    const QDateTime skipped(QDate(2026, 3, 29), QTime(1, 59, 50), Berlin);
    EXPECT_TRUE(Run(skipped, 20).empty());
    EXPECT_TRUE(Run(morning(29), 12).empty());
    // Monday, in summer time.
    const std::vector<QDateTime> monday = Run(morning(30), 12);
    ASSERT_EQ(monday.size(), 1u);
    EXPECT_EQ(morning(30, 7, 0, 0).toUTC(), QDateTime(QDate(2026, 3, 30), QTime(5, 0), QTimeZone::utc()));
    EXPECT_GE(monday[0], morning(30, 7, 0, 0));
    EXPECT_LT(monday[0], morning(30, 7, 0, 2));

    EXPECT_EQ(Stored().value(QStringLiteral("Alarms")).toString(), "1");
    EXPECT_EQ(Stored().value(QStringLiteral("Alarm0_days")).toString(), "1,2,3,4,5");
    EXPECT_EQ(Stored().value(QStringLiteral("Alarm0_msg")).toString(), "Work");
}

// Monday to Friday at 23:50, repeated on Friday by the notice's 15 minutes:
// the program ends before midnight, and started again just before 00:05 on
// Saturday it rings then, from the moment the settings file kept; not on
// Sunday; on Monday at 00:05.
TEST_F(WeekdayAlarmTest, AFridayNightRepeatPastMidnightRingsOnSaturdayOnceAfterARestart)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WindowManager wm;
    WriteRaw(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")),
        "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nAlarmsOnTop=0\n"
        "NormPos=\"200,300,321,331\"\nAlarms=1\nAlarm0_d=\nAlarm0_t=23:50:00\nAlarm0_msg=Late shift\n"
        "Alarm0_days=\"1,2,3,4,5\"\n");
    const auto at = [&](int day, int hour, int minute, int second) {
        return QDateTime(QDate(2027, 1, day), QTime(hour, minute, second), Berlin);
    };

    // Friday 1 January 2027.
    Start(at(1, 23, 49, 57));
    const auto [friday, notice] = AwaitNotice(8);
    ASSERT_TRUE(friday);
    EXPECT_GE(*friday, at(1, 23, 50, 0));
    EXPECT_LT(*friday, at(1, 23, 50, 2));
    QTest::qWait(400);
    // "Repeat", the notice's second button.
    const QRect box = X.Geometry(notice);
    Xdotool({"mousemove", QString::number(box.left() + 265), QString::number(box.top() + 44), "click", "1"});
    Program->AwaitGone("Alarm!");
    const QString saturday0005 = QString::number(at(2, 0, 5, 0).toSecsSinceEpoch());
    EXPECT_TRUE(WaitFor([&] { return Stored().value(QStringLiteral("Alarm0_once")).toString() == saturday0005; }, 5000));
    Stop();
    EXPECT_EQ(Stored().value(QStringLiteral("Alarm0_t")).toString(), "00:05:00");
    EXPECT_EQ(Stored().value(QStringLiteral("Alarm0_days")).toString(), "1,2,3,4,5");
    EXPECT_EQ(Stored().value(QStringLiteral("Alarm0_once")).toString(), saturday0005);

    // Saturday, started again.
    const std::vector<QDateTime> saturday = Run(at(2, 0, 4, 55), 12, QStringLiteral("weekday-once"));
    ASSERT_EQ(saturday.size(), 1u);
    EXPECT_GE(saturday[0], at(2, 0, 5, 0));
    EXPECT_LT(saturday[0], at(2, 0, 5, 2));
    EXPECT_FALSE(Stored().contains(QStringLiteral("Alarm0_once")));
    EXPECT_TRUE(Run(at(3, 0, 4, 55), 12).empty());
    const std::vector<QDateTime> monday = Run(at(4, 0, 4, 55), 12);
    ASSERT_EQ(monday.size(), 1u);
    EXPECT_GE(monday[0], at(4, 0, 5, 0));
    EXPECT_LT(monday[0], at(4, 0, 5, 2));
}

} // namespace
