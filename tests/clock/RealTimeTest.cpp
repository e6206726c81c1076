// Alarms in real time: the wall clock jumps (a machine that slept, a stopped
// process, a clock set by hand), summer time begins and ends, the time zone
// changes, and the program was not running. Every notice the clock opens is
// recorded with the late line it shows; each is closed as it opens, so a
// second notice of the same alarm would show.
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"
#include "alarms/FAlarm.h"
#include "clock/FMain.h"
#include "platform/desktop/Application.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

namespace {

TDateTime At(int hour, int minute, int second = 0)
{
    return EncodeTime(hour, minute, second, 0);
}

TDateTime On(int year, int month, int day, int hour, int minute, int second = 0)
{
    return EncodeDate(year, month, day) + At(hour, minute, second);
}

qint64 Utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC).toMSecsSinceEpoch();
}

constexpr qint64 Second = 1000;

// One notice as it opened: the alarm's message, the late line ("" when
// hidden), its size, and the instant it opened.
struct TOpened {
    QString Text;
    QString Late;
    QSize Size;
    qint64 AtMSecs;
};

class RealTime : public testing::Test {
protected:
    void SetUp() override
    {
        NewClock();
        qApp->installEventFilter(&Shown);
    }

    // A clock of its own with no alarms, whose due check has not looked yet.
    void NewClock()
    {
        delete DovrinForm;
        Alarms = std::make_unique<TAlarmBook>();
        DovrinForm = new TDovrinForm(*Alarms);
        DovrinForm->Timer1->stop();
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&Shown);
        delete DovrinForm;
        DovrinForm = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TAlarm* Add(TDateTime time, const QString& text)
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        alarm->Text = text;
        Alarms->Add(alarm);
        return alarm;
    }

    // One tick at the clock's instant; the notices it opens are recorded
    // and closed with their close box.
    void Tick()
    {
        Guard([] { DovrinForm->CheckAlarms(); });
        Record();
    }

    void Record()
    {
        for (TAlarmDlg* notice : Shown.Notices) {
            const auto* late = notice->findChild<QLabel*>(QStringLiteral("lLate"));
            Opened.push_back({notice->Alarm->Text, late->isHidden() ? QString() : late->text(), notice->size(),
                Clock.Get()});
            notice->close();
        }
        Shown.Notices.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The notices in the order they are shown.
    class TShown : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                if (auto* notice = qobject_cast<TAlarmDlg*>(watched))
                    Notices.push_back(notice);
            return false;
        }
        std::vector<TAlarmDlg*> Notices;
    };

    void TickAt(qint64 msecs)
    {
        Clock.Set(msecs);
        Tick();
    }

    // A tick every second from `from` to `to`, both included.
    void TickEverySecond(qint64 from, qint64 to)
    {
        for (qint64 at = from; at <= to; at += Second)
            TickAt(at);
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const TOpened& opened : Opened)
            texts << opened.Text;
        return texts;
    }

    QStringList Lates() const
    {
        QStringList lates;
        for (const TOpened& opened : Opened)
            lates << opened.Late;
        return lates;
    }

    TFormatScope Formats{GermanFormats()};
    TZoneClock Clock{"Europe/Berlin", Utc(2027, 1, 1, 6, 29, 55)};
    TErrorBoxRecorder Errors;
    std::unique_ptr<TAlarmBook> Alarms;
    std::vector<TOpened> Opened;
    TShown Shown;
};

// ---- Gaps --------------------------------------------------------------------------------------

struct TGap {
    const char* Name;
    TDateTime From; // local, in Berlin
    TDateTime To;
    QStringList Texts; // the notices in the order they open
    QStringList Lates;
};

