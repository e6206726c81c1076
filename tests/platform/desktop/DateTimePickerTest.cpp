/*
 * Drives a date or time picker through its keyboard, its line edit, its drop-down calendar and its
 * accessibility interface, and compares the stored value with the text shown. A test puts format
 * settings in force first, then has the fixture build a picker in a fresh, active window, and then
 * sends input. The selected text tells which field the next key acts on. Much of the checking is
 * about what must not change: the hidden date or milliseconds, the other fields, and a disabled
 * picker.
 */
#include "platform/desktop/DateTimePicker.h"

#include "TestFormats.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace {

// A TDateTime counts in days, so a millisecond is one part in 24 * 60 * 60 * 1000.
constexpr double OneMSec = 1.0 / 86400000;

TDateTime On(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    // The date gives the whole days and the time the fraction, so their sum is one moment: noon is
    // the date plus 0.5.
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

// Custom formats with literal text and without separators.
TFormatSettings LiteralFormats()
{
    TFormatSettings s = GermanFormats();
    s.ShortDateFormat = QStringLiteral("yyyymmdd");
    // Letters in double quotes are literal text, so 14:05:33 is shown as 14h05m33.
    s.LongTimeFormat = QStringLiteral("hh\"h\"nn\"m\"ss");
    return s;
}

// A weekday's name before the date.
TFormatSettings NamedFormats()
{
    TFormatSettings s = EnglishUSFormats();
    // The "ddd" gives the weekday's short name, which follows from the date and so cannot be
    // stepped or typed.
    s.ShortDateFormat = QStringLiteral("ddd d mmm yyyy");
    return s;
}

// A picker in a window of its own, shown and focused as in a dialog.
class Picker : public testing::Test {
protected:
    TDateTimePicker* Make(TDateTimeKind kind, TDateTime value)
    {
        // This destroys the window of an earlier call and the picker in it, so a pointer from that
        // call must not be used again.
        FWindow = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(FWindow.get());
        auto* picker = new TDateTimePicker(FWindow.get());
        layout->addWidget(picker);
        picker->SetKind(kind);
        picker->SetDateTime(value);
        FWindow->show();
        FWindow->activateWindow();
        // Keyboard focus takes effect in an active window, so the test waits for that before it
        // gives the picker the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        picker->setFocus();
        return picker;
    }

    static QLineEdit* Edit(TDateTimePicker* picker) { return picker->findChild<QLineEdit*>(); }
    static QString Text(TDateTimePicker* picker) { return Edit(picker)->text(); }
    // The picker marks its current field by selecting it, which lets a test see where the next key
    // will go.
    static QString Selected(TDateTimePicker* picker) { return Edit(picker)->selectedText(); }

    static void Keys(TDateTimePicker* picker, const std::vector<Qt::Key>& keys)
    {
        for (Qt::Key key : keys)
            QTest::keyClick(picker, key);
    }

    std::unique_ptr<QWidget> FWindow;
};

struct TShowCase {
    const char* Name;
    TFormatSettings Formats;
    TDateTimeKind Kind;
    const char* Text;
};

}

TEST_F(Picker, ShowsTheShortDateOrTheLongTimeOfTheFormatSettings)
{
    // The afternoon hour tells 12-hour from 24-hour formats, the one-digit month and minute show
    // the zero padding, and the 250 milliseconds are never shown.
    const TDateTime value = On(2025, 3, 14, 14, 5, 33, 250);
    const TShowCase cases[] = {
        {"US date", EnglishUSFormats(), dtkDate, "3/14/2025"},
        {"US time", EnglishUSFormats(), dtkTime, "2:05:33 PM"},
        {"German date", GermanFormats(), dtkDate, "14.03.2025"},
        {"German time", GermanFormats(), dtkTime, "14:05:33"},
        {"dotted date", DottedFormats(), dtkDate, "14.03.25"},
        {"dotted time", DottedFormats(), dtkTime, "14.05.33"},
        {"date without separators", LiteralFormats(), dtkDate, "20250314"},
        {"time with letters", LiteralFormats(), dtkTime, "14h05m33"},
    };
    for (const TShowCase& c : cases) {
        // The formats are in force before the picker is made and stay so until its row is done.
        TFormatScope formats(c.Formats);
        TDateTimePicker* picker = Make(c.Kind, value);
        EXPECT_EQ(Text(picker), c.Text) << c.Name;
        // Showing a value must not round it to what the text can hold, so the stored one still has
        // its time of day and milliseconds.
        EXPECT_EQ(picker->DateTime(), value) << c.Name;
    }
}

