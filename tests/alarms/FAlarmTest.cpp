/*
 * Tests the alarm notice window against a real alarm book and real widgets. A typical test puts an
 * alarm in the book, opens a notice on it, acts on the notice by slot call, click or key, and then
 * reads back the alarm, the book and the pointers that tie the two together. The fixture holds the
 * book, a recorder of error messages and the formats in force. Closing a notice only schedules its
 * deletion, so its fields can still be read until the pending deletions are flushed, and a test
 * that wants to see it gone must flush first.
 */
#include "alarms/FAlarm.h"

#include "TestAccessibility.h"
#include "TestFormats.h"
#include "TestSupport.h"
#include "alarm/AlarmBook.h"
#include "platform/core/Conversions.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <functional>

namespace {

// A TDateTime counts in days, so a millisecond is one part in 86,400,000 of 1.0.
constexpr double OneMSec = 1.0 / 86400000;

// The result has a day part of zero, which is what makes an alarm an everyday one: At(7, 30) is
// 7.5 / 24 = 0.3125.
TDateTime At(int hour, int minute, int second = 0)
{
    return EncodeTime(hour, minute, second, 0);
}

// The whole part is the day and the fraction the time, so even midnight on a date differs from an
// everyday midnight, which is plain 0.
TDateTime On(int year, int month, int day, int hour, int minute, int second = 0)
{
    return EncodeDate(year, month, day) + At(hour, minute, second);
}

void ReleaseClosedNotices()
{
    // A null receiver means every object. Objects under deleteLater would otherwise wait for an
    // event loop, and the test bodies run none of their own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AlarmNotice : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the book can still be walked here. The
    // walk finds a notice only through its alarm's Dialog pointer.
    void TearDown() override
    {
        // Notices left open go with the test.
        for (int i = 0; i < Alarms.Count(); ++i)
            if (TAlarmNotice* notice = Alarms.Alarm(i)->Dialog)
                static_cast<TAlarmDlg*>(notice)->deleteLater();
        // Flushing here frees the notices while the book, the recorder and the formats still
        // exist.
        ReleaseClosedNotices();
    }

    // The fixture never deletes the alarm once the book has it. After a step that removes an
    // alarm, its pointer is good for comparison only, as in an IndexOf check.
    TAlarm* AddAlarm(TDateTime time, const QString& text = {})
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        alarm->Text = text;
        Alarms.Add(alarm);
        return alarm;
    }

    // As the due check opens one.
    TAlarmDlg* Open(TAlarm* alarm)
    {
        // The notice has no parent, so it lives until it is closed and flushed, deleted outright
        // or swept up by TearDown. Hold it in a QPointer where the test looks at it after the
        // flush.
        auto* notice = new TAlarmDlg;
        notice->SetAlarm(alarm, Alarms);
        notice->show();
        return notice;
    }