// Everyday alarms at 07:30, 08:00 and 09:00 and a one-day alarm of
// 1 January 2027, 08:30; the clock looks at `From`, then next at `To`.
TEST_F(RealTime, AfterAGapEveryAlarmThatPassedOpensOnceAndSaysHowLate)
{
    const TGap gaps[] = {
        {"70 s", On(2027, 1, 1, 7, 29, 55), On(2027, 1, 1, 7, 31, 5), {"07:30"}, {"Due at 07:30:00, 1 min ago"}},
        {"2 h", On(2027, 1, 1, 7, 29, 55), On(2027, 1, 1, 9, 30), {"07:30", "08:00", "1 Jan 08:30", "09:00"},
            {"Due at 07:30:00, 2 h ago", "Due at 08:00:00, 1 h 30 min ago", "Due at 08:30:00, 1 h ago",
                "Due at 09:00:00, 30 min ago"}},
        {"25 h", On(2027, 1, 1, 7, 29, 55), On(2027, 1, 2, 8, 30), {"1 Jan 08:30", "09:00", "07:30", "08:00"},
            {"Due at 01.01.2027 08:30:00, 1 day ago", "Due at 01.01.2027 09:00:00, 23 h 30 min ago",
                "Due at 07:30:00, 1 h ago", "Due at 08:00:00, 30 min ago"}},
        {"3 days", On(2027, 1, 1, 7, 29, 55), On(2027, 1, 4, 9, 30), {"1 Jan 08:30", "07:30", "08:00", "09:00"},
            {"Due at 01.01.2027 08:30:00, 3 days 1 h ago", "Due at 07:30:00, 2 h ago",
                "Due at 08:00:00, 1 h 30 min ago", "Due at 09:00:00, 30 min ago"}},
        {"a year", On(2027, 1, 1, 7, 29, 55), On(2028, 1, 1, 9, 30), {"1 Jan 08:30", "07:30", "08:00", "09:00"},
            {"Due at 01.01.2027 08:30:00, 365 days 1 h ago", "Due at 07:30:00, 2 h ago",
                "Due at 08:00:00, 1 h 30 min ago", "Due at 09:00:00, 30 min ago"}},
        {"within a minute", On(2027, 1, 1, 7, 29, 55), On(2027, 1, 1, 7, 31), {"07:30"}, {""}},
    };
    const QTimeZone berlin("Europe/Berlin");
    for (const TGap& gap : gaps) {
        NewClock();
        Opened.clear();
        Add(At(9, 0), "09:00");
        Add(At(8, 0), "08:00");
        Add(On(2027, 1, 1, 8, 30), "1 Jan 08:30");
        Add(At(7, 30), "07:30");
        TickAt(LocalToMSecsSinceEpoch(gap.From, berlin));
        EXPECT_TRUE(Opened.empty()) << gap.Name;
        const qint64 to = LocalToMSecsSinceEpoch(gap.To, berlin);
        TickAt(to);
        EXPECT_EQ(Texts(), gap.Texts) << gap.Name;
        EXPECT_EQ(Lates(), gap.Lates) << gap.Name;
        for (const TOpened& opened : Opened)
            EXPECT_EQ(opened.Size, opened.Late.isEmpty() ? QSize(307, 179) : QSize(307, 197)) << gap.Name;
        // None opens twice.
        TickEverySecond(to + Second, to + 5 * Second);
        EXPECT_EQ(Opened.size(), static_cast<size_t>(gap.Texts.size())) << gap.Name;
    }
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

// ---- Summer time -------------------------------------------------------------------------------

struct TSummerTime {
    const char* Name;
    const char* Zone;
    TDateTime Alarm; // an everyday time
    qint64 From;     // ticks every second in between
    qint64 To;
    qint64 Rings;    // the one notice opens here
};

TEST_F(RealTime, WhenSummerTimeBeginsOrEndsAnAlarmRingsOnceOnTime)
{
    const TSummerTime cases[] = {
        // 02:30 comes twice, as CEST and as CET.
        {"Berlin, autumn", "Europe/Berlin", At(2, 30), Utc(2026, 10, 25, 0, 0), Utc(2026, 10, 25, 2, 0),
            Utc(2026, 10, 25, 0, 30)},
        // 02:30 does not exist: it rings as the clock skips to 03:00.
        {"Berlin, spring", "Europe/Berlin", At(2, 30), Utc(2026, 3, 29, 0, 59, 50), Utc(2026, 3, 29, 1, 0, 10),
            Utc(2026, 3, 29, 1, 0)},
        {"New York, autumn", "America/New_York", At(1, 30), Utc(2026, 11, 1, 5, 0), Utc(2026, 11, 1, 7, 0),
            Utc(2026, 11, 1, 5, 30)},
        {"New York, spring", "America/New_York", At(2, 30), Utc(2026, 3, 8, 6, 59, 50), Utc(2026, 3, 8, 7, 0, 10),
            Utc(2026, 3, 8, 7, 0)},
    };
    for (const TSummerTime& c : cases) {
        NewClock();
        Opened.clear();
        Clock.SetZone(c.Zone);
        Add(c.Alarm, "Night");
        TickEverySecond(c.From, c.To);
        ASSERT_EQ(Opened.size(), 1u) << c.Name;
        EXPECT_EQ(Opened[0].AtMSecs, c.Rings) << c.Name;
        EXPECT_EQ(Opened[0].Late, "") << c.Name;
    }
}

// ---- The clock set back, the zone changed ------------------------------------------------------

TEST_F(RealTime, AClockSetBackAnHourAfterARingDoesNotRingAgain)
{
    Add(At(8, 0), "Morning");
    TickEverySecond(Utc(2027, 1, 1, 6, 59, 58), Utc(2027, 1, 1, 7, 0, 2));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].AtMSecs, Utc(2027, 1, 1, 7, 0));
    // Set back by hand to 07:00:00, then an hour and more of ticks.
    TickEverySecond(Utc(2027, 1, 1, 6, 0, 0), Utc(2027, 1, 1, 7, 0, 10));
    EXPECT_EQ(Opened.size(), 1u);
    // The next morning it rings.
    TickEverySecond(Utc(2027, 1, 2, 6, 59, 59), Utc(2027, 1, 2, 7, 0, 0));
    ASSERT_EQ(Opened.size(), 2u);
    EXPECT_EQ(Opened[1].AtMSecs, Utc(2027, 1, 2, 7, 0));
    EXPECT_EQ(Opened[1].Late, "");
}

