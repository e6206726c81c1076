// The real program under a faked wall clock (libfaketime, the steady clock
// left real): the wall clock jumps two days and two hours forward while the
// program runs, as after a machine slept. Every alarm that passed opens its
// notice once, at once.
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/Conversions.h"
#include "platform/FormatSettings.h"
#include "TestSettings.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const char* const FakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

class WallClockTest : public testing::Test {
protected:
    ~WallClockTest() override
    {
        if (Program.state() != QProcess::NotRunning) {
            Program.kill();
            Program.waitForFinished(5000);
        }
    }

    // The wall clock of the program stands at `at` from now on and runs on
    // from there; read by the program at every look.
    void SetWallClock(const QDateTime& at)
    {
        const qint64 offset = QDateTime::currentSecsSinceEpoch() - at.toSecsSinceEpoch();
        QFile file(Dir.filePath(QStringLiteral("faketime")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::number(-offset).prepend(offset <= 0 ? "+" : "") + "\n");
    }

    // The notices the window manager lists.
    int Notices() const
    {
        int count = 0;
        for (const quint32 window : X.Values(X.Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW))
            if (X.Title(window) == QStringLiteral("Alarm!") && X.Viewable(window))
                ++count;
        return count;
    }

    QTemporaryDir Dir;
    QProcess Program;
    TXView X;
};

TEST_F(WallClockTest, AfterTheWallClockJumpedTwoDaysEveryPassedAlarmOpensOnce)
{
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(FakeTime))) << "libfaketime is not installed";
    WindowManager wm;
    const QTimeZone berlin("Europe/Berlin");
    const TFormatSettings german = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    const QByteArray date = DateToStr(EncodeDate(2027, 1, 1), german).toUtf8();
    WriteRaw(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")),
        "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nAlarmsOnTop=0\n"
        "Alarms=3\n"
        "Alarm0_d=\nAlarm0_t=" + TimeToStr(EncodeTime(8, 0, 0, 0), german).toUtf8() + "\nAlarm0_msg=Coffee\n"
        "Alarm1_d=" + date + "\nAlarm1_t=" + TimeToStr(EncodeTime(8, 30, 0, 0), german).toUtf8() + "\nAlarm1_msg=Dentist\n"
        "Alarm2_d=\nAlarm2_t=" + TimeToStr(EncodeTime(9, 0, 0, 0), german).toUtf8() + "\nAlarm2_msg=Stand-up\n");
    SetWallClock(QDateTime(QDate(2027, 1, 1), QTime(7, 29, 55), berlin));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLatin1(FakeTime));
    // A sanitizer build wants its runtime first; the faked clock comes first.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    environment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), Dir.filePath(QStringLiteral("faketime")));
    environment.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Program.setProcessEnvironment(environment);
    Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Program.start(QStringLiteral(MIRELLE_DOVRIN), {});
    ASSERT_TRUE(Program.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const quint32 window : X.Values(X.Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW))
                if (X.Title(window) == QStringLiteral("dovrin") && X.Viewable(window))
                    return true;
            return false;
        },
        10000));
    QTest::qWait(1500);
    EXPECT_EQ(Notices(), 0);

    // 3 January, 09:30: 08:00 and 09:00 of that day, and the one-day alarm
    // of 1 January, have passed.
    SetWallClock(QDateTime(QDate(2027, 1, 3), QTime(9, 30, 0), berlin));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Notices() == 3; }, 5000)) << Notices();
    QTest::qWait(3000);
    EXPECT_EQ(Notices(), 3);
    EXPECT_EQ(Program.state(), QProcess::Running);
}

} // namespace
