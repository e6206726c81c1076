// An alarm's notice on a real X server under a window manager: it opens in
// its second from the clock's own timer, titled and centred, above a normal
// window, asks for attention and sounds through a sound server of the
// test's own until it is answered; when it is done the clock window is on
// top again.
#include "TestClock.h"
#include "TestEnvironment.h"
#include "TestFormats.h"
#include "TestSound.h"
#include "TestSettings.h"
#include "TestSupport.h"
#include "alarms/FAlarm.h"
#include "clock/FMain.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// The place of a top-level window in the stacking order, bottom first; -1
// when it is gone.
int StackIndex(const TXView& x, xcb_window_t topLevel)
{
    const std::vector<xcb_window_t> order = x.Stacking();
    const auto at = std::find(order.begin(), order.end(), topLevel);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

xcb_window_t WindowOf(QWidget* widget)
{
    return static_cast<xcb_window_t>(widget->winId());
}

TAlarmDlg* OpenNotice()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<TAlarmDlg*>(window); notice && notice->isVisible())
            return notice;
    return nullptr;
}

// The moments notices are shown, by the clock or as `at` tells it.
class TShownAt : public QObject {
public:
    explicit TShownAt(std::function<double()> at = [] { return Now(); })
        : FAt(std::move(at))
    {
        qApp->installEventFilter(this);
    }
    ~TShownAt() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TAlarmDlg*>(watched)) {
            Moments << FAt();
            if (Moment == 0)
                Moment = Moments.front();
        }
        return false;
    }

    // The first one.
    double Moment = 0;
    QList<double> Moments;

private:
    std::function<double()> FAt;
};

// The clock running in real time from a moment shortly before 09:00:00.
class TRunningClock {
protected:
    TAlarmBook Alarms;
    TRunningClock()
    {
        // The clock's settings go to a folder of this test alone.
        qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
        // The clock runs in real time from a fixed moment.
        Elapsed.start();
        SetClockSource([this, start = LocalToMSecsSinceEpoch(Start, LocalZone())] { return start + Elapsed.elapsed(); });
        DovrinForm = new TDovrinForm(Alarms);
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.DtFormat = u'T';
            o.Font.Name = QStringLiteral("Liberation Sans");
            o.Font.Size = 18;
            o.Font.Color = clBlack;
        });
    }

    ~TRunningClock()
    {
        delete DovrinForm;
        DovrinForm = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetClockSource({});
    }

    // Shows the clock at the fixed moment, however long the test took to
    // set up: an alarm whose second passed before the clock first looked
    // would wait for the next day.
    void ShowClock()
    {
        Elapsed.restart();
        DovrinForm->show();
    }

    void Screenshot(const char* name) const
    {
        const QString file = QDir::temp().filePath(QStringLiteral("mirelle-%1.png").arg(QLatin1String(name)));
        QProcess::execute(QStringLiteral("import"), {"-window", "root", file});
    }

    QTemporaryDir Settings;
    TFormatScope Formats{EnglishUSFormats()};
    const TDateTime Start = EncodeDate(2024, 5, 6) + EncodeTime(8, 59, 57, 300);
    QElapsedTimer Elapsed;
    TXView X;
};

class AlarmNoticeTest : public TRunningClock, public testing::TestWithParam<bool> {};

// An everyday alarm two seconds after the clock's current second, however
// long the windows before it took to show on a loaded machine: an alarm set
// for a second already looked at waits for the next day.
TAlarm* AlarmSoon(TAlarmBook& alarms, const QString& text)
{
    auto* alarm = new TAlarm;
    alarm->AlarmTime = StripMSec(TimePart(LocalDateTime(NowMSecsSinceEpoch() + 2000)));
    alarm->Text = text;
    alarms.Add(alarm);
    return alarm;
}

