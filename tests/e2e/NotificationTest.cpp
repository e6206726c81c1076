// The real program with a real notification server (dunst) on a session bus
// of the test's own: a ringing alarm shows in the desktop's notifications
// beside its notice; the action chosen there answers the notice, and the
// alarm moves on or goes. With no server on the bus the notice is alone and
// nothing is said.
#include "TestBus.h"
#include "TestEnvironment.h"
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <optional>

namespace {

class NotificationTest : public testing::Test {
protected:
    ~NotificationTest() override
    {
        Program.reset();
        if (Server.state() != QProcess::NotRunning) {
            Server.terminate();
            Server.waitForFinished(5000);
        }
    }

    // The server on the bus, on the test's X server. Its menu of a
    // notification's actions is a script that picks the action the test
    // wrote into `choice`, as a user would pick it from the list.
    void StartServer()
    {
        const QString menu = Dir.filePath(QStringLiteral("menu.sh"));
        WriteRaw(menu, "#!/bin/sh\ntee -a '" + Dir.filePath(QStringLiteral("menu.txt")).toUtf8() + "' | grep -F \",$(cat '"
                + Dir.filePath(QStringLiteral("choice")).toUtf8() + "')]\"\n");
        QFile::setPermissions(menu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteRaw(Dir.filePath(QStringLiteral("dunstrc")), "[global]\ndmenu = " + menu.toUtf8() + "\n");
        Server.setProcessEnvironment(Environment());
        Server.setProcessChannelMode(QProcess::ForwardedChannels);
        EndsWithTest(Server);
        Server.start(QStringLiteral("dunst"), {QStringLiteral("-config"), Dir.filePath(QStringLiteral("dunstrc"))});
        ASSERT_TRUE(Server.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dunstctl({QStringLiteral("count")}).ok; }, 10000));
    }

    // The program in German formats, in Berlin, from 08:59:57 on 4 January
    // 2027, a Monday, its notices answered by no one on the screen. It
    // looked last a second before: an alarm due a few seconds ahead rings
    // even when a loaded machine starts the program after its time.
    void Start(const QByteArray& alarms)
    {
        const QDateTime start(QDate(2027, 1, 4), QTime(8, 59, 57), QTimeZone("Europe/Berlin"));
        ASSERT_TRUE(SetFakeWallClock(Dir.filePath(QStringLiteral("faketime")), start));
        WriteRaw(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")),
            "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=0\nDtFormat=T\nAlarmsOnTop=0\nLastCheck="
                + QByteArray::number(start.toSecsSinceEpoch() - 1) + "\n" + alarms);
        QProcessEnvironment environment;
        FakeWallClock(environment, Dir.filePath(QStringLiteral("faketime")));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Bus.Address());
        Program.emplace(Dir.filePath(QStringLiteral("config")), TStartup{.Environment = environment, .KeepOutput = true});
        ASSERT_NE(Program->Window(), XCB_NONE);
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Bus.Address());
        return environment;
    }

    struct TAnswer {
        bool ok = false;
        QByteArray out;
    };
    TAnswer Dunstctl(const QStringList& arguments) const
    {
        QProcess control;
        control.setProcessEnvironment(Environment());
        control.start(QStringLiteral("dunstctl"), arguments);
        if (!control.waitForFinished(10000))
            return {};
        return {control.exitStatus() == QProcess::NormalExit && control.exitCode() == 0, control.readAllStandardOutput()};
    }

    int Displayed() const { return Dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}).out.trimmed().toInt(); }

    // The notifications the server has taken off the screen, newest first,
    // as it holds them.
    QJsonArray History() const
    {
        const QJsonObject history = QJsonDocument::fromJson(Dunstctl({QStringLiteral("history")}).out).object();
        return history.value(QStringLiteral("data")).toArray().at(0).toArray();
    }

    static QString Field(const QJsonValue& notification, const char* name)
    {
        return notification.toObject().value(QLatin1String(name)).toObject().value(QStringLiteral("data")).toVariant().toString();
    }

    // Chooses the action from the server's menu of the notification.
    void Choose(const char* key) const
    {
        WriteRaw(Dir.filePath(QStringLiteral("choice")), key);
        ASSERT_TRUE(Dunstctl({QStringLiteral("context")}).ok);
    }

    QString Stored(const QString& name)
    {
        QSettings stored(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")), QSettings::IniFormat);
        return stored.value(QStringLiteral("Options/") + name).toString();
    }

    void Screenshot(const char* name) const
    {
        QProcess::execute(QStringLiteral("import"),
            {"-window", "root", QDir::temp().filePath(QStringLiteral("mirelle-%1.png").arg(QLatin1String(name)))});
    }

    QTemporaryDir Dir;
    TPrivateBus Bus;
    QProcess Server;
    std::optional<TProgram> Program;
    const TFormatSettings German = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
};

