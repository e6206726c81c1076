// A ringing alarm in the desktop's notifications, against a notification
// service of the test's own on a private session bus: what the service is
// sent, what its actions do to the notice and the alarm, and what answering
// the notice does to the notification.
#include "TestBus.h"
#include "TestClock.h"
#include "TestFormats.h"
#include "TestSupport.h"
#include "alarms/FAlarm.h"
#include "clock/FMain.h"
#include "platform/core/Conversions.h"
#include "platform/desktop/Application.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The bus, made before the program first looks for its session bus.
TPrivateBus* Bus = nullptr;

// Gives the test program a session bus of its own, started before the first test and ended after
// the last. The Bus pointer is good only between those two moments, so nothing may read it from a
// static initializer.
class TBusEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        Bus = new TPrivateBus;
        // Qt reads this variable when it first connects to the session bus and then keeps that
        // connection. Set any later, the clock would talk to the real desktop's service instead of
        // the fake one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", Bus->Address().toLatin1());
    }
    void TearDown() override
    {
        delete Bus;
        Bus = nullptr;
    }
};
// Registered while statics are initialized, before the tests run. GoogleTest owns the environment
// from here on and deletes it itself.
testing::Environment* const BusEnvironment = testing::AddGlobalTestEnvironment(new TBusEnvironment);

// One notification as the service got it.
struct TReceived {
    // Notify fills these fields by position, so their order must stay that of its parameters.
    QString App;
    uint Replaces = 0;
    QString Icon;
    QString Summary;
    QString Body;
    QStringList Actions;
    QVariantMap Hints;
    int Timeout = -1;
};

// A notification service: it takes what it is sent and says what it is told to.
class TFakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The service has a named connection of its own, apart from the one the clock uses, so the two
    // meet on the bus as separate peers. The object is registered before the name: whoever finds
    // the name also finds something there to call.
    explicit TFakeNotifications(QStringList capabilities)
        : FCapabilities(std::move(capabilities))
        , FBus(QDBusConnection::connectToBus(Bus->Address(), QStringLiteral("fake-notifications")))
    {
        // ExportAllSlots makes the public slots below the callable methods. A helper that must
        // stay off the bus belongs outside that section, as Emit does.
        FBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots);
        FBus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    // Gives the name back, so that the service of the next test or loop pass can take it. The last
    // test also relies on the name being gone once its first service has left scope.
    ~TFakeNotifications() override
    {
        FBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        FBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    }

    std::vector<TReceived> Received;
    // The ids the clock itself asked to close. Dismiss adds nothing here, which lets a test tell
    // the two ways of closing apart.
    std::vector<uint> Closed;

    // What the desktop says when the user chose an action, or the
    // notification has gone.
    void Invoke(uint id, const QString& key) { Emit(QStringLiteral("ActionInvoked"), {id, key}); }
    // The cast keeps the second argument unsigned on the bus. A plain 2 would be sent as a signed
    // int and give the signal another signature.
    void Dismiss(uint id) { Emit(QStringLiteral("NotificationClosed"), {id, uint(2)}); }

public slots:
    QStringList GetCapabilities() { return FCapabilities; }
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
        const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Received.push_back({app, replaces, icon, summary, body, actions, hints, timeout});
        // The size is taken after the push, so the first notification gets 41 and the second 42. A
        // new service starts at 41 again; the tests use these numbers directly.
        return static_cast<uint>(Received.size()) + 40;
    }
    void CloseNotification(uint id)
    {
        Closed.push_back(id);
        // The clock hears of a closing it asked for as well, with another reason than Dismiss
        // gives.
        Emit(QStringLiteral("NotificationClosed"), {id, uint(3)});
    }

private:
    // Sends over FBus, the connection that holds the service's name, so the signal comes from the
    // same peer that answered Notify. The types in `arguments` decide the signature: an id and a
    // key go out as an unsigned int and a string.
    void Emit(const QString& name, const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"), name);
        signal.setArguments(arguments);
        FBus.send(signal);
    }

    QStringList FCapabilities;
    QDBusConnection FBus;
};