    // Finds a child by object name and type at any depth. The names are part of what the tests
    // rely on, so renaming a control in the notice fails here, with the name in the message.
    template <class T>
    static T* Control(QWidget* notice, const char* name)
    {
        T* control = notice->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QString Text(QWidget* notice, const char* name) { return Control<QLineEdit>(notice, name)->text(); }
    // Reads the text rather than the value, so it also returns entries that are not numbers, such
    // as "x".
    static QString Interval(QWidget* notice) { return Control<QSpinBox>(notice, "eRepeat")->text(); }

    // As if typed: the box's own edit takes any text.
    static void SetRepeat(QWidget* notice, const QString& text)
    {
        // setText passes by the spin box's validator, which real key presses have to get through.
        // That is how "1000" or "x" can reach the notice at all.
        Control<QSpinBox>(notice, "eRepeat")->findChild<QLineEdit*>()->setText(text);
    }

    // Members are destroyed in reverse order: the book goes first, while the recorder and the
    // formats are still in place.
    TFormatScope Formats{EnglishUSFormats()};
    TErrorBoxRecorder Errors;
    TAlarmBook Alarms;
};

TEST_F(AlarmNotice, IsAFixedSizeWindowOfItsOwnCentredOnTheScreen)
{
    TAlarmDlg* notice = Open(AddAlarm(At(7, 30)));
    EXPECT_EQ(notice->windowTitle(), "Alarm!");
    // Not a tool window: those are left out of the task lists.
    EXPECT_EQ(notice->windowType(), Qt::Window);
    EXPECT_TRUE(notice->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(notice->size(), QSize(307, 179));
    // Equal limits are what fix the size.
    EXPECT_EQ(notice->minimumSize(), notice->maximumSize());
    EXPECT_EQ(notice->font().pixelSize(), 11);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    // Centres are whole pixels and the window's sides are odd, so a pixel of rounding on each axis
    // is let through.
    EXPECT_LE((notice->geometry().center() - centre).manhattanLength(), 2);
    EXPECT_FALSE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(AlarmNotice, HasItsControlsTextsAndTabOrder)
{
    TAlarmDlg* notice = Open(AddAlarm(At(7, 30)));
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Date"}, {"Label2", "Time"}, {"Label3", "Message"}, {"Label4", "Repeat interval"}, {"Label5", "min"}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(Control<QLabel>(notice, name)->text(), text);

    auto* done = Control<QPushButton>(notice, "Button1");
    auto* repeat = Control<QPushButton>(notice, "Button2");
    EXPECT_EQ(done->text(), "Done");
    EXPECT_EQ(repeat->text(), "Repeat");
    // The default button is the one Enter presses while no other button has the focus.
    EXPECT_TRUE(done->isDefault());
    EXPECT_FALSE(repeat->isDefault());

    EXPECT_TRUE(Control<QLineEdit>(notice, "eDate")->isReadOnly());
    EXPECT_TRUE(Control<QLineEdit>(notice, "eTime")->isReadOnly());
    EXPECT_TRUE(Control<QPlainTextEdit>(notice, "eMessage")->isReadOnly());
    // The interval is one spin box where the edit and its arrows stood.
    auto* interval = Control<QSpinBox>(notice, "eRepeat");
    EXPECT_FALSE(interval->isReadOnly());
    EXPECT_EQ(Interval(notice), "15");
    EXPECT_EQ(interval->minimum(), 0);
    EXPECT_EQ(interval->maximum(), 999);
    EXPECT_FALSE(interval->wrapping());
    EXPECT_EQ(Control<QLineEdit>(notice, "eDate")->geometry(), QRect(32, 4, 75, 21));
    EXPECT_EQ(interval->geometry(), QRect(80, 156, 45, 21));
    // Beside its arrows, the widest interval fits.
    const QLineEdit* digits = interval->findChild<QLineEdit*>();
    EXPECT_GE(digits->contentsRect().width(), digits->fontMetrics().horizontalAdvance(QStringLiteral("999")));

    // The interval has the focus at the start although it comes last in the tab order.
    EXPECT_EQ(notice->focusWidget(), Control<QWidget>(notice, "eRepeat"));
    QStringList order;
    QWidget* widget = Control<QWidget>(notice, "eDate");
    // The focus chain is a ring, so the walk ends when it is back at eDate. It passes over widgets
    // that Tab does not stop at and Qt's own inner parts, whose names start with "qt_", such as
    // the edit inside the spin box.
    do {
        if (widget->focusPolicy() & Qt::TabFocus && !widget->objectName().startsWith(QLatin1String("qt_")))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget->objectName() != "eDate");
    EXPECT_EQ(order, QStringList({"eDate", "eTime", "eMessage", "Button1", "Button2", "eRepeat"}));
}

struct TFillCase {
    const char* Name;
    TFormatSettings Formats;
    TDateTime Time;
    QString Date;
    QString TimeText;
};

TEST_F(AlarmNotice, ShowsEverydayOrTheShortDateAndTheLongTime)
{
    // The third case is 07:29:59.999 and must show 07:29:59: the seconds are cut off, not rounded
    // up to 07:30:00. The last has a time of exactly zero and must still show its date and
    // 12:00:00 AM.
    const TFillCase cases[] = {
        {"everyday", EnglishUSFormats(), At(7, 30), "Everyday", "7:30:00 AM"},
        {"everyday afternoon", EnglishUSFormats(), At(19, 5, 9), "Everyday", "7:05:09 PM"},
        {"everyday with milliseconds", GermanFormats(), At(7, 29, 59) + 999 * OneMSec, "Everyday", "07:29:59"},
        {"one day", GermanFormats(), On(2024, 12, 24, 7, 30, 15), "24.12.2024", "07:30:15"},
        {"one day, US", EnglishUSFormats(), On(2025, 3, 1, 0, 0), "3/1/2025", "12:00:00 AM"},
    };
    for (const TFillCase& c : cases) {
        // Takes the place of the fixture's formats for this turn, and has to stand before the
        // notice is opened and filled.
        TFormatScope formats(c.Formats);
        TAlarmDlg* notice = Open(AddAlarm(c.Time));
        EXPECT_EQ(Text(notice, "eDate"), c.Date) << c.Name;
        EXPECT_EQ(Text(notice, "eTime"), c.TimeText) << c.Name;
        EXPECT_EQ(notice->windowTitle(), "Alarm!") << c.Name;
        notice->close();
    }
}

TEST_F(AlarmNotice, ShowsEachMessageLineAsOneLineOfPlainText)
{
    // Each CR LF pair must give one break, not two, and the tags must stay as typed instead of
    // turning the text bold.
    TAlarmDlg* notice = Open(AddAlarm(At(7, 30), "Wake up\r\n<b>Train</b> at 8\r\nCall Anna"));
    QTextDocument* document = Control<QPlainTextEdit>(notice, "eMessage")->document();
    ASSERT_EQ(document->blockCount(), 3);
    EXPECT_EQ(document->findBlockByNumber(0).text(), "Wake up");
    EXPECT_EQ(document->findBlockByNumber(1).text(), "<b>Train</b> at 8");
    EXPECT_EQ(document->findBlockByNumber(2).text(), "Call Anna");
}

TEST_F(AlarmNotice, LinksBothWaysWhileOpen)
{
    TAlarm* alarm = AddAlarm(At(7, 30));
    TAlarmDlg* notice = Open(alarm);
    EXPECT_EQ(alarm->Dialog, notice);
    EXPECT_EQ(notice->Alarm, alarm);
}

TEST_F(AlarmNotice, DoneKeepsAnEverydayAlarmAndRemovesAOneDayAlarm)
{
    TAlarm* everyday = AddAlarm(At(7, 30));
    TAlarm* oneDay = AddAlarm(On(2024, 12, 24, 7, 30));
    // Same time as the alarm before it, so the removal below passes only if it goes by the alarm
    // itself and not by its time.
    TAlarm* other = AddAlarm(On(2024, 12, 24, 7, 30));

    QPointer<TAlarmDlg> first = Open(everyday);
    first->Button1Click();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(everyday->Dialog, nullptr);
    EXPECT_EQ(everyday->AlarmTime, At(7, 30));
    ASSERT_EQ(Alarms.Count(), 3);

    QPointer<TAlarmDlg> second = Open(oneDay);
    second->Button1Click();
    EXPECT_FALSE(second->isVisible());
    // Readable because the closed notice is not deleted until the flush below.
    EXPECT_EQ(second->Alarm, nullptr);
    // Stops the test if the count is off, since the next lines index the book.
    ASSERT_EQ(Alarms.Count(), 2);
    EXPECT_EQ(Alarms.Alarm(0), everyday);
    EXPECT_EQ(Alarms.Alarm(1), other);

    ReleaseClosedNotices();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

// Before and After have the same kind of day part: zero in both for an everyday alarm, a real date
// in both otherwise.
struct TRepeatCase {
    const char* Name;
    TDateTime Before;
    const char* Interval;
    TDateTime After;
};

TEST_F(AlarmNotice, RepeatMovesTheAlarmOnByTheInterval)
{
    // The interval 999 is 16 h 39 min. From 10:00 that reaches 26:39, which is 2:39 on the next
    // day for a one-day alarm, while an everyday alarm wraps round to 2:39 and keeps day zero. For
    // the same reason 23:45 plus 15 must give 0 and not 1.0. A leading blank and a plus sign are
    // accepted in the text.
    const TRepeatCase cases[] = {
        {"one day, 0", On(2024, 5, 6, 10, 0), "0", On(2024, 5, 6, 10, 0)},
        {"one day, 15", On(2024, 5, 6, 10, 0), "15", On(2024, 5, 6, 10, 15)},
        {"one day, 90", On(2024, 5, 6, 10, 0), "90", On(2024, 5, 6, 11, 30)},
        {"one day, 999", On(2024, 5, 6, 10, 0), "999", On(2024, 5, 7, 2, 39)},
        {"one day past midnight", On(2024, 12, 31, 23, 50), "15", On(2025, 1, 1, 0, 5)},
        {"one day, signed and blank-led", On(2024, 5, 6, 10, 0), " +15", On(2024, 5, 6, 10, 15)},
        {"everyday, 0", At(7, 0), "0", At(7, 0)},
        {"everyday, 15", At(7, 0), "15", At(7, 15)},
        {"everyday, 90", At(7, 0), "90", At(8, 30)},
        {"everyday, 999", At(7, 0), "999", At(23, 39)},
        {"everyday past midnight", At(23, 50), "15", At(0, 5)},
        {"everyday, 999 past midnight", At(10, 0), "999", At(2, 39)},
        {"everyday to exactly midnight", At(23, 45), "15", At(0, 0)},
        {"everyday keeps its milliseconds", At(23, 59, 59) + 250 * OneMSec, "1", At(0, 0, 59) + 250 * OneMSec},
    };
    for (const TRepeatCase& c : cases) {
        TAlarm* alarm = AddAlarm(c.Before);
        QPointer<TAlarmDlg> notice = Open(alarm);
        SetRepeat(notice, c.Interval);
        notice->Button2Click();
        // Adding fractions of a day is not exact, so a tenth of a millisecond is allowed.
        EXPECT_NEAR(alarm->AlarmTime, c.After, OneMSec / 10) << c.Name;
        // The day is compared exactly, because the tolerance alone would accept a value a hair
        // before midnight for one on it.
        EXPECT_EQ(DatePart(alarm->AlarmTime), DatePart(c.After)) << c.Name;
        EXPECT_FALSE(notice->isVisible()) << c.Name;
        EXPECT_EQ(alarm->Dialog, nullptr) << c.Name;
    }
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AlarmNotice, RepeatWithABadIntervalShowsTheErrorAndChangesNothing)
{
    // Two kinds of failure: the first two are whole numbers outside 0 to 999 and fail as a time,
    // while the others fail earlier, when the text is turned into an integer.
    const std::pair<const char*, const char*> cases[] = {
        {"1000", "Invalid argument to time encode."},
        {"-5", "Invalid argument to time encode."},
        {"x", "'x' is not a valid integer value."},
        {"", "'' is not a valid integer value."},
        {"1.5", "'1.5' is not a valid integer value."},
    };
    for (const auto& [interval, message] : cases) {
        // Emptied each turn, so that the comparison below proves exactly one message for this
        // interval.
        Errors.Messages.clear();
        const TDateTime before = On(2024, 5, 6, 10, 0);
        TAlarm* alarm = AddAlarm(before);
        TAlarmDlg* notice = Open(alarm);
        SetRepeat(notice, interval);
        // As the button does it: the guard shows what escapes.
        Control<QPushButton>(notice, "Button2")->click();
        EXPECT_EQ(Errors.Messages, QStringList{message}) << interval;
        EXPECT_EQ(Errors.Captions.last(), "Mirelle");
        // Exact equality, with no tolerance: a refused interval must leave the alarm's time
        // untouched.
        EXPECT_EQ(alarm->AlarmTime, before) << interval;
        EXPECT_TRUE(notice->isVisible()) << interval;
        EXPECT_EQ(alarm->Dialog, notice) << interval;
        EXPECT_EQ(notice->Alarm, alarm) << interval;
        // The rejected text stays in the box, where the user can correct it.
        EXPECT_EQ(Interval(notice), interval);
        notice->close();
    }
}

TEST_F(AlarmNotice, EscRepeatsWithTheIntervalShownAndEnterIsDone)
{
    TAlarm* repeated = AddAlarm(On(2024, 5, 6, 10, 0));
    TAlarmDlg* first = Open(repeated);
    SetRepeat(first, "30");
    // Escape takes the Repeat path and not a plain close, so the alarm moves by the 30 minutes in
    // the box.
    QTest::keyClick(Control<QWidget>(first, "eRepeat"), Qt::Key_Escape);
    EXPECT_FALSE(first->isVisible());
    EXPECT_NEAR(repeated->AlarmTime, On(2024, 5, 6, 10, 30), OneMSec / 10);

    TAlarm* done = AddAlarm(On(2024, 5, 6, 10, 0));
    TAlarmDlg* second = Open(done);
    // The key goes to the spin box and has to get past it to the default button.
    QTest::keyClick(Control<QWidget>(second, "eRepeat"), Qt::Key_Return);
    EXPECT_FALSE(second->isVisible());
    // A one-day alarm is gone after Done. IndexOf is given the old pointer only to look for it.
    EXPECT_EQ(Alarms.Alarms().IndexOf(done), -1);

    // Enter on a focused button presses that button.
    TAlarm* focused = AddAlarm(On(2024, 5, 6, 10, 0));
    TAlarmDlg* third = Open(focused);
    // Without the focus here Enter would press Done and remove the alarm. The interval was left at
    // 15, hence 10:15 below.
    Control<QWidget>(third, "Button2")->setFocus();
    QTest::keyClick(Control<QWidget>(third, "Button2"), Qt::Key_Return);
    EXPECT_FALSE(third->isVisible());
    EXPECT_NEAR(focused->AlarmTime, On(2024, 5, 6, 10, 15), OneMSec / 10);
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AlarmNotice, EveryWayOfClosingClearsTheLinkAndFreesTheNotice)
{
    // The last way closes the QWindow beneath the widget, as a request from the desktop would.
    // That window handle exists only because Open has already shown the notice.
    const std::pair<const char*, std::function<void(TAlarmDlg*)>> ways[] = {
        {"Done", [](TAlarmDlg* n) { n->Button1Click(); }},
        {"Repeat", [](TAlarmDlg* n) { n->Button2Click(); }},
        {"close", [](TAlarmDlg* n) { n->close(); }},
        {"window manager", [](TAlarmDlg* n) { n->windowHandle()->close(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        TAlarm* alarm = AddAlarm(At(7, 30));
        QPointer<TAlarmDlg> notice = Open(alarm);
        closeIt(notice);
        EXPECT_FALSE(notice->isVisible()) << name;
        EXPECT_EQ(alarm->Dialog, nullptr) << name;
        // Checked before the flush, while the notice is closed but not yet deleted.
        EXPECT_EQ(notice->Alarm, nullptr) << name;
        ReleaseClosedNotices();
        EXPECT_TRUE(notice.isNull()) << name;
    }
    // Closing neither removes nor moves the alarm.
    TAlarm* alarm = AddAlarm(On(2024, 5, 6, 10, 0));
    Open(alarm)->close();
    EXPECT_EQ(alarm->AlarmTime, On(2024, 5, 6, 10, 0));
    // The four turns above used everyday alarms, which Done and Repeat leave in the book, so this
    // fifth alarm must sit at index 4.
    EXPECT_EQ(Alarms.Alarms().IndexOf(alarm), 5 - 1);
}

// What the notice changes, the book tells (so the clock saves it); each way
// of closing says it closed (so the clock comes back on top).
TEST_F(AlarmNotice, TellsTheBookWhatChangedAndSaysWhenItCloses)
{
    // Told is the number of Changed signals expected. Done on an everyday alarm alters nothing in
    // the book, so it must stay silent, while a removal or a move is told once.
    const struct {
        const char* Name;
        TDateTime Time;
        std::function<void(TAlarmDlg*)> Act;
        int Told;
    } cases[] = {
        {"Done, one day", On(2024, 5, 6, 10, 0), [](TAlarmDlg* n) { n->Button1Click(); }, 1},
        {"Done, every day", At(7, 30), [](TAlarmDlg* n) { n->Button1Click(); }, 0},
        {"Repeat", At(7, 30), [](TAlarmDlg* n) { n->Button2Click(); }, 1},
        {"close", On(2024, 5, 6, 10, 0), [](TAlarmDlg* n) { n->close(); }, 0},
    };
    for (const auto& c : cases) {
        int told = 0;
        int closed = 0;
        // Connected before the alarm is added, so a count of 0 also requires that adding one sends
        // no signal.
        const QMetaObject::Connection changed
            = QObject::connect(&Alarms, &TAlarmBook::Changed, [&told] { ++told; });
        TAlarmDlg* notice = Open(AddAlarm(c.Time));
        QObject::connect(notice, &TAlarmDlg::Closed, [&closed] { ++closed; });
        c.Act(notice);
        // The lambda refers to this turn's counter and the book outlives the turn, so the
        // connection must be cut before the counter goes.
        QObject::disconnect(changed);
        EXPECT_EQ(told, c.Told) << c.Name;
        EXPECT_EQ(closed, 1) << c.Name;
        // Frees the notice, and its connection with it, while the closed counter it refers to
        // still exists.
        ReleaseClosedNotices();
    }
}

TEST_F(AlarmNotice, OutlivesItsAlarmSafely)
{
    for (const char* action : {"Done", "Repeat", "close"}) {
        QPointer<TAlarmDlg> notice = Open(AddAlarm(On(2024, 5, 6, 10, 0)));
        AddAlarm(At(8, 0));
        // As the options replace them.
        TSafeList none;
        // Replaces both alarms with an empty list while the notice is open. The notice must drop
        // its pointer and stay usable.
        Alarms.Assign(none, {});
        EXPECT_EQ(notice->Alarm, nullptr) << action;
        // With an alarm present this text would bring up an error on Repeat. With none, Repeat
        // must simply close, which the empty error list at the end confirms.
        SetRepeat(notice, "x");
        if (QLatin1String(action) == QLatin1String("Done"))
            Control<QPushButton>(notice, "Button1")->click();
        else if (QLatin1String(action) == QLatin1String("Repeat"))
            Control<QPushButton>(notice, "Button2")->click();
        else
            notice->close();
        EXPECT_FALSE(notice->isVisible()) << action;
        EXPECT_EQ(Alarms.Count(), 0) << action;
        ReleaseClosedNotices();
        EXPECT_TRUE(notice.isNull()) << action;
    }
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(AlarmNotice, FreedWithoutClosingItLeavesItsAlarmIdle)
{
    TAlarm* alarm = AddAlarm(At(7, 30));
    // No close comes first, so clearing the link falls to the destruction itself. A pointer left
    // in Dialog would be followed by TearDown.
    delete Open(alarm);
    EXPECT_EQ(alarm->Dialog, nullptr);
}

// Typed is sent as key presses and so meets the validator, unlike the text given to SetRepeat.
struct TStepCase {
    const char* Typed;
    Qt::Key Key;
    const char* Shown;
};

TEST_F(AlarmNotice, UpAndDownStepTheIntervalWithinItsLimits)
{
    // For "5000" the first three digits are taken and the fourth refused, leaving 500, and Down
    // gives 499. For "-5" only the 5 gets in, so Up gives 6. For "x" nothing does, so the opening
    // 15 stays and becomes 16. At 0 and 999 the value stops and does not wrap.
    const TStepCase cases[] = {
        {"15", Qt::Key_Up, "16"},
        {"15", Qt::Key_Down, "14"},
        {"0", Qt::Key_Down, "0"},
        {"999", Qt::Key_Up, "999"},
        {"998", Qt::Key_Up, "999"},
        {"500", Qt::Key_Up, "501"},
        // What the box refuses is never typed: the fourth digit, the sign,
        // a letter.
        {"5000", Qt::Key_Down, "499"},
        {"-5", Qt::Key_Up, "6"},
        {"x", Qt::Key_Up, "16"},
    };
    for (const TStepCase& c : cases) {
        TAlarmDlg* notice = Open(AddAlarm(At(7, 30)));
        auto* interval = Control<QSpinBox>(notice, "eRepeat");
        // With the old text selected, the first accepted key replaces it. A refused key leaves it
        // as it was.
        interval->selectAll();
        QTest::keyClicks(interval, QString::fromLatin1(c.Typed));
        QTest::keyClick(interval, c.Key);
        EXPECT_EQ(Interval(notice), c.Shown) << c.Typed << " " << c.Key;
        notice->close();
    }
}

TEST_F(AlarmNotice, AScreenReaderHearsEachStepOfTheIntervalAsItsValue)
{
    TAlarmDlg* notice = Open(AddAlarm(At(7, 30)));
    auto* interval = Control<QSpinBox>(notice, "eRepeat");
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(interval);
    // Ends the test on null, as the lines below call through the pointer.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::SpinBox);
    ASSERT_NE(read->valueInterface(), nullptr);
    // One step up from the opening 15 must be read as 16.
    QTest::keyClick(interval, Qt::Key_Up);
    EXPECT_EQ(read->valueInterface()->currentValue().toInt(), 16);
    EXPECT_EQ(read->valueInterface()->maximumValue().toInt(), 999);
}

}

TEST_F(AlarmNotice, IsReadAsAnAlertThatSaysItsMessageAndWhenItIsDue)
{
    struct TCase {
        TDateTime Time;
        QString Late;
        const char* Heard;
    };
    // The spoken text is the title, the message and when it is due, each closed by a full stop.
    // The line break in the message is heard as a space. A late text takes the place of the whole
    // due phrase, and an empty one leaves that phrase alone.
    const TCase cases[] = {
        {At(7, 30), {}, "Alarm! Feed the cat. Due 7:30:00 AM every day."},
        {On(2027, 1, 1, 10, 0, 2), {}, "Alarm! Feed the cat. Due 10:00:02 AM on 1/1/2027."},
        {At(7, 30), QStringLiteral("Due at 7:30:00 AM, 2 h ago"), "Alarm! Feed the cat. Due at 7:30:00 AM, 2 h ago."},
    };
    for (const TCase& c : cases) {
        TAlarmDlg* notice = Open(AddAlarm(c.Time, QStringLiteral("Feed\r\nthe cat")));
        // Set after the notice is open, so the name that is read must follow a later change.
        notice->SetLate(c.Late);
        EXPECT_EQ(AccessibleRole(notice), "AlertMessage");
        EXPECT_EQ(AccessibleName(notice), c.Heard);
        notice->close();
    }
}

TEST_F(AlarmNotice, AScreenReaderHearsEachBoxByTheLabelBesideIt)
{
    TAlarmDlg* notice = Open(AddAlarm(At(7, 30), QStringLiteral("Tea")));
    // A box has no caption of its own, so it is announced by its label, while a button uses its
    // own text.
    EXPECT_EQ(Controls(*notice),
        (QStringList{"EditableText: Date", "EditableText: Time", "EditableText: Message", "Button: Done",
            "Button: Repeat", "SpinBox: Repeat interval"}));
    // The buddy link is what ties a label to its box. The first entry names std::pair so that the
    // bare braces after it can take the same type.
    for (const auto& [label, box] : {std::pair{"Label1", "eDate"}, {"Label2", "eTime"}, {"Label3", "eMessage"},
             {"Label4", "eRepeat"}})
        EXPECT_EQ(Control<QLabel>(notice, label)->buddy(), Control<QWidget>(notice, box)) << label;
    EXPECT_EQ(Clashes(*notice), QStringList());
}

TEST_F(AlarmNotice, TakesItsColoursFromTheDesktop)
{
    // In force before the notice is opened, and until the end of the test.
    const TDesktopPalette contrast(HighContrast());
    TAlarmDlg* notice = Open(AddAlarm(At(7, 30)));
    // An empty list means that no colour strays from the application's palette.
    EXPECT_EQ(ColoursNotFrom(*notice, QApplication::palette()), QStringList());
    // The check above would hold for whatever palette is set. This one pins a fixed colour,
    // proving that the contrast palette really reached the message box.
    EXPECT_EQ(Control<QWidget>(notice, "eMessage")->palette().color(QPalette::Base), QColor(32, 32, 32));
    notice->close();
}