TEST_F(Picker, TheDateDropsDownACalendarAndTheTimeHasSpinArrows)
{
    TFormatScope formats(EnglishUSFormats());
    TDateTimePicker* date = Make(dtkDate, On(2025, 3, 14));
    EXPECT_EQ(date->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_TRUE(date->DropButton()->isVisible());
    // A button without focus leaves the keyboard with the picker when it is clicked.
    EXPECT_EQ(date->DropButton()->focusPolicy(), Qt::NoFocus);
    // The line edit takes no text of its own; the picker turns keys into changes of a field.
    EXPECT_TRUE(Edit(date)->isReadOnly());

    // The date picker is gone after this call, so its checks have to come first.
    TDateTimePicker* time = Make(dtkTime, On(2025, 3, 14));
    EXPECT_EQ(time->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    EXPECT_FALSE(time->DropButton()->isVisible());
    // Alt+Down opens the calendar of a date picker, but a time picker has none to open.
    QTest::keyClick(time, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(time->DroppedDown());
}

struct TKeyCase {
    const char* Name;
    TFormatSettings Formats;
    TDateTimeKind Kind;
    TDateTime Value;
    std::vector<Qt::Key> Keys;
    TDateTime Expected;
    const char* Text;
    const char* Selected; // the field the keys act on next
};

// Left and Right pick a field, Up and Down step it round within its range
// (the year stops at the calendar's ends); what the picker does not show
// (the date of a time, milliseconds) stays.
TEST_F(Picker, ArrowKeysPickAndStepOneFieldAtATime)
{
    // Keys start at the first field, and End goes to the last. A step that leaves the day too big
    // cuts it to the month's length: 31 January goes to 28 February, and 29 February 2024 a year
    // down to 28 February 2023. A field that wraps carries nothing over: 23:59:59 with the second
    // stepped up is 23:59:00, and 23:05 with the hour stepped up is 0:05 on the same date.
    // Stepping the AM/PM field moves the time by twelve hours, from 14:05:33 to 2:05:33.
    const TKeyCase cases[] = {
        {"month up", EnglishUSFormats(), dtkDate, On(2025, 3, 14), {Qt::Key_Up}, On(2025, 4, 14), "4/14/2025", "4"},
        {"31st into a shorter month", EnglishUSFormats(), dtkDate, On(2025, 1, 31), {Qt::Key_Up}, On(2025, 2, 28),
            "2/28/2025", "2"},
        {"day wraps in its month", EnglishUSFormats(), dtkDate, On(2025, 3, 31), {Qt::Key_Right, Qt::Key_Up},
            On(2025, 3, 1), "3/1/2025", "1"},
        {"month wraps in its year", EnglishUSFormats(), dtkDate, On(2025, 12, 5), {Qt::Key_Up}, On(2025, 1, 5),
            "1/5/2025", "1"},
        {"year down", EnglishUSFormats(), dtkDate, On(2024, 2, 29), {Qt::Key_End, Qt::Key_Down}, On(2023, 2, 28),
            "2/28/2023", "2023"},
        {"year stops at 9999", EnglishUSFormats(), dtkDate, On(9999, 6, 1), {Qt::Key_End, Qt::Key_Up}, On(9999, 6, 1),
            "6/1/9999", "9999"},
        {"day first in German", GermanFormats(), dtkDate, On(2025, 3, 1), {Qt::Key_Down}, On(2025, 3, 31),
            "31.03.2025", "31"},
        {"Left stops at the first field", GermanFormats(), dtkDate, On(2025, 3, 1),
            {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}, On(2025, 3, 2), "02.03.2025", "02"},
        {"second wraps without carrying", EnglishUSFormats(), dtkTime, On(2025, 3, 14, 23, 59, 59, 250),
            {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up}, On(2025, 3, 14, 23, 59, 0, 250), "11:59:00 PM", "00"},
        {"hour past midnight keeps the date", EnglishUSFormats(), dtkTime, On(2025, 3, 14, 23, 5, 33, 250),
            {Qt::Key_Up}, On(2025, 3, 14, 0, 5, 33, 250), "12:05:33 AM", "12"},
        {"AM and PM", EnglishUSFormats(), dtkTime, EncodeTime(14, 5, 33, 0), {Qt::Key_End, Qt::Key_Down},
            EncodeTime(2, 5, 33, 0), "2:05:33 AM", "AM"},
        {"Right stops at the last field", GermanFormats(), dtkTime, EncodeTime(7, 30, 0, 0),
            {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, EncodeTime(7, 30, 59, 0),
            "07:30:59", "59"},
        {"minute between letters", LiteralFormats(), dtkTime, EncodeTime(14, 5, 33, 0), {Qt::Key_Right, Qt::Key_Up},
            EncodeTime(14, 6, 33, 0), "14h06m33", "06"},
        {"the weekday's name is no field", NamedFormats(), dtkDate, On(2025, 3, 14), {Qt::Key_Up},
            On(2025, 3, 15), "Sat 15 Mar 2025", "15"},
        {"a month's name steps", NamedFormats(), dtkDate, On(2025, 3, 14), {Qt::Key_Right, Qt::Key_Up},
            On(2025, 4, 14), "Mon 14 Apr 2025", "Apr"},
        {"day of a date without separators", LiteralFormats(), dtkDate, On(2025, 3, 14), {Qt::Key_End, Qt::Key_Up},
            On(2025, 3, 15), "20250315", "15"},
    };
    for (const TKeyCase& c : cases) {
        TFormatScope formats(c.Formats);
        TDateTimePicker* picker = Make(c.Kind, c.Value);
        Keys(picker, c.Keys);
        EXPECT_EQ(picker->DateTime(), c.Expected) << c.Name;
        EXPECT_EQ(Text(picker), c.Text) << c.Name;
        // The selection has to follow the text, whose length may change: after 12/5/2025 becomes
        // 1/5/2025 the month is selected as "1".
        EXPECT_EQ(Selected(picker), c.Selected) << c.Name;
    }
}

// A screen reader reads the picker as a spin button whose value is the
// date-time (the tests on the accessibility bus hear it change).
TEST_F(Picker, IsReadAsASpinButtonWhoseValueIsTheDateTime)
{
    TFormatScope formats(EnglishUSFormats());
    TDateTimePicker* picker = Make(dtkTime, On(2025, 3, 14, 7, 30));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(picker);
    // A null interface would crash the lines below, so the test stops here.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::SpinBox);
    ASSERT_NE(read->valueInterface(), nullptr);
    // The value is the whole TDateTime, with the date that a time picker does not show.
    EXPECT_EQ(read->valueInterface()->currentValue().toDouble(), On(2025, 3, 14, 7, 30));
    // Up takes the hour from 7 to 8 and Right goes to the minute. No minute starts with 9, so the
    // one digit is the whole field, and the time is 8:09.
    Keys(picker, {Qt::Key_Up, Qt::Key_Right, Qt::Key_9});
    EXPECT_EQ(read->valueInterface()->currentValue().toDouble(), On(2025, 3, 14, 8, 9));
}

struct TTypeCase {
    const char* Name;
    TFormatSettings Formats;
    TDateTimeKind Kind;
    TDateTime Value;
    const char* Typed;
    TDateTime Expected;
    const char* Text;
};

// Digits set the field and move on once it can take no more; a letter sets
// AM or PM; anything else is not taken.
TEST_F(Picker, TypingSetsFieldsButNoFreeText)
{
    // In "74509" the 7 can start no two-digit hour of a 12-hour clock, so 45 goes to the minute
    // and 09 to the second; PM stays, which makes it 19:45:09. In "1475" the 7 is a whole minute
    // and the 5 goes to the second. In "25" no hour is 25, so the 5 starts the hour again. In
    // "010299" the year takes its century from 2025 and becomes 2099.
    const TTypeCase cases[] = {
        {"US time", EnglishUSFormats(), dtkTime, On(2025, 3, 14, 14, 5, 33, 250), "74509",
            On(2025, 3, 14, 19, 45, 9, 250), "7:45:09 PM"},
        {"US time, AM", EnglishUSFormats(), dtkTime, EncodeTime(14, 5, 33, 0), "100000a", EncodeTime(10, 0, 0, 0),
            "10:00:00 AM"},
        {"German time", GermanFormats(), dtkTime, EncodeTime(14, 5, 33, 0), "083000", EncodeTime(8, 30, 0, 0),
            "08:30:00"},
        {"a digit that takes no second one moves on", GermanFormats(), dtkTime, EncodeTime(14, 5, 33, 0), "1475",
            EncodeTime(14, 7, 5, 0), "14:07:05"},
        {"an hour too big starts again", GermanFormats(), dtkTime, EncodeTime(14, 5, 33, 0), "25",
            EncodeTime(5, 5, 33, 0), "05:05:33"},
        {"US date", EnglishUSFormats(), dtkDate, On(2025, 3, 14), "12242020", On(2020, 12, 24), "12/24/2020"},
        {"two-digit year stays in its century", DottedFormats(), dtkDate, On(2025, 3, 14), "010299", On(2099, 2, 1),
            "01.02.99"},
        {"no free text", GermanFormats(), dtkTime, EncodeTime(14, 5, 33, 0), "x-: ", EncodeTime(14, 5, 33, 0),
            "14:05:33"},
        {"without separators", LiteralFormats(), dtkDate, On(2025, 3, 14), "19991231", On(1999, 12, 31), "19991231"},
    };
    for (const TTypeCase& c : cases) {
        TFormatScope formats(c.Formats);
        TDateTimePicker* picker = Make(c.Kind, c.Value);
        QTest::keyClicks(picker, QString::fromLatin1(c.Typed));
        // Backspace and Delete follow the typing in each row, and neither may clear a field or
        // change the value.
        Keys(picker, {Qt::Key_Backspace, Qt::Key_Delete});
        EXPECT_EQ(picker->DateTime(), c.Expected) << c.Name;
        EXPECT_EQ(Text(picker), c.Text) << c.Name;
    }
}

TEST_F(Picker, APlaceInTheTextPicksItsField)
{
    TFormatScope formats(GermanFormats());
    TDateTimePicker* picker = Make(dtkTime, EncodeTime(14, 5, 33, 0));
    // In 14:05:33 place 4 lies between the 0 and the 5 of the minute, and the whole field is
    // selected, not just the place.
    Edit(picker)->setCursorPosition(4);
    EXPECT_EQ(Selected(picker), "05");
    // The key steps the minute, so the place has changed the field that keys act on as well as the
    // selection.
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(Text(picker), "14:06:33");
    // Place 8 is behind the last character and still belongs to the last field.
    Edit(picker)->setCursorPosition(8);
    EXPECT_EQ(Selected(picker), "33");
}

TEST_F(Picker, TheCalendarSetsTheDateAndKeepsTheRest)
{
    TFormatScope formats(EnglishUSFormats());
    // The half day is noon, which a date picker does not show and which a date picked in the
    // calendar must not reset to midnight.
    TDateTimePicker* picker = Make(dtkDate, On(2025, 3, 14) + 0.5);
    QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(picker->DroppedDown());
    EXPECT_EQ(picker->Calendar()->selectedDate(), QDate(2025, 3, 14));
    // The keys go to the widget inside the calendar that has the focus, as it is the one that
    // handles them. Right moves on a day, and Return takes the date and closes the calendar.
    QTest::keyClick(picker->Calendar()->focusWidget(), Qt::Key_Right);
    QTest::keyClick(picker->Calendar()->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->DateTime(), On(2025, 3, 15) + 0.5);
    EXPECT_EQ(Text(picker), "3/15/2025");

    QTest::mouseClick(picker->DropButton(), Qt::LeftButton);
    ASSERT_TRUE(picker->DroppedDown());
    // Selecting a date from code does not emit clicked, so the test emits that signal itself, as a
    // mouse click on the day would.
    picker->Calendar()->setSelectedDate(QDate(1999, 12, 31));
    emit picker->Calendar()->clicked(QDate(1999, 12, 31));
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->DateTime(), On(1999, 12, 31) + 0.5);
}

TEST_F(Picker, ADisabledPickerNeitherStepsNorDropsDown)
{
    TFormatScope formats(EnglishUSFormats());
    TDateTimePicker* picker = Make(dtkDate, On(2025, 3, 14));
    picker->setEnabled(false);
    QTest::keyClick(picker, Qt::Key_Up);
    // This is a direct call and not an input event, so Qt's own blocking of input to disabled
    // widgets does not cover it; the picker has to refuse by itself.
    picker->DropDown();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(picker->DateTime(), On(2025, 3, 14));
    // On an enabled picker this digit would set the month, the first field, to April.
    QTest::keyClicks(picker, "4");
    EXPECT_EQ(picker->DateTime(), On(2025, 3, 14));
}

TEST_F(Picker, KeepsMillisecondsItDoesNotShow)
{
    TFormatScope formats(GermanFormats());
    // One millisecond before 7:30 the text must still say 07:29:59: the hidden part is cut off and
    // not rounded up.
    TDateTimePicker* picker = Make(dtkTime, EncodeTime(7, 29, 59, 999));
    EXPECT_EQ(Text(picker), "07:29:59");
    // The value is put together from the shown time and the 999 milliseconds, so losing the hidden
    // part would fail here even with the right text.
    EXPECT_EQ(picker->DateTime(), EncodeTime(7, 29, 59, 0) + 999 * OneMSec);
}