// A TDateTime counts days, so date and time simply add up: 9:00 is 0.375 on top of the whole
// number for the day.
TDateTime On(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

// Lets the bus carry what is on its way, until `done` or five seconds.
bool Settle(const std::function<bool()>& done)
{
    // Events are processed while it waits, which the fake service needs too, since its slots run
    // in this same thread. False means the time ran out, so callers assert on the result.
    return QTest::qWaitFor(done, 5000);
}

// Runs a real clock form on a book of alarms and a clock that the test sets. TearDown deletes the
// form while the members below still exist, which matters because the form works on Alarms.
class Notifications : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a bus none of the tests can say anything. A fatal failure here keeps the test
        // body from running.
        ASSERT_FALSE(Bus->Address().isEmpty());
        // The name comes back in what the service is sent, as the icon and as the desktop-entry
        // hint.
        QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Mirelle"));
        DovrinForm = new TDovrinForm(Alarms);
        // With the timer stopped, no tick comes in while a test waits for the bus; the due check
        // runs where Ring calls it.
        DovrinForm->Timer1->stop();
    }

    void TearDown() override
    {
        delete DovrinForm;
        DovrinForm = nullptr;
        // Notices are freed by deferred deletion. Sending those events here frees them before the
        // next test instead of during it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QGuiApplication::setDesktopFileName({});
    }

    // The time decides the kind of alarm: a time of day alone, such as EncodeTime(9, 0, 0, 0),
    // rings every day, while one with a date, such as On(2024, 5, 6, 9, 0), belongs to that day.
    TAlarm* Add(TDateTime time, const QString& text)
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        alarm->Text = text;
        Alarms.Add(alarm);
        return alarm;
    }

    // The notice the tick opened for the alarm.
    TAlarmDlg* Ring(TAlarm* alarm, TDateTime now)
    {
        // The check takes its time from the fixed clock, so the clock must be set first. A failure
        // within the check ends up in Errors through Guard.
        Clock.Set(now);
        Guard([] { DovrinForm->CheckAlarms(); });
        // Null when the alarm did not ring, so callers can assert on it before they use the
        // notice.
        return alarm->Dialog ? static_cast<TAlarmDlg*>(alarm->Dialog) : nullptr;
    }

    TAlarmBook Alarms;
    // An hour before the first alarms, so nothing is due when the form is made.
    TFixedClock Clock{On(2024, 5, 6, 8, 0)};
    TFormatScope Formats{GermanFormats()};
    TErrorBoxRecorder Errors;
};