TEST_P(AlarmNoticeTest, OpensAboveANormalWindowAndGivesTheTopBackToTheClock)
{
    WindowManager wm;
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.AlarmsOnTop = GetParam(); });
    ShowClock();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(DovrinForm));
    QWidget normal;
    normal.setWindowTitle(QStringLiteral("Other"));
    normal.setGeometry(300, 250, 700, 500);
    normal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&normal));
    normal.activateWindow();
    TAlarm* alarm = AlarmSoon(Alarms, QStringLiteral("Stand-up\r\nRoom 4"));

    TShownAt shownAt;
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotice() != nullptr; }, 6000));
    TAlarmDlg* notice = OpenNotice();
    // Shown by the tick in the alarm's second itself.
    EXPECT_EQ(StripMSec(TimePart(shownAt.Moment)), alarm->AlarmTime);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
    QTest::qWait(300);

    EXPECT_EQ(X.Title(WindowOf(notice)), "Alarm!");
    const xcb_window_t noticeFrame = X.TopLevel(WindowOf(notice));
    EXPECT_NE(noticeFrame, WindowOf(notice)) << "not managed";
    // Centred as placed; the window manager's decorations may push it by their size.
    const QRect client = X.Geometry(WindowOf(notice));
    const QRect frame = X.Geometry(noticeFrame);
    EXPECT_EQ(client.size(), QSize(307, 179));
    const QPoint offCentre = frame.center() - QPoint(640, 512);
    EXPECT_LE(std::abs(offCentre.x()), frame.width() - client.width()) << frame.x() << "," << frame.y();
    EXPECT_LE(std::abs(offCentre.y()), frame.height() - client.height()) << frame.x() << "," << frame.y();
    EXPECT_GT(StackIndex(X, noticeFrame), StackIndex(X, X.TopLevel(WindowOf(&normal))));
    Screenshot(GetParam() ? "notice-on-top" : "notice");

    // "Done" with a real click.
    // Placed by what the X server holds: Qt may keep a stale position for a
    // window that the window manager took at the moment it started.
    const QPoint done = client.topLeft() + notice->findChild<QPushButton*>("Button1")->mapTo(notice, QPoint(37, 12));
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(done.x()), QString::number(done.y()), "click", "1"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotice() == nullptr; }, 3000));
    EXPECT_EQ(alarm->Dialog, nullptr);
    EXPECT_EQ(Alarms.Count(), 1);
    QTest::qWait(300);
    EXPECT_EQ(StackIndex(X, noticeFrame), -1);
    const int clock = StackIndex(X, X.TopLevel(WindowOf(DovrinForm)));
    EXPECT_GT(clock, StackIndex(X, X.TopLevel(WindowOf(&normal))));
    Screenshot(GetParam() ? "done-on-top" : "done");
}

INSTANTIATE_TEST_SUITE_P(AlarmsOnTop, AlarmNoticeTest, testing::Bool());

// The notices of alarms due at 09:00:00, and of `later` more due that many
// seconds after it, heard through a sound server of the test's own.
class AlarmSoundTest : public TRunningClock, public testing::Test {
protected:
    // Largest amplitudes: the theme's alarm sound played once reaches about
    // 0.44 at full volume, two of it at once nearly twice that.
    static constexpr double Loud = 0.1;

    void AddAlarm(int second, const char* text)
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = EncodeTime(9, 0, second, 0);
        alarm->Text = QString::fromLatin1(text);
        Alarms.Add(alarm);
    }

    static int OpenNotices()
    {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<TAlarmDlg*>(window) && window->isVisible();
        return count;
    }

    // Shows the clock and waits for the first notice: the recording's mark
    // when it was shown, or -1.
    double AwaitNotice(const TRecording& recording)
    {
        const TShownAt shownAt([&recording] { return recording.Mark(); });
        ShowClock();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(DovrinForm));
        if (!QTest::qWaitFor([] { return OpenNotice() != nullptr; }, 8000))
            return -1;
        return shownAt.Moment;
    }

    static void AwaitMark(const TRecording& recording, double seconds)
    {
        while (recording.Mark() < seconds)
            QTest::qWait(20);
    }

    static void ClickDone(const TXView& x, TAlarmDlg* notice)
    {
        const QPoint done = x.Geometry(WindowOf(notice)).topLeft()
            + notice->findChild<QPushButton*>("Button1")->mapTo(notice, QPoint(37, 12));
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(done.x()), QString::number(done.y()), "click", "1"}), 0);
    }
};

TEST_F(AlarmSoundTest, SoundsWithinHalfASecondRepeatsWhileOpenAndStopsWithinHalfASecondOfDone)
{
    WindowManager wm;
    TSoundServer server;
    const TRecording recording(server);
    AddAlarm(0, "Stand-up");
    const double opened = AwaitNotice(recording);
    ASSERT_GE(opened, 0);

    // Nothing before the notice (but what the recording may lag behind);
    // its sound within half a second.
    AwaitMark(recording, opened + 1);
    EXPECT_LT(recording.Levels(0, opened - 0.1).Peak, 0.001);
    const double sound = recording.SoundFrom(opened - 0.1, opened + 1);
    EXPECT_GE(sound, opened - 0.1);
    EXPECT_LE(sound, opened + 0.5);

    // The sound lasts a little over six seconds; after it, it starts again.
    AwaitMark(recording, opened + 9);
    EXPECT_GT(recording.Levels(opened + 6.8, 2).Peak, Loud);

    const double done = recording.Mark();
    ClickDone(X, OpenNotice());
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotice() == nullptr; }, 3000));
    AwaitMark(recording, done + 2.5);
    EXPECT_GE(recording.Levels(done - 1, 1).Peak, 0.001) << "silent before it was answered";
    EXPECT_LT(recording.Levels(done + 0.5, 2).Peak, 0.001);
}

