// The real program under a faked wall clock (libfaketime, the steady clock
// left real): the face keeps the seconds while the program sleeps, and when
// the wall clock jumps two days and two hours forward while the program
// runs, as after a machine slept, every alarm that passed opens its notice
// once.
#include "TestFaces.h"
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {


class WallClockTest : public testing::Test {
protected:
    // The wall clock of the program stands at `at` from now on and runs on
    // from there; read by the program at every look.
    void SetWallClock(const QDateTime& at)
    {
        const std::optional<qint64> ahead = SetFakeWallClock(Dir.filePath(QStringLiteral("faketime")), at);
        ASSERT_TRUE(ahead);
        Offset = *ahead;
    }

    // The program's wall clock now, in milliseconds since 1970.
    qint64 ProgramNow() const { return QDateTime::currentMSecsSinceEpoch() + Offset; }

    // Starts the program with its settings in German, in Berlin, with the
    // faked clock; waits for its window.
    void Start(const QByteArray& settings)
    {
        WriteRaw(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")), settings);
        QProcessEnvironment environment;
        FakeWallClock(environment, Dir.filePath(QStringLiteral("faketime")));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        Program.emplace(Dir.filePath(QStringLiteral("config")), TStartup{.Environment = environment});
        ASSERT_NE(Program->Window(), XCB_NONE);
    }

    // The notices the program shows.
    int Notices() const { return static_cast<int>(Program->Windows("Alarm!").size()); }

    QTemporaryDir Dir;
    qint64 Offset = 0;
    std::optional<TProgram> Program;
    TXView X;
};

TEST_F(WallClockTest, AfterTheWallClockJumpedTwoDaysEveryPassedAlarmOpensOnce)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WindowManager wm;
    const QTimeZone berlin("Europe/Berlin");
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    const QByteArray date = DateToStr(EncodeDate(2027, 1, 1), german).toUtf8();
    SetWallClock(QDateTime(QDate(2027, 1, 1), QTime(7, 29, 55), berlin));
    Start("[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nAlarmsOnTop=0\n"
          "Alarms=3\n"
          "Alarm0_d=\nAlarm0_t=" + TimeToStr(EncodeTime(8, 0, 0, 0), german).toUtf8() + "\nAlarm0_msg=Coffee\n"
          "Alarm1_d=" + date + "\nAlarm1_t=" + TimeToStr(EncodeTime(8, 30, 0, 0), german).toUtf8() + "\nAlarm1_msg=Dentist\n"
          "Alarm2_d=\nAlarm2_t=" + TimeToStr(EncodeTime(9, 0, 0, 0), german).toUtf8() + "\nAlarm2_msg=Stand-up\n");
    QTest::qWait(1500);
    EXPECT_EQ(Notices(), 0);

    // 3 January, 09:30: 08:00 and 09:00 of that day, and the one-day alarm
    // of 1 January, have passed.
    // The system tells the program of a jump of its own clock at once; of
    // one faked for it, nothing does: it sees the jump when it next looks,
    // as the faces it left to the window system run out.
    SetWallClock(QDateTime(QDate(2027, 1, 3), QTime(9, 30, 0), berlin));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Notices() == 3; }, 20000)) << Notices();
    QTest::qWait(3000);
    EXPECT_EQ(Notices(), 3);
    EXPECT_TRUE(Program->Running());
}

TEST_F(WallClockTest, TheFaceKeepsTheSecondsWhileTheProgramSleeps)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WindowManager wm;
    const QTimeZone berlin("Europe/Berlin");
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    SetWallClock(QDateTime(QDate(2027, 1, 1), QTime(23, 59, 50), berlin));
    Start("[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\n");
    const xcb_window_t window = Program->Window();
    TFont font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = 18;
    std::map<qint64, QRegion> faces;
    const auto faceAt = [&](qint64 second) {
        auto face = faces.find(second);
        if (face == faces.end())
            face = faces.emplace(second,
                FaceShape(font, TimeToStr(LocalDateTime(second, berlin), german), X.Geometry(window).size())).first;
        return face->second;
    };
    // How often the program's own thread has stopped to wait.
    const auto waits = [&] {
        QFile status(QStringLiteral("/proc/%1/status").arg(Program->Pid()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf("voluntary_ctxt_switches:");
        return at < 0 ? -1 : text.mid(at + 24, text.indexOf('\n', at) - at - 24).trimmed().toInt();
    };
    // Its first faces come before it has settled.
    QTest::qWait(2500);

    // Eight seconds across midnight: every face read is that of the second
    // it was read in, or of the second before while the new one is on its
    // way; and every second shows. The faces to compare with are drawn
    // first, so the reading keeps up with the seconds on a slow machine.
    for (qint64 second = ProgramNow() / 1000 * 1000 - 1000; second <= ProgramNow() + 10000; second += 1000)
        faceAt(second);
    const int waitsBefore = waits();
    std::vector<qint64> shown;
    const qint64 end = ProgramNow() + 8000;
    while (ProgramNow() < end) {
        const qint64 before = ProgramNow();
        const QRegion shape = X.Shape(window);
        const qint64 after = ProgramNow();
        qint64 match = -1;
        for (qint64 second = before / 1000 * 1000 - 1000; second <= after; second += 1000)
            if (SameArea(shape, faceAt(second)))
                match = second;
        ASSERT_NE(match, -1) << "read at " << before;
        if (shown.empty() || shown.back() < match)
            shown.push_back(match);
        QTest::qWait(20);
    }
    ASSERT_GE(shown.size(), 7U);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i] - shown[i - 1], 1000) << i;
    // The window system shows them: the program woke for the next run of
    // faces at most, not for each second.
    const int woke = waits() - waitsBefore;
    EXPECT_GE(woke, 0);
    EXPECT_LE(woke, 4);
}

} // namespace