TEST_F(RealTime, AChangeOfTimeZoneKeepsEachAlarmsLocalDayAndTime)
{
    Add(At(8, 0), "Morning");
    Add(At(9, 0), "Later");
    TickEverySecond(Utc(2027, 1, 1, 6, 59, 59), Utc(2027, 1, 1, 7, 0, 30));
    EXPECT_EQ(Texts(), QStringList{"Morning"});
    // 08:00:31 in Berlin is 02:00:31 in New York: "Morning" has rung today.
    Clock.SetZone("America/New_York");
    TickEverySecond(Utc(2027, 1, 1, 7, 0, 31), Utc(2027, 1, 1, 7, 0, 40));
    TickAt(Utc(2027, 1, 1, 13, 0));
    EXPECT_EQ(Texts(), QStringList{"Morning"});
    // 09:00 in New York.
    TickAt(Utc(2027, 1, 1, 13, 59, 59));
    TickAt(Utc(2027, 1, 1, 14, 0));
    TickAt(Utc(2027, 1, 2, 12, 59, 59));
    TickAt(Utc(2027, 1, 2, 13, 0));
    EXPECT_EQ(Texts(), (QStringList{"Morning", "Later", "Morning"}));
    ASSERT_EQ(Opened.size(), 3u);
    EXPECT_EQ(Opened[1].AtMSecs, Utc(2027, 1, 1, 14, 0));
    EXPECT_EQ(Opened[2].AtMSecs, Utc(2027, 1, 2, 13, 0));
    EXPECT_EQ(Lates(), (QStringList{"", "", ""}));
}

// ---- A start after the program was not running --------------------------------------------------

TEST_F(RealTime, AStartReportsTheAlarmsThatPassedWhileTheProgramWasNotRunning)
{
    const struct {
        const char* Name;
        QByteArray LastCheck;
        QStringList Texts;
        QStringList Lates;
    } cases[] = {
        // 1 January 2027, 07:00:00 in Berlin.
        {"looked last before the alarm", "LastCheck=1798783200\n", {"Dentist", "Wake up"},
            {"Due at 01.01.2027 08:30:00, 2 days 1 h ago", "Due at 07:30:00, 2 h ago"}},
        // 1 January 2027, 09:00:00 in Berlin.
        {"looked last after it", "LastCheck=1798790400\n", {"Wake up"}, {"Due at 07:30:00, 2 h ago"}},
        {"never looked", "", {}, {}},
    };
    for (const auto& c : cases) {
        delete DovrinForm;
        DovrinForm = nullptr;
        Alarms = std::make_unique<TAlarmBook>();
        Opened.clear();
        TSettingsFolder folder;
        WriteRaw(folder.File(), "[Options]\nAlarms=2\nAlarm0_d=01.01.2027\nAlarm0_t=08:30:00\nAlarm0_msg=Dentist\n"
                                "Alarm1_d=\nAlarm1_t=07:30:00\nAlarm1_msg=Wake up\n"
            + c.LastCheck);
        Clock.Set(Utc(2027, 1, 3, 8, 30));
        DovrinForm = new TDovrinForm(*Alarms);
        // The first show reads the settings and looks at the alarms.
        DovrinForm->show();
        DovrinForm->Timer1->stop();
        Record();
        EXPECT_EQ(Texts(), c.Texts) << c.Name;
        EXPECT_EQ(Lates(), c.Lates) << c.Name;
        TickEverySecond(Utc(2027, 1, 3, 8, 30, 1), Utc(2027, 1, 3, 8, 30, 5));
        EXPECT_EQ(Texts(), c.Texts) << c.Name;
        // The save stores where the clock looked last.
        DovrinForm->SaveSettings();
        EXPECT_EQ(folder.Disk()->value("LastCheck").toString(), "1798965005") << c.Name;
    }
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

} // namespace