TEST_F(AlarmSoundTest, SeveralNoticesOpenMakeOneSound)
{
    WindowManager wm;
    TSoundServer server;
    const TRecording recording(server);
    // Two at once, a third while they sound. The sound beeps once a second:
    // a sound of its own for the third would beep on the others' beeps.
    AddAlarm(0, "one");
    AddAlarm(0, "two");
    AddAlarm(2, "three");
    const double opened = AwaitNotice(recording);
    ASSERT_GE(opened, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotices() == 3; }, 5000));
    AwaitMark(recording, opened + 6);

    const double sound = recording.SoundFrom(opened - 0.1, opened + 1);
    ASSERT_GE(sound, opened - 0.1);
    const TRecording::TLevels levels = recording.Levels(sound, 5.5);
    EXPECT_GT(levels.Peak, 0.3);
    EXPECT_LT(levels.Peak, 0.6) << "two sounds at once";
}

TEST_F(AlarmSoundTest, TurnedOffTheNoticeOpensInSilenceAndTurnedOnTheNextSounds)
{
    TSoundServer server;
    const TRecording recording(server);
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Options]\nAlarmSound=0\n");
    AddAlarm(0, "quiet");
    AddAlarm(3, "heard");
    const TShownAt shownAt([&recording] { return recording.Mark(); });
    ShowClock();
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotices() == 1; }, 8000));
    EXPECT_FALSE(DovrinForm->Options().AlarmSound);
    // As the options dialog's OK does.
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.AlarmSound = true; });
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotices() == 2; }, 8000));
    ASSERT_EQ(shownAt.Moments.size(), 2);
    const double second = shownAt.Moments[1];
    AwaitMark(recording, second + 1);
    EXPECT_LT(recording.Levels(0, second - 0.1).Peak, 0.001);
    const double sound = recording.SoundFrom(second - 0.1, second + 1);
    EXPECT_GE(sound, second - 0.1);
    EXPECT_LE(sound, second + 0.5);
}

TEST_F(AlarmSoundTest, WithoutASoundServerTheNoticeOpensAsAlwaysAndOneLineSaysSo)
{
    TErrorBoxRecorder Box;
    // Standard error into a file while the clock runs.
    QTemporaryDir folder;
    const QString errors = folder.filePath(QStringLiteral("stderr"));
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(QFile::encodeName(errors).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    ::close(file);

    AddAlarm(0, "one");
    AddAlarm(3, "two");
    ShowClock();
    const bool opened = QTest::qWaitFor([] { return OpenNotices() == 1; }, 8000);
    const bool both = QTest::qWaitFor([] { return OpenNotices() == 2; }, 8000);
    QTest::qWait(500);
    TAlarmDlg* notice = OpenNotice();

    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(both);
    EXPECT_EQ(X.Title(WindowOf(notice)), "Alarm!");
    EXPECT_EQ(X.Geometry(WindowOf(notice)).size(), QSize(307, 179));
    EXPECT_TRUE(X.Viewable(WindowOf(notice)));
    QFile text(errors);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(text.readAll()).split(u'\n');
    EXPECT_EQ(lines.filter(QStringLiteral("sound")).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(Box.Messages, QStringList());
    ClickDone(X, notice);
}

TEST_F(AlarmSoundTest, TheNoticeAsksForAttentionUntilItIsAnswered)
{
    WindowManager wm;
    ShowClock();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(DovrinForm));
    QWidget normal;
    normal.setWindowTitle(QStringLiteral("Other"));
    normal.setGeometry(300, 250, 700, 500);
    normal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&normal));
    normal.activateWindow();
    AlarmSoon(Alarms, QStringLiteral("look"));
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotice() != nullptr; }, 8000));
    TAlarmDlg* notice = OpenNotice();
    const xcb_window_t window = WindowOf(notice);
    const xcb_atom_t demands = X.Atom("_NET_WM_STATE_DEMANDS_ATTENTION");
    const auto asks = [&] { return X.Values(window, "_NET_WM_STATE", XCB_ATOM_ATOM).contains(demands); };
    EXPECT_TRUE(QTest::qWaitFor(asks, 3000));
    QTest::qWait(1000);
    EXPECT_TRUE(asks());

    // Looked at, it asks no more; left open for another window, it asks
    // again.
    const QPoint caption = X.Geometry(WindowOf(notice)).topLeft() + QPoint(150, -8);
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(caption.x()), QString::number(caption.y()), "click", "1"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice->isActiveWindow() && !asks(); }, 3000));
    const QPoint other = X.Geometry(WindowOf(&normal)).topLeft() + QPoint(20, 20);
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(other.x()), QString::number(other.y()), "click", "1"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isActiveWindow() && asks(); }, 3000));
    ClickDone(X, notice);
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotice() == nullptr; }, 3000));
}

}
