/*
 * Drives the alarm editor dialog as a user would, by mouse and keys, and compares what it shows
 * and what it writes back to the alarm. The fixture builds the dialog on an alarm of its own under
 * a fixed clock and fixed formats, then runs it modally while a callback acts inside the modal
 * loop. Tests call Editor first, may still change the alarm, and then call Run, noting the state
 * of controls inside the callback and judging it afterwards. OK writes to the alarm; the other
 * ways out must leave it as it was.
 */
#include "alarms/FAlarmEdit.h"

#include "TestAccessibility.h"
#include "TestDays.h"
#include "TestFormats.h"
#include "TestSupport.h"
#include "alarm/Alarm.h"
#include "platform/desktop/DateTimePicker.h"
#include "platform/desktop/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>

namespace {

// One millisecond as a fraction of a day, to give a moment a part below the second.
constexpr double OneMSec = 1.0 / MSecsPerDay;

// Time of day only, with a whole part of 0, which stands for an everyday alarm.
TDateTime At(int hour, int minute, int second = 0)
{
    return EncodeTime(hour, minute, second, 0);
}

// Midnight of the date; tests add At for the time.
TDateTime On(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// Holds the surroundings of one dialog at a time. Calling Editor again replaces the dialog and
// resets the time and text of the alarm, but not its days.
class AlarmEditor : public testing::Test {
protected:
    // The editor as the options dialog opens it, on the test's alarm.
    TAlarmEditDlg& Editor(TDateTime time, const QString& text = {}, bool isNew = false)
    {
        FAlarm.AlarmTime = time;
        FAlarm.Text = text;
        // Replaces the editor of an earlier call, so references and controls taken from that one
        // are no longer valid.
        FEditor = std::make_unique<TAlarmEditDlg>();
        // The dialog works on this very object, so a test reads the outcome from FAlarm once Run
        // has returned.
        FEditor->Alarm = &FAlarm;
        FEditor->IsNew = isNew;
        return *FEditor;
    }

    // Shows the editor modally; `answer` runs inside its modal loop and
    // should end it. An editor it leaves open ends with -1.
    int Run(const std::function<void()>& answer)
    {
        // A timer of 0 ms fires once ShowModal has entered its event loop, when the dialog is
        // visible. With the editor as context the call lapses if the editor is destroyed first.
        QTimer::singleShot(0, FEditor.get(), [this, answer] {
            answer();
            // Without this, a callback that fails to close the dialog would leave the test
            // hanging. The -1 differs from the results the tests expect, so the failure is seen.
            if (FEditor->isVisible())
                FEditor->done(-1);
        });
        return ShowModal(*FEditor);
    }

    // Finds a control by its object name, at any depth. The type must fit as well, so a control of
    // another class under the same name counts as missing.
    template <class T>
    T* Control(const char* name)
    {
        T* control = FEditor->findChild<T*>(QLatin1String(name));
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Reads the text from the line edit inside the picker, that is, what the user sees and not the
    // stored value.
    QString PickerText(const char* name) { return Control<TDateTimePicker>(name)->findChild<QLineEdit*>()->text(); }
    void Click(const char* name) { QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton); }
    void SetMessage(const QString& text) { Control<QPlainTextEdit>("eMessage")->setPlainText(text); }

    // In force before an editor is built, so that dates, times and the order of the week come out
    // in the American way on any machine.
    TFormatScope Formats{EnglishUSFormats()};
    // Friday 14 March 2025, 09:00.
    TFixedClock Clock{On(2025, 3, 14) + At(9, 0)};
    // Collects the texts of error boxes, so a refused OK can be checked without a box to answer.
    TErrorBoxRecorder Errors;
    TAlarm FAlarm;
    // Declared after FAlarm and therefore destroyed before it, so the dialog never outlives the
    // alarm it points to.
    std::unique_ptr<TAlarmEditDlg> FEditor;
};

}

TEST_F(AlarmEditor, IsAFixedSizeDialogCentredOnTheScreen)
{
    TAlarmEditDlg& editor = Editor(At(7, 30), "Wake up");
    // Read while the dialog is on the screen. It stays empty if the callback never ran, which the
    // ASSERT below tells apart from a wrong position.
    std::optional<QRect> shown;
    const int result = Run([&] {
        shown = editor.frameGeometry();
        Click("BtCancel");
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(editor.windowTitle(), "Alarm Properties");
    EXPECT_EQ(editor.windowType(), Qt::Dialog);
    EXPECT_TRUE(editor.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(editor.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(editor.size(), QSize(273, 267));
    // Equal limits are what keeps the user from resizing the dialog.
    EXPECT_EQ(editor.minimumSize(), editor.maximumSize());
    EXPECT_EQ(editor.font().families(), (QStringList{"MS Sans Serif", "Liberation Sans", "Arial"}));
    EXPECT_EQ(editor.font().pixelSize(), 11);
    ASSERT_TRUE(shown);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // QRect rounds its centre to whole pixels, so with odd and even sizes the two centres may be
    // one pixel apart.
    EXPECT_LE((shown->center() - centre).manhattanLength(), 1);
}

TEST_F(AlarmEditor, HasItsControlsInTheirPlacesAndTabOrder)
{
    // Checked without showing the dialog, so this is the state its constructor leaves.
    Editor(At(7, 30));
    struct TPlace {
        const char* Name;
        QRect Geometry;
        const char* Parent;
    };
    // Positions are relative to the parent named beside them. The seven toggles are 24 wide
    // without a gap: the last starts at 6 * 24 = 144, and 7 * 24 = 168 is the width of their row.
    const TPlace places[] = {
        {"GroupBox2", QRect(0, 4, 185, 115), "TAlarmEditDlg"},
        {"rbEveryday", QRect(8, 20, 69, 17), "GroupBox2"},
        {"DayRow", QRect(8, 38, 168, 19), "GroupBox2"},
        {"BtDay1", QRect(0, 0, 24, 19), "DayRow"},
        {"BtDay2", QRect(24, 0, 24, 19), "DayRow"},
        {"BtDay7", QRect(144, 0, 24, 19), "DayRow"},
        {"rbOneday", QRect(8, 62, 77, 17), "GroupBox2"},
        {"DtOn", QRect(76, 58, 89, 21), "GroupBox2"},
        {"Label2", QRect(48, 90, 23, 13), "GroupBox2"},
        {"DtAt", QRect(76, 86, 89, 21), "GroupBox2"},
        {"eMessage", QRect(0, 122, 265, 137), "TAlarmEditDlg"},
        {"BtOK", QRect(192, 8, 75, 25), "TAlarmEditDlg"},
        {"BtCancel", QRect(192, 36, 75, 25), "TAlarmEditDlg"},
        {"BtDelete", QRect(192, 68, 75, 25), "TAlarmEditDlg"},
    };
    for (const TPlace& place : places) {
        QWidget* control = Control<QWidget>(place.Name);
        EXPECT_EQ(control->geometry(), place.Geometry) << place.Name;
        EXPECT_EQ(control->parentWidget()->objectName(), place.Parent) << place.Name;
    }

    auto* box = Control<QGroupBox>("GroupBox2");
    EXPECT_EQ(box->title(), "&Schedule");
    EXPECT_TRUE(box->font().bold());
    // Child widgets inherit the font of the box, so each control has to undo the bold title for
    // itself.
    for (const char* inside : {"rbEveryday", "rbOneday", "DtOn", "Label2", "DtAt"})
        EXPECT_FALSE(Control<QWidget>(inside)->font().bold()) << inside;
    EXPECT_EQ(Control<QRadioButton>("rbEveryday")->text(), "&Everyday");
    EXPECT_EQ(Control<QRadioButton>("rbOneday")->text(), "&Only on");
    EXPECT_TRUE(Control<QRadioButton>("rbEveryday")->isChecked());
    // Goes with Everyday being checked: the date has no meaning then.
    EXPECT_FALSE(Control<QWidget>("DtOn")->isEnabled());
    EXPECT_EQ(Control<TDateTimePicker>("DtOn")->Kind(), dtkDate);
    EXPECT_EQ(Control<TDateTimePicker>("DtAt")->Kind(), dtkTime);
    auto* label = Control<QLabel>("Label2");
    EXPECT_EQ(label->text(), "&Time");
    // The buddy makes Alt+T on the label move the focus to the time.
    EXPECT_EQ(label->buddy(), Control<QWidget>("DtAt"));
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);

    auto* memo = Control<QPlainTextEdit>("eMessage");
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Tab leaves the memo instead of typing a tab, or the keyboard could not get on to the
    // buttons.
    EXPECT_TRUE(memo->tabChangesFocus());

    EXPECT_EQ(Control<QPushButton>("BtOK")->text(), "OK");
    EXPECT_EQ(Control<QPushButton>("BtCancel")->text(), "Cancel");
    EXPECT_EQ(Control<QPushButton>("BtDelete")->text(), "&Delete");
    EXPECT_TRUE(Control<QPushButton>("BtOK")->isDefault());
    EXPECT_FALSE(Control<QPushButton>("BtCancel")->isDefault());
    EXPECT_FALSE(Control<QPushButton>("BtDelete")->isDefault());

    QStringList order;
    // The focus chain of a window is a ring, so the walk ends when it is back at its start.
    QWidget* widget = Control<QWidget>("rbEveryday");
    do {
        // Skips widgets Tab does not stop at and those that pass their focus on. Disabled ones
        // stay in, which is why the date appears although Everyday is chosen.
        if (widget->focusPolicy() & Qt::TabFocus && !widget->focusProxy())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget->objectName() != "rbEveryday");
    EXPECT_EQ(order,
        QStringList({"rbEveryday", "BtDay1", "BtDay2", "BtDay3", "BtDay4", "BtDay5", "BtDay6", "BtDay7", "rbOneday",
            "DtOn", "DtAt", "eMessage", "BtOK", "BtCancel", "BtDelete"}));
}

// The message is where typing starts.
TEST_F(AlarmEditor, OpensWithTheMessageFocused)
{
    TAlarmEditDlg& editor = Editor(At(7, 30), "Wake up");
    QWidget* focus = nullptr;
    Run([&] {
        // The focus widget of the dialog itself, which is set even if the window system has not
        // made the window active.
        focus = editor.focusWidget();
        Click("BtCancel");
    });
    EXPECT_EQ(focus, Control<QWidget>("eMessage"));
}

// A new alarm carries the moment it was made; it opens as an everyday alarm.
TEST_F(AlarmEditor, ANewAlarmShowsItsDayAndTimeAndOpensOnEveryday)
{
    // 14:05:33.250, with a part below the second that the picker does not display but must not
    // lose.
    const TDateTime made = On(2025, 3, 14) + At(14, 5, 33) + 250 * OneMSec;
    Editor(made, {}, true);
    // Filled inside the callback, since the texts matter as they stand before OK is pressed.
    QString date, time;
    bool everyday = false, dateEnabled = true;
    const int result = Run([&] {
        date = PickerText("DtOn");
        time = PickerText("DtAt");
        everyday = Control<QRadioButton>("rbEveryday")->isChecked();
        dateEnabled = Control<QWidget>("DtOn")->isEnabled();
        SetMessage("Tea");
        Click("BtOK");
    });
    // The day of the alarm is shown although the dialog opens on Everyday, ready for a switch to
    // the one-day choice.
    EXPECT_EQ(date, "3/14/2025");
    EXPECT_EQ(time, "2:05:33 PM");
    EXPECT_TRUE(everyday);
    EXPECT_FALSE(dateEnabled);
    EXPECT_EQ(result, mrOk);
    // The time as the picker holds it, fractions of a second and all.
    EXPECT_EQ(FAlarm.AlarmTime, TimePart(made));
    int hour = 0, minute = 0, second = 0, msec = 0;
    // Taken apart again to show that the 250 ms are still there after the way through the picker.
    DecodeTime(FAlarm.AlarmTime, hour, minute, second, msec);
    EXPECT_EQ(std::vector<int>({hour, minute, second, msec}), std::vector<int>({14, 5, 33, 250}));
    EXPECT_EQ(FAlarm.Text, "Tea");
}

TEST_F(AlarmEditor, AnEverydayAlarmShowsTodayAndStaysEveryday)
{
    Editor(At(7, 30), "Wake up");
    QString date, time, message;
    const int result = Run([&] {
        date = PickerText("DtOn");
        time = PickerText("DtAt");
        message = Control<QPlainTextEdit>("eMessage")->toPlainText();
        Click("BtOK");
    });
    // The alarm has no date of its own, so the picker offers today, 14 March 2025 by the fixed
    // clock.
    EXPECT_EQ(date, "3/14/2025");
    EXPECT_EQ(time, "7:30:00 AM");
    EXPECT_EQ(message, "Wake up");
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FAlarm.AlarmTime, At(7, 30));
    // The date shown is not written along with the time: a date part of 0 keeps the alarm an
    // everyday one.
    EXPECT_EQ(DatePart(FAlarm.AlarmTime), 0);
}

TEST_F(AlarmEditor, AnAlarmWithADateOpensOnOnlyOn)
{
    Editor(On(2025, 12, 24) + At(18, 0), "Presents");
    QString date;
    bool oneDay = false, dateEnabled = false;
    const int result = Run([&] {
        date = PickerText("DtOn");
        oneDay = Control<QRadioButton>("rbOneday")->isChecked();
        dateEnabled = Control<QWidget>("DtOn")->isEnabled();
        Click("BtOK");
    });
    EXPECT_EQ(date, "12/24/2025");
    EXPECT_TRUE(oneDay);
    EXPECT_TRUE(dateEnabled);
    EXPECT_EQ(result, mrOk);
    // Opening and pressing OK without a change gives back the same value exactly.
    EXPECT_EQ(FAlarm.AlarmTime, On(2025, 12, 24) + At(18, 0));
}

// Only on, a date D and a time T give D + T, also for a date gone by.
TEST_F(AlarmEditor, OnlyOnADateGivesThatDatePlusTheTime)
{
    Editor(At(7, 30), "Dentist");
    const int result = Run([&] {
        Click("rbOneday");
        auto* on = Control<TDateTimePicker>("DtOn");
        on->setFocus();
        // Typed without separators, the digits fill month, day and year in the order of the
        // format: 12, 24, 2020. The clock stands in 2025, so the date has gone by and is still
        // accepted.
        QTest::keyClicks(on, "12242020");
        auto* at = Control<TDateTimePicker>("DtAt");
        at->setFocus();
        // Starts from the first part of the time, so that the digits fill hour 6, minute 15 and
        // second 00. The AM of 7:30 stays.
        QTest::keyClick(at, Qt::Key_Home);
        QTest::keyClicks(at, "61500");
        Click("BtOK");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FAlarm.AlarmTime, On(2020, 12, 24) + At(6, 15, 0));
    EXPECT_EQ(FAlarm.Text, "Dentist");
}

TEST_F(AlarmEditor, OnlyOnEnablesTheDateAndEverydayDisablesItAgain)
{
    Editor(At(7, 30), "Wake up");
    std::vector<std::pair<bool, QString>> states;
    // Notes whether the date can be edited and what it shows, before and after each switch; the
    // text must not change or go blank when it is disabled.
    const auto note = [&] { states.emplace_back(Control<QWidget>("DtOn")->isEnabled(), PickerText("DtOn")); };
    const int result = Run([&] {
        note();
        Click("rbOneday");
        note();
        Click("rbEveryday");
        note();
        Click("BtOK");
    });
    const std::vector<std::pair<bool, QString>> expected{{false, "3/14/2025"}, {true, "3/14/2025"}, {false, "3/14/2025"}};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FAlarm.AlarmTime, At(7, 30));
}

TEST_F(AlarmEditor, AnEmptyMessageIsRefusedWithTheDialogKeptOpen)
{
    // Starts as a one-day alarm so that the click on Everyday below is a real change, which must
    // be lost with the refusal and the Cancel.
    TAlarmEditDlg& editor = Editor(On(2025, 12, 24) + At(18, 0), "Presents");
    bool open = false;
    // Starts with a value other than mrNone, so the check below proves that it was read.
    int resultAfterOk = -1;
    QWidget* focus = nullptr;
    QStringList messages;
    const int result = Run([&] {
        SetMessage({});
        Click("rbEveryday");
        Click("BtOK");
        // Still inside the modal loop, right after the refused OK; after Cancel the dialog would
        // be hidden in any case.
        open = editor.isVisible();
        resultAfterOk = editor.result();
        focus = editor.focusWidget();
        messages = Errors.Messages;
        Click("BtCancel");
    });
    EXPECT_EQ(messages, QStringList{"Please enter the alarm message text."});
    EXPECT_TRUE(open);
    EXPECT_EQ(resultAfterOk, mrNone);
    // The focus goes to the field that has to be filled in.
    EXPECT_EQ(focus, Control<QWidget>("eMessage"));
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(FAlarm.AlarmTime, On(2025, 12, 24) + At(18, 0));
    EXPECT_EQ(FAlarm.Text, "Presents");
}

// Only a truly empty text is refused. Blanks are neither trimmed nor counted as empty, and are
// stored as typed.
TEST_F(AlarmEditor, ASingleBlankIsAMessage)
{
    Editor(At(7, 30));
    const int result = Run([&] {
        SetMessage(" ");
        Click("BtOK");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FAlarm.Text, " ");
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

// Cancel, Esc and the close box give 2, Delete gives 3; none of them writes.
TEST_F(AlarmEditor, CancelEscTheCloseBoxAndDeleteLeaveTheAlarmAlone)
{
    struct TEndCase {
        const char* Name;
        std::function<void()> End;
        int Result;
    };
    // Delete differs from Cancel only in its result, mrAbort; the dialog removes nothing itself
    // and leaves that to whoever opened it.
    const TEndCase cases[] = {
        {"Cancel", [this] { Click("BtCancel"); }, mrCancel},
        {"Esc", [this] { QTest::keyClick(Control<QWidget>("eMessage"), Qt::Key_Escape); }, mrCancel},
        {"close box", [this] { FEditor->close(); }, mrCancel},
        {"Delete", [this] { Click("BtDelete"); }, mrAbort},
        {"Alt+D",
            [this] {
                // A mnemonic is a shortcut of the window, delivered through its queue.
                QTest::keyClick(FEditor->windowHandle(), Qt::Key_D, Qt::AltModifier);
                // Waits for the shortcut to work its way through the event queue. Returning at
                // once would let Run end the dialog with -1.
                EXPECT_TRUE(QTest::qWaitFor([this] { return !FEditor->isVisible(); }));
            },
            mrAbort},
    };
    for (const TEndCase& c : cases) {
        // A new editor and a restored alarm for each way out, so one case cannot hide a write made
        // in another.
        Editor(On(2025, 12, 24) + At(18, 0), "Presents");
        const int result = Run([&] {
            // Changes both the schedule and the text first, so that a way out that writes would be
            // noticed.
            Click("rbEveryday");
            SetMessage("Changed");
            c.End();
        });
        EXPECT_EQ(result, c.Result) << c.Name;
        EXPECT_EQ(FAlarm.AlarmTime, On(2025, 12, 24) + At(18, 0)) << c.Name;
        EXPECT_EQ(FAlarm.Text, "Presents") << c.Name;
    }
}

// Enter in the memo starts a new line rather than pressing OK; the lines
// are stored with CR LF between them.
TEST_F(AlarmEditor, EnterInTheMessageStartsANewLine)
{
    TAlarmEditDlg& editor = Editor(At(7, 30), "Wake up\r\nTrain at 8");
    int blocks = 0;
    bool openAfterEnter = false;
    const int result = Run([&] {
        auto* memo = Control<QPlainTextEdit>("eMessage");
        // The stored CR LF must count as one line break and not two, so two lines make two blocks.
        blocks = memo->document()->blockCount();
        memo->setFocus();
        // To the end of the text, so that Enter and the typing add a third line.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "Call Anna");
        openAfterEnter = editor.isVisible();
        Click("BtOK");
    });
    EXPECT_EQ(blocks, 2);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(result, mrOk);
    // The break typed in the memo is stored as CR LF like the one that was there before.
    EXPECT_EQ(FAlarm.Text, "Wake up\r\nTrain at 8\r\nCall Anna");
}

// Enter anywhere else presses the default button OK.
TEST_F(AlarmEditor, EnterOutsideTheMessagePressesOk)
{
    Editor(At(7, 30), "Wake up");
    const int result = Run([&] {
        auto* at = Control<TDateTimePicker>("DtAt");
        at->setFocus();
        // Up raises the part of the time that is selected on entry, the hour, so 7:30 becomes
        // 8:30. That the change arrives shows that Enter takes over the current value.
        QTest::keyClick(at, Qt::Key_Up);
        // Nothing else closes the dialog here; if Enter did not press OK, Run would return -1.
        QTest::keyClick(at, Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FAlarm.AlarmTime, At(8, 30));
}

TEST_F(AlarmEditor, ALongLineWrapsInTheMessage)
{
    // 200 times "word " in a single line, 1,000 characters and far wider than the memo.
    Editor(At(7, 30), QString(200, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("word ")));
    int lines = 0;
    Run([&] {
        auto* memo = Control<QPlainTextEdit>("eMessage");
        // The layout counts the visual lines of the one block, which are known only once the memo
        // has its width on the screen.
        lines = memo->document()->firstBlock().layout()->lineCount();
        Click("BtCancel");
    });
    EXPECT_GT(lines, 1);
    // Fewer lines than words, so several words share a line.
    EXPECT_LT(lines, 200);
}

TEST_F(AlarmEditor, AScreenReaderHearsEveryControlByItsLabelAndTheKeysReachThemAll)
{
    // An alarm with a date, so the dialog opens on Only on and the date can be reached.
    TAlarmEditDlg& editor = Editor(On(2027, 1, 1) + At(7, 30), QStringLiteral("Tea"));
    editor.show();
    EXPECT_EQ(Controls(editor),
        (QStringList{"RadioButton: Everyday", "CheckBox: Sunday", "CheckBox: Monday", "CheckBox: Tuesday",
            "CheckBox: Wednesday", "CheckBox: Thursday", "CheckBox: Friday", "CheckBox: Saturday",
            "RadioButton: Only on", "SpinBox: Date", "Button: Calendar", "SpinBox: Time", "EditableText: Message",
            "Button: OK", "Button: Cancel", "Button: Delete"}));
    EXPECT_EQ(Nameless(editor), QStringList());
    EXPECT_EQ(Control<QLabel>("Label2")->buddy(), Control<QWidget>("DtAt"));
    // One letter each for Delete, Everyday, Only on, Schedule and Time; a new caption must pick a
    // letter not in this list.
    EXPECT_EQ(Accelerators(editor), (QStringList{"d", "e", "o", "s", "t"}));
    EXPECT_EQ(Clashes(editor), QStringList());
    // The day toggles are missing from this round because Only on disables them.
    EXPECT_EQ(TabOrder(*Control<QWidget>("rbOneday")),
        (QStringList{"rbOneday", "DtOn", "DtAt", "eMessage", "BtOK", "BtCancel", "BtDelete", "rbEveryday"}));
}

// ---- Days of the week ---------------------------------------------------------------------------

// The toggles follow the region's week and names: Sunday first in the
// United States, Monday first in Germany; a screen reader hears each day's
// whole name.
TEST_F(AlarmEditor, TheDayTogglesFollowTheUsersWeek)
{
    const struct {
        TFormatSettings Formats;
        QStringList Texts;
        QStringList Names;
    } cases[] = {
        {EnglishUSFormats(), {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
            {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}},
        {GermanFormats(), {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
            {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"}},
    };
    for (const auto& c : cases) {
        // Must be set before Editor is called, so that the toggles are built under it. It takes
        // the place of the formats of the fixture for this round of the loop.
        const TFormatScope formats(c.Formats);
        Editor(At(7, 30), "Wake up");
        QStringList texts, names;
        // The place in the row and not the number of a weekday: BtDay1 is Sunday in the American
        // week and Monday in the German one.
        for (int place = 1; place <= 7; ++place) {
            auto* toggle = Control<QPushButton>(QStringLiteral("BtDay%1").arg(place).toLatin1().constData());
            texts << toggle->text();
            names << toggle->accessibleName();
            EXPECT_TRUE(toggle->isCheckable());
            // In a dialog an auto-default button takes Enter while it has the focus, which would
            // turn a day on or off instead of pressing OK.
            EXPECT_FALSE(toggle->autoDefault());
            EXPECT_EQ(toggle->toolTip(), QStringLiteral("Rings on %1").arg(toggle->accessibleName()));
        }
        EXPECT_EQ(texts, c.Texts);
        EXPECT_EQ(names, c.Names);
    }
}

// Monday to Friday by keyboard alone: Tab to Sunday and Saturday, Space
// turns each off, Enter presses OK.
TEST_F(AlarmEditor, DaysOfTheWeekAreChosenByKeyboard)
{
    TAlarmEditDlg& editor = Editor(On(2025, 3, 14) + At(6, 45), "Work", true);
    QStringList focused;
    const int result = Run([&] {
        Control<QWidget>("rbEveryday")->setFocus();
        // Sends a key to whatever has the focus and notes where the focus is afterwards, so entry
        // n of the list belongs to the n-th key, counted from 0.
        const auto key = [&](Qt::Key k) {
            QTest::keyClick(editor.focusWidget(), k);
            focused << editor.focusWidget()->objectName();
        };
        key(Qt::Key_Tab);   // Sunday
        key(Qt::Key_Space); // off
        for (int i = 0; i < 6; ++i)
            key(Qt::Key_Tab); // on to Saturday
        key(Qt::Key_Space);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(focused.front(), "BtDay1");
    // Keys 0 and 1 are Tab and Space on Sunday; six more Tabs make keys 2 to 7, the last of which
    // arrives at Saturday.
    EXPECT_EQ(focused[7], "BtDay7");
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FAlarm.AlarmTime, At(6, 45));
    // All seven days were on at first, and the two weekend days were turned off.
    EXPECT_EQ(FAlarm.Days, Days({1, 2, 3, 4, 5}));
    EXPECT_EQ(FAlarm.Kind(), TAlarmKind::Weekdays);
}

TEST_F(AlarmEditor, AnAlarmOfChosenDaysOpensWithThemAndOnlyOnTurnsThemOff)
{
    Editor(At(9, 0), "Market");
    // Set after Editor and before Run: the dialog reads the alarm when it is shown, not when it is
    // built.
    FAlarm.Days = Days({3, 6});
    FAlarm.UnreadDays = QStringLiteral("kept");
    QStringList checked;
    std::vector<bool> enabled;
    const int result = Run([&] {
        for (int place = 1; place <= 7; ++place)
            if (Control<QPushButton>(QStringLiteral("BtDay%1").arg(place).toLatin1().constData())->isChecked())
                checked << QStringLiteral("BtDay%1").arg(place);
        enabled.push_back(Control<QWidget>("BtDay1")->isEnabled());
        Click("rbOneday");
        enabled.push_back(Control<QWidget>("BtDay1")->isEnabled());
        Click("BtOK");
    });
    // Sunday first: Wednesday is the fourth, Saturday the seventh.
    EXPECT_EQ(checked, (QStringList{"BtDay4", "BtDay7"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(result, mrOk);
    // The alarm had no date, so it gets the one the picker offered, today by the fixed clock.
    EXPECT_EQ(FAlarm.AlarmTime, On(2025, 3, 14) + At(9, 0));
    // A one-day alarm goes back to the full set of days, so no choice is left behind in it.
    EXPECT_TRUE(FAlarm.Days.All());
    // No days were chosen in this dialog, so the stored text is not touched.
    EXPECT_EQ(FAlarm.UnreadDays, "kept");
}

TEST_F(AlarmEditor, ChosenDaysTakeThePlaceOfStoredOnesThatCouldNotBeRead)
{
    Editor(At(9, 0), "Market");
    FAlarm.UnreadDays = QStringLiteral("Mo-Fr");
    const int result = Run([&] {
        // Turns Sunday off, which leaves Monday to Saturday. This is the choice that allows the
        // stored text to be replaced.
        Click("BtDay1");
        Click("BtOK");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(FAlarm.Days, Days({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(FAlarm.UnreadDays, "");
}

TEST_F(AlarmEditor, NoDayChosenIsRefusedWithTheDialogKeptOpen)
{
    TAlarmEditDlg& editor = Editor(At(7, 30), "Wake up");
    bool open = false;
    QWidget* focus = nullptr;
    QStringList messages;
    const int result = Run([&] {
        // Every toggle starts on, so one click each turns the whole week off.
        for (int place = 1; place <= 7; ++place)
            Click(QStringLiteral("BtDay%1").arg(place).toLatin1().constData());
        Click("BtOK");
        open = editor.isVisible();
        focus = editor.focusWidget();
        messages = Errors.Messages;
        Click("BtCancel");
    });
    EXPECT_EQ(messages, QStringList{"Please choose the days of the week the alarm rings on."});
    EXPECT_TRUE(open);
    // Back to the first toggle, where the choice can be made good.
    EXPECT_EQ(focus, Control<QWidget>("BtDay1"));
    EXPECT_EQ(result, mrCancel);
    // The refused choice has not reached the alarm.
    EXPECT_TRUE(FAlarm.Days.All());
}

TEST_F(AlarmEditor, TakesItsColoursFromTheDesktop)
{
    // Put in place before the editor is built, so that a colour set by the dialog itself would
    // stand out against the high-contrast ones.
    const TDesktopPalette contrast(HighContrast());
    TAlarmEditDlg& editor = Editor(At(7, 30), QStringLiteral("Tea"));
    editor.show();
    EXPECT_EQ(ColoursNotFrom(editor, QApplication::palette()), QStringList());
}
