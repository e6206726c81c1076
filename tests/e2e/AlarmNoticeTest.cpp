// An alarm's notice on a real X server under a window manager: it opens in
// its second from the clock's own timer, titled and centred, above a normal
// window; when it is done the clock window is on top again.
#include "TestFormats.h"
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

// The moment the first notice is shown.
class TShownAt : public QObject {
public:
    TShownAt() { qApp->installEventFilter(this); }
    ~TShownAt() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TAlarmDlg*>(watched) && Moment == 0)
            Moment = Now();
        return false;
    }

    TDateTime Moment = 0;
};

class AlarmNoticeTest : public testing::TestWithParam<bool> {
protected:
    AlarmNoticeTest()
    {
        // The clock's settings go to a folder of this test alone.
        qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
        // The clock runs in real time from a fixed moment.
        Elapsed.start();
        SetClockSource([this, start = LocalToMSecsSinceEpoch(Start, LocalZone())] { return start + Elapsed.elapsed(); });
        DovrinForm = new TDovrinForm;
        DovrinForm->FDtFormat = u'T';
        DovrinForm->FClockFont.Name = QStringLiteral("Liberation Sans");
        DovrinForm->FClockFont.Size = 18;
        DovrinForm->FClockFont.Color = clBlack;
    }

    ~AlarmNoticeTest() override
    {
        delete DovrinForm;
        DovrinForm = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetClockSource({});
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

TEST_P(AlarmNoticeTest, OpensAboveANormalWindowAndGivesTheTopBackToTheClock)
{
    WindowManager wm;
    DovrinForm->FAlarmsOnTop = GetParam();
    DovrinForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(DovrinForm));
    auto* alarm = new TAlarm;
    alarm->AlarmTime = EncodeTime(9, 0, 0, 0);
    alarm->Text = QStringLiteral("Stand-up\r\nRoom 4");
    DovrinForm->FAlarms.Add(alarm);

    QWidget normal;
    normal.setWindowTitle(QStringLiteral("Other"));
    normal.setGeometry(300, 250, 700, 500);
    normal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&normal));
    normal.activateWindow();
    QTest::qWait(200);

    TShownAt shownAt;
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenNotice() != nullptr; }, 6000));
    TAlarmDlg* notice = OpenNotice();
    // Shown by the tick in 09:00:00 itself.
    EXPECT_EQ(StripMSec(TimePart(shownAt.Moment)), EncodeTime(9, 0, 0, 0));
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
    EXPECT_EQ(DovrinForm->FAlarms.Count(), 1);
    QTest::qWait(300);
    EXPECT_EQ(StackIndex(X, noticeFrame), -1);
    const int clock = StackIndex(X, X.TopLevel(WindowOf(DovrinForm)));
    EXPECT_GT(clock, StackIndex(X, X.TopLevel(WindowOf(&normal))));
    Screenshot(GetParam() ? "done-on-top" : "done");
}

INSTANTIATE_TEST_SUITE_P(AlarmsOnTop, AlarmNoticeTest, testing::Bool());

}