TEST_F(Notifications, ARingingAlarmIsSentWithItsMessageDueTimeIconAndActionsAndNoSound)
{
    // The message, then when it was due: on time the notice's due line, late
    // the notice's late line.
    const struct {
        // Now is the moment of the tick. In the last case it is 10:30:30 for an alarm of 09:00:30,
        // hence "1 h 30 min ago". The case with no message shows that the due line then stands
        // alone, without an empty line above it.
        TDateTime Alarm;
        TDateTime Now;
        const char* Text;
        const char* Body;
    } cases[] = {
        {EncodeTime(9, 0, 0, 0), On(2024, 5, 6, 9, 0), "Train\nplatform 4", "Train\nplatform 4\nDue 09:00:00 every day"},
        {On(2024, 5, 6, 9, 0), On(2024, 5, 6, 9, 0), "", "Due 09:00:00 on 06.05.2024"},
        {On(2024, 5, 6, 9, 0, 30), On(2024, 5, 6, 10, 30, 30), "Train", "Train\nDue at 09:00:30, 1 h 30 min ago"},
    };
    for (const auto& c : cases) {
        // On the bus before the alarm rings, and new in each pass, so Received holds this case's
        // notification alone.
        TFakeNotifications service({QStringLiteral("actions")});
        TAlarmDlg* notice = Ring(Add(c.Alarm, QString::fromUtf8(c.Text)), c.Now);
        ASSERT_NE(notice, nullptr) << c.Body;
        ASSERT_TRUE(Settle([&] { return !service.Received.empty(); })) << c.Body;
        ASSERT_EQ(service.Received.size(), 1u);
        const TReceived& got = service.Received.front();
        EXPECT_EQ(got.App, "Mirelle");
        EXPECT_EQ(got.Replaces, 0u);
        EXPECT_EQ(got.Icon, "org.example.Mirelle");
        EXPECT_EQ(got.Summary, "Alarm!");
        EXPECT_EQ(got.Body, QString::fromUtf8(c.Body));
        // A flat list of pairs, the key first and then its label. The keys are what ActionInvoked
        // brings back.
        EXPECT_EQ(got.Actions, (QStringList{"done", "Done", "repeat", "Repeat"}));
        EXPECT_EQ(got.Hints, (QVariantMap{{"suppress-sound", true}, {"desktop-entry", "org.example.Mirelle"}}));
        // It stays until it is answered, as the notice does.
        EXPECT_EQ(got.Timeout, 0);
        notice->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Empties the book, so the next case's alarm is the only one and again has index 0.
        Alarms.Remove(Alarms.Alarm(0));
    }
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(Notifications, AServiceThatReadsMarkupIsSentTheMessageEscaped)
{
    // The same message goes to a service without "body-markup" and to one with it. Only the second
    // may get entities: the first would show "&lt;b&gt;" to the user as it stands.
    for (const bool markup : {false, true}) {
        TFakeNotifications service(
            markup ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")} : QStringList{QStringLiteral("body")});
        TAlarmDlg* notice = Ring(Add(On(2024, 5, 6, 9, 0), QStringLiteral("<b>Tea</b> & cake")), On(2024, 5, 6, 9, 0));
        ASSERT_TRUE(Settle([&] { return !service.Received.empty(); }));
        EXPECT_EQ(service.Received.front().Body,
            markup ? "&lt;b&gt;Tea&lt;/b&gt; &amp; cake\nDue 09:00:00 on 06.05.2024"
                   : "<b>Tea</b> & cake\nDue 09:00:00 on 06.05.2024");
        notice->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Notifications, ItsActionsDoWhatTheNoticesButtonsDoAndCloseTheNotice)
{
    TFakeNotifications service({QStringLiteral("actions")});
    // Repeat moves the alarm on by the notice's interval.
    TAlarm* everyday = Add(EncodeTime(9, 0, 0, 0), QStringLiteral("Tea"));
    // The notice may be freed once its action is done, so a QPointer watches it, and the waits
    // below accept either a hidden notice or a freed one.
    QPointer<TAlarmDlg> notice = Ring(everyday, On(2024, 5, 6, 9, 0));
    ASSERT_TRUE(notice);
    // 20 differs from the 15 minutes the notice has by default, so 09:20 below proves that the
    // action reads the notice's own box.
    notice->findChild<QSpinBox*>(QStringLiteral("eRepeat"))->setValue(20);
    ASSERT_TRUE(Settle([&] { return service.Received.size() == 1; }));
    service.Invoke(41, QStringLiteral("repeat"));
    ASSERT_TRUE(Settle([&] { return !notice || !notice->isVisible(); }));
    EXPECT_EQ(TimeToStr(everyday->AlarmTime), "09:20:00");
    EXPECT_EQ(everyday->Kind(), TAlarmKind::Everyday);
    EXPECT_EQ(everyday->Dialog, nullptr);

    // Done takes a one-day alarm away.
    notice = Ring(Add(On(2024, 5, 6, 9, 10), QStringLiteral("Bus")), On(2024, 5, 6, 9, 10));
    ASSERT_TRUE(notice);
    ASSERT_TRUE(Settle([&] { return service.Received.size() == 2; }));
    // What the desktop says of other notifications, or of an action this
    // one does not have, leaves the notice as it is.
    service.Invoke(41, QStringLiteral("done"));
    service.Invoke(42, QStringLiteral("default"));
    // Nothing happening cannot be waited for with a condition, so the signals get a fixed time to
    // arrive.
    QTest::qWait(200);
    ASSERT_TRUE(notice && notice->isVisible());
    EXPECT_EQ(Alarms.Count(), 2);
    service.Invoke(42, QStringLiteral("done"));
    ASSERT_TRUE(Settle([&] { return !notice || !notice->isVisible(); }));
    ASSERT_EQ(Alarms.Count(), 1);
    EXPECT_EQ(Alarms.Alarm(0), everyday);
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(Notifications, TheNoticeAnsweredTakesItsNotificationOffTheDesktop)
{
    TFakeNotifications service({QStringLiteral("actions")});
    TAlarm* alarm = Add(EncodeTime(9, 0, 0, 0), QStringLiteral("Tea"));
    TAlarmDlg* notice = Ring(alarm, On(2024, 5, 6, 9, 0));
    ASSERT_TRUE(Settle([&] { return service.Received.size() == 1; }));
    QTest::keyClick(notice, Qt::Key_Escape); // Repeat
    ASSERT_TRUE(Settle([&] { return !service.Closed.empty(); }));
    EXPECT_EQ(service.Closed, std::vector<uint>{41});
    // The interval was left alone: 9:00 and 15 minutes.
    EXPECT_EQ(TimeToStr(alarm->AlarmTime), "09:15:00");

    // Dismissed on the desktop, the notification leaves the notice open,
    // and the notice answered later closes nothing more.
    notice = Ring(alarm, On(2024, 5, 6, 9, 15));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(Settle([&] { return service.Received.size() == 2; }));
    service.Dismiss(42);
    QTest::qWait(200);
    EXPECT_TRUE(notice->isVisible());
    notice->close();
    QTest::qWait(200);
    // Still the one id from the first round: 42 was already gone from the desktop, so the clock
    // must not ask to close it.
    EXPECT_EQ(service.Closed, std::vector<uint>{41});
}

TEST_F(Notifications, ANoticeAnsweredBeforeTheServiceAnsweredLeavesNoNotificationBehind)
{
    TFakeNotifications service({QStringLiteral("actions")});
    TAlarmDlg* notice = Ring(Add(EncodeTime(9, 0, 0, 0), QStringLiteral("Tea")), On(2024, 5, 6, 9, 0));
    ASSERT_NE(notice, nullptr);
    // Closed without waiting for the bus, so the clock does not yet have the id it would need to
    // close the notification.
    notice->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(300);
    // Either outcome is right: nothing was sent at all, or what was sent was closed again, once
    // the id was known.
    EXPECT_EQ(service.Received.size(), service.Closed.size());
}

TEST_F(Notifications, TurnedOffOrWithNoServiceOnTheBusTheNoticeIsAlone)
{
    {
        TFakeNotifications service({QStringLiteral("actions")});
        // The service is there and would answer, so an empty Received can only come from the
        // option.
        ChangeOptions(*DovrinForm, [](TClockOptions& o) { o.Notifications = false; });
        TAlarmDlg* notice = Ring(Add(EncodeTime(9, 0, 0, 0), QStringLiteral("Tea")), On(2024, 5, 6, 9, 0));
        ASSERT_NE(notice, nullptr);
        QTest::qWait(300);
        EXPECT_TRUE(service.Received.empty());
        notice->close();
        // Back on, so in the second half the missing service is the one thing that keeps the
        // notice alone.
        ChangeOptions(*DovrinForm, [](TClockOptions& o) { o.Notifications = true; });
    }
    // Checks the precondition of the second half: the block's end has taken the fake service off
    // the bus.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.Notifications")));
    TAlarmDlg* notice = Ring(Add(EncodeTime(10, 0, 0, 0), QStringLiteral("Tea")), On(2024, 5, 6, 10, 0));
    ASSERT_NE(notice, nullptr);
    QTest::qWait(300);
    EXPECT_TRUE(notice->isVisible());
    QTest::keyClick(notice, Qt::Key_Return); // Done
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

} // namespace

#include "NotificationTest.moc"