TEST_F(NotificationTest, TheServerShowsTheAlarmAndItsRepeatMovesTheAlarmOn)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    ASSERT_FALSE(Bus.Address().isEmpty());
    WindowManager wm;
    StartServer();
    Start("Alarms=1\nAlarm0_d=\nAlarm0_t=" + TimeToStr(EncodeTime(9, 0, 0, 0), German).toUtf8()
        + "\nAlarm0_msg=Coffee\n");
    Program->AwaitWindow("Alarm!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Displayed() == 1; }, 10000));
    QTest::qWait(500);
    Screenshot("notification");

    // "Repeat" chosen on the desktop, by the notice's interval.
    Choose("repeat");
    Program->AwaitGone("Alarm!");
    // The menu offered both actions.
    const QByteArray menu = ReadRaw(Dir.filePath(QStringLiteral("menu.txt")));
    EXPECT_TRUE(menu.contains("#Done (Alarm!)")) << menu.toStdString();
    EXPECT_TRUE(menu.contains("#Repeat (Alarm!)")) << menu.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Displayed() == 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored(QStringLiteral("Alarm0_t")) == "09:15:00"; }, 5000))
        << Stored(QStringLiteral("Alarm0_t")).toStdString();
    EXPECT_EQ(Stored(QStringLiteral("Alarms")), "1");
    EXPECT_EQ(Stored(QStringLiteral("Alarm0_d")), "");

    // What the server got.
    const QJsonArray history = History();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(Field(history[0], "appname"), "Mirelle");
    EXPECT_EQ(Field(history[0], "summary"), "Alarm!");
    EXPECT_EQ(Field(history[0], "body"), "Coffee\nDue 09:00:00 every day");
    EXPECT_TRUE(Program->Running());
}

TEST_F(NotificationTest, ItsDoneTakesAOneDayAlarmAway)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WindowManager wm;
    StartServer();
    Start("Alarms=1\nAlarm0_d=" + DateToStr(EncodeDate(2027, 1, 4), German).toUtf8() + "\nAlarm0_t="
        + TimeToStr(EncodeTime(9, 0, 0, 0), German).toUtf8() + "\nAlarm0_msg=Dentist\n");
    Program->AwaitWindow("Alarm!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Displayed() == 1; }, 10000));
    Choose("done");
    Program->AwaitGone("Alarm!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored(QStringLiteral("Alarms")) == "0"; }, 5000));
    const QJsonArray history = History();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(Field(history[0], "body"), "Dentist\nDue 09:00:00 on " + DateToStr(EncodeDate(2027, 1, 4), German));
}

// The program ended while its notice is open: nothing is left in the
// desktop's notifications that no program would answer.
TEST_F(NotificationTest, TheEndOfTheProgramTakesItsNotificationAway)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WindowManager wm;
    StartServer();
    Start("Alarms=1\nAlarm0_d=\nAlarm0_t=" + TimeToStr(EncodeTime(9, 0, 0, 0), German).toUtf8()
        + "\nAlarm0_msg=Coffee\n");
    Program->AwaitWindow("Alarm!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Displayed() == 1; }, 10000));
    EXPECT_EQ(Program->Close(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Displayed() == 0; }, 3000)) << Displayed();
    EXPECT_EQ(History().size(), 1);
}

TEST_F(NotificationTest, WithNoServerOnTheBusTheNoticeIsAloneAndNothingIsSaid)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WindowManager wm;
    Start("Alarms=1\nAlarm0_d=\nAlarm0_t=" + TimeToStr(EncodeTime(9, 0, 0, 0), German).toUtf8()
        + "\nAlarm0_msg=Coffee\n");
    Program->AwaitWindow("Alarm!");
    QTest::qWait(1500);
    EXPECT_EQ(Program->Windows("Alarm!").size(), 1u);
    EXPECT_TRUE(Program->Running());
    EXPECT_EQ(Program->Close(), 0);
    // The sound server is missing too; of the bus not a word.
    const QString said = Program->Err();
    EXPECT_FALSE(said.contains(QStringLiteral("bus"), Qt::CaseInsensitive)) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("notif"), Qt::CaseInsensitive)) << said.toStdString();
}

} // namespace
