/*
 * Drives the options dialog's alarm list through real widgets and checks both the rows it shows
 * and the alarms the clock holds afterwards. A test fills the clock form's alarms, then RunModal
 * opens the dialog and runs the test's steps from a timer inside its modal loop. A step that opens
 * an editor calls AnswerEditor first, because the click that opens the editor returns only when
 * the editor has closed. What the editor showed goes to Seen and EditorsOpened, while rows are
 * copied to locals inside the loop and compared after it. The fixture sets the DovrinForm and
 * OptionsDlg pointers that its static helpers read, so these work only while a fixture exists.
 */
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSupport.h"

#include "alarms/FAlarm.h"
#include "alarms/FAlarmEdit.h"
#include "clock/FMain.h"
#include "options/FOptions.h"
#include "platform/desktop/DateTimePicker.h"
#include "platform/desktop/Forms.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A time without a date is a fraction of a day, so At(6, 0) is 0.25. An alarm holding such a value
// is listed as "Everyday", while On(...) + At(...) is listed with its date.
TDateTime At(int hour, int minute, int second = 0)
{
    return EncodeTime(hour, minute, second, 0);
}

// A date alone is midnight of that day, so adding At() to it gives a moment on the day.
TDateTime On(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// The three cell texts in the order of the list's columns. The brace initialisers in the tests
// rely on that order, and the defaulted comparison lets whole vectors of rows be compared at once.
struct TRow {
    QString Time, Date, Message;
    bool operator==(const TRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of TRow.
// Without it a failed comparison would print the rows as raw bytes.
std::ostream& operator<<(std::ostream& out, const TRow& row)
{
    return out << '{' << row.Time.toStdString() << " | " << row.Date.toStdString() << " | "
               << row.Message.toStdString() << '}';
}

// What an editor showed when it opened.
struct TEditorSeen {
    // Date and Time are the texts in the pickers' edit fields, so they follow the formats in force
    // and not a stored value.
    QString Caption, Date, Time, Message;
    bool OneDay = false;
    // Compared by address with OptionsDlg and never followed.
    QWidget* Parent = nullptr;
    Qt::WindowModality Modality = Qt::NonModal;
};

// The fixture gives a test its own clock form and options dialog. The members are built before the
// constructor's body runs, so the form is created with the German formats and the fixed clock
// already in force. The destructor's body deletes the form before any member goes, so the form
// never outlives Book, the formats or the clock.
class AlarmList : public testing::Test {
protected:
    // The alarms the form works on. The menu test empties them here directly and then fills them
    // again through the form.
    TAlarmBook Book;

    AlarmList()
    {
        // The form has to come first, since the dialog is given both the form's alarms and the
        // form itself.
        DovrinForm = new TDovrinForm(Book);
        // With the timer stopped, nothing it drives can run by chance inside a modal loop. Tests
        // that want an alarm to fall due call CheckAlarms with a moment of their own.
        DovrinForm->Timer1->stop();
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
    }

    ~AlarmList() override
    {
        // The dialog goes with the form it was created under, so its pointer is only cleared and
        // not deleted a second time.
        delete DovrinForm;
        DovrinForm = nullptr;
        OptionsDlg = nullptr;
        // Objects handed to deleteLater are destroyed now, while the fixture's members still
        // exist, and not during some later test's event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Hands the new alarm to the form's list and returns it so that a test can set more fields,
    // such as Days or Once. OK in the dialog replaces the alarm objects, so the pointer must not
    // be followed after that.
    static TAlarm* AddAlarm(TDateTime time, const QString& text)
    {
        auto* alarm = new TAlarm;
        alarm->AlarmTime = time;
        alarm->Text = text;
        DovrinForm->Alarms().Add(alarm);
        return alarm;
    }

    // The alarms gone, as the dialog's OK would leave them; the unread
    // records stay.
    static void ClearAlarms()
    {
        TSafeList none;
        DovrinForm->Alarms().Assign(none, DovrinForm->Alarms().UnreadAlarms());
    }

    static TAlarm* Alarm(int index) { return DovrinForm->Alarms().Alarm(index); }

    // Copies time and text only. Days, Once and the unread fields are not part of this comparison
    // and need checks of their own.
    static std::vector<std::pair<TDateTime, QString>> Alarms()
    {
        std::vector<std::pair<TDateTime, QString>> alarms;
        for (int i = 0; i < DovrinForm->Alarms().Count(); ++i)
            alarms.emplace_back(Alarm(i)->AlarmTime, Alarm(i)->Text);
        return alarms;
    }

    template <class T = QWidget>
    static T* Control(const char* name)
    {
        // The controls are asked for first, so a test can look at the dialog without ever showing
        // it. This runs on each lookup, so CreateControls has to leave controls that already exist
        // as they are. A name that is not found is reported without ending the test, and null is
        // returned.
        OptionsDlg->CreateControls();
        T* control = OptionsDlg->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QTreeWidget* List() { return Control<QTreeWidget>("lvAlarms"); }

    // The texts are copied, so the result stays valid after the list is refilled or the dialog
    // closes.
    static std::vector<TRow> Rows()
    {
        std::vector<TRow> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = List()->topLevelItem(i);
            rows.push_back({item->text(0), item->text(1), item->text(2)});
        }
        return rows;
    }

    // As a click or the arrow keys pick it: the one row selected.
    static void Select(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }

    // Runs `whileOpen` inside the dialog's modal loop; the modal result. The
    // dialog is cancelled if `whileOpen` leaves it open.
    static int RunModal(const std::function<void()>& whileOpen)
    {
        // A zero timer fires once an event loop runs, which is the one ShowModal starts below. An
        // ASSERT that fails in `whileOpen` returns from that function alone, so the dialog is
        // still cancelled here and the test cannot hang.
        QTimer::singleShot(0, OptionsDlg, [whileOpen] {
            whileOpen();
            // A step that pressed OK or cancelled has already hidden the dialog. Rejecting it
            // again could overturn the result it closed with.
            if (OptionsDlg->isVisible())
                OptionsDlg->reject();
        });
        return ShowModal(*OptionsDlg);
    }

    // The next editor to open is answered by `answer` inside its modal loop;
    // what it showed is noted in Seen. An editor left open is cancelled.
    void AnswerEditor(const std::function<void(TAlarmEditDlg&)>& answer)
    {
        // Queued before the action that opens the editor, since that action blocks in the editor's
        // own loop and this timer is what runs there. One call answers at most one editor.
        QTimer::singleShot(0, OptionsDlg, [this, answer] {
            // When the action opened no editor, the active modal widget is the options dialog or
            // none at all. The cast then gives null and EditorsOpened keeps its value, which is
            // how tests see that nothing opened.
            auto* editor = qobject_cast<TAlarmEditDlg*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            ++EditorsOpened;
            // Noted before the answer runs, because the answer may change the fields or close the
            // editor.
            Seen = {editor->windowTitle(), Text(In<TDateTimePicker>(editor, "DtOn")), Text(In<TDateTimePicker>(editor, "DtAt")),
                In<QPlainTextEdit>(editor, "eMessage")->toPlainText(), In<QRadioButton>(editor, "rbOneday")->isChecked(), editor->parentWidget(),
                editor->windowModality()};
            answer(*editor);
            // An editor left open would keep the click that opened it from ever returning.
            if (editor->isVisible())
                In<QPushButton>(editor, "BtCancel")->click();
        });
    }

    template <class T>
    static T* In(TAlarmEditDlg& editor, const char* name)
    {
        T* control = editor.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    template <class T>
    static T* In(TAlarmEditDlg* editor, const char* name)
    {
        return In<T>(*editor, name);
    }

    // Reads the picker's inner edit field, which is the text a user would see, formatted.
    static QString Text(TDateTimePicker* picker) { return picker->findChild<QLineEdit*>()->text(); }

    // Fills the fields without pressing a button, so the caller decides how the editor ends. Only
    // the time is set, and the date picker keeps what it had. Line breaks are given as "\n" here
    // and are stored as "\r\n".
    static void Set(TAlarmEditDlg& editor, const QString& message, TDateTime time)
    {
        In<QPlainTextEdit>(editor, "eMessage")->setPlainText(message);
        In<TDateTimePicker>(editor, "DtAt")->SetDateTime(time);
    }

    static void Ok() { Control<QPushButton>("BtOK")->click(); }

    // Fixes the texts the tests expect, such as "07:30:00" and "24.12.2025", whatever the
    // machine's own settings are.
    TFormatScope Formats{GermanFormats()};
    // Friday 14 March 2025, 09:00.
    TFixedClock Clock{On(2025, 3, 14) + At(9, 0)};
    TErrorBoxRecorder Box;
    TQuietAboutMasks Quiet;
    // Tests that loop over cases set this back to 0 for each case, so the expected count is per
    // case and not a running total.
    int EditorsOpened = 0;
    // Keeps the last answered editor's state until the next one. The key and menu tests clear it
    // for each case, so a caption from an earlier case cannot satisfy a check.
    TEditorSeen Seen;

};

// A theme of our own that has the three pictures, or none of them.
class TIconTheme {
public:
    // The icon settings belong to the whole process, so the current ones are saved by the
    // initialisers before the body replaces them.
    explicit TIconTheme(bool withPictures)
        : FPaths(QIcon::themeSearchPaths())
        , FFallbackPaths(QIcon::fallbackSearchPaths())
        , FName(QIcon::themeName())
    {
        // Qt looks for a theme as a directory of the theme's name under a search path, with an
        // index.theme inside. The directory name therefore has to match the name given to
        // setThemeName below.
        const QString theme = FDir.path() + QStringLiteral("/test");
        QDir().mkpath(theme + QStringLiteral("/16x16/actions"));
        QFile index(theme + QStringLiteral("/index.theme"));
        index.open(QIODevice::WriteOnly);
        index.write("[Icon Theme]\nName=test\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        // Without pictures the theme is still a valid one that merely lacks these three names, so
        // the lookup fails and the dialog has to fall back on its own pictures.
        if (withPictures)
            for (const char* name : {"document-new", "document-open", "edit-delete"}) {
                QImage picture(16, 16, QImage::Format_ARGB32);
                picture.fill(Qt::green);
                picture.save(theme + QStringLiteral("/16x16/actions/%1.png").arg(QLatin1String(name)));
            }
        // Replaces the search paths instead of adding to them, so that a theme installed on the
        // machine cannot supply the pictures. The fallback paths are emptied for the same reason,
        // as Qt looks there for names the theme lacks.
        QIcon::setThemeSearchPaths({FDir.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("test"));
    }

    // Puts the saved settings back while the temporary directory still exists, since FDir removes
    // it only after this body has run.
    ~TIconTheme()
    {
        QIcon::setThemeSearchPaths(FPaths);
        QIcon::setFallbackSearchPaths(FFallbackPaths);
        QIcon::setThemeName(FName);
    }

private:
    QTemporaryDir FDir;
    QStringList FPaths, FFallbackPaths;
    QString FName;
};

// Images of different formats compare unequal even where they look the same, so both sides of a
// comparison are brought to ARGB32, here and in Own.
QImage Picture(const QIcon& icon, QIcon::Mode mode)
{
    return icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Own(const char* name)
{
    return QImage(QStringLiteral(":/options/pictures/%1.xpm").arg(QLatin1String(name)))
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(AlarmList, TheListAndItsButtonsHaveTheirPlacesAndSettings)
{
    // The dialog is not shown in this test, so the places and widths are those the controls are
    // created with.
    QTreeWidget* list = List();
    EXPECT_EQ(list->parentWidget()->objectName(), "TabSheet1");
    EXPECT_EQ(list->geometry(), QRect(4, 8, 313, 153));
    EXPECT_EQ(list->columnCount(), 3);
    const QStringList captions{"Time", "Date", "Message"};
    const int widths[] = {75, 75, 150};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), captions[column]);
        EXPECT_EQ(list->columnWidth(column), widths[column]) << column;
    }
    // A report: a header over rows that neither expand nor edit in place.
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(list->focusPolicy() & Qt::TabFocus);
    // No hot tracking: rows do not light up under the pointer.
    EXPECT_FALSE(list->viewport()->testAttribute(Qt::WA_Hover));

    // The tops are 20 apart: 8, 28 and 48. Edit is 22 high, so it reaches to 50 and shares two
    // pixel rows with Delete.
    const struct {
        const char* Name;
        QRect Place;
        const char* Tooltip;
    } buttons[] = {
        {"sbNew", {320, 8, 20, 20}, "New alarm (Ins)"},
        {"sbEdit", {320, 28, 20, 22}, "Edit alarm (Alt+Enter)"},
        {"sbDelete", {320, 48, 20, 22}, "Delete alarm (Del)"},
    };
    for (const auto& b : buttons) {
        auto* button = Control<QToolButton>(b.Name);
        EXPECT_EQ(button->parentWidget()->objectName(), "TabSheet1") << b.Name;
        EXPECT_EQ(button->geometry(), b.Place) << b.Name;
        EXPECT_EQ(button->toolTip(), b.Tooltip) << b.Name;
        EXPECT_EQ(button->text(), "") << b.Name;
        EXPECT_TRUE(button->autoRaise()) << b.Name;
        // A button that takes no focus leaves it on the list when clicked, so the list's keys go
        // on working.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << b.Name;
        // The list is empty here and Edit and Delete are enabled all the same. It is the click
        // that does nothing when no row is selected, which a later test checks.
        EXPECT_TRUE(button->isEnabled()) << b.Name;
        EXPECT_FALSE(button->icon().isNull()) << b.Name;
    }
}

// Without the desktop's pictures the buttons show ours, greyed where they
// are disabled; with them, the desktop's.
TEST_F(AlarmList, TheButtonsShowTheThemesPicturesOrOurOwn)
{
    // Delete has no disabled picture of its own, which the null marks. Its greyed look is left to
    // the icon, so the test can only ask that it differs from the normal picture.
    const struct {
        const char* Button;
        const char* Own;
        const char* OwnDisabled;
    } pictures[] = {
        {"sbNew", "new", "new-disabled"},
        {"sbEdit", "edit", "edit-disabled"},
        {"sbDelete", "delete", nullptr},
    };
    {
        // The theme is set before the dialog is built, and the dialog is destroyed before the
        // theme is put back. The fixture's own dialog was created under the earlier settings, so a
        // separate one is used.
        TIconTheme theme(false);
        TOptionsDlg dialog(Book);
        dialog.CreateControls();
        for (const auto& p : pictures) {
            const QIcon icon = dialog.findChild<QToolButton*>(QLatin1String(p.Button))->icon();
            EXPECT_EQ(Picture(icon, QIcon::Normal), Own(p.Own)) << p.Button;
            if (p.OwnDisabled) {
                EXPECT_EQ(Picture(icon, QIcon::Disabled), Own(p.OwnDisabled)) << p.Button;
            } else {
                EXPECT_NE(Picture(icon, QIcon::Disabled), Own(p.Own)) << p.Button;
            }
        }
    }
    {
        TIconTheme theme(true);
        TOptionsDlg dialog(Book);
        dialog.CreateControls();
        // The theme's pictures are plain green squares, so a match shows that the theme was used
        // and not the dialog's own pictures.
        QImage green(16, 16, QImage::Format_ARGB32);
        green.fill(Qt::green);
        for (const auto& p : pictures)
            EXPECT_EQ(Picture(dialog.findChild<QToolButton*>(QLatin1String(p.Button))->icon(), QIcon::Normal), green)
                << p.Button;
    }
}

// The first row is selected, not only framed: Alt+Enter and Delete act on
// the row the focus frame shows from the start.
TEST_F(AlarmList, ShowingListsTheClocksAlarmsInOrderWithTheFirstRowSelected)
{
    // The times are out of order on purpose: 07:30, 18:00:05 and 06:00. Rows sorted by time would
    // fail the comparison below.
    AddAlarm(At(7, 30), "Wake up");
    AddAlarm(On(2025, 12, 24) + At(18, 0, 5), "Presents\r\nand candles");
    AddAlarm(At(6, 0), "");
    std::vector<TRow> rows;
    QList<QTreeWidgetItem*> selected;
    QTreeWidgetItem* first = nullptr;
    QTreeWidgetItem* current = nullptr;
    RunModal([&] {
        rows = Rows();
        selected = List()->selectedItems();
        first = List()->topLevelItem(0);
        current = List()->currentItem();
        // No row is selected by the test, so the editor can open on "Wake up" only if the dialog
        // selected the first row itself.
        AnswerEditor([](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtCancel")->click(); });
        QTest::keyClick(List(), Qt::Key_Return, Qt::AltModifier);
    });
    const std::vector<TRow> expected{{"07:30:00", "Everyday", "Wake up"},
        {"18:00:05", "24.12.2025", QString::fromUtf8("Presents¶and candles")}, {"06:00:00", "Everyday", ""}};
    EXPECT_EQ(rows, expected);
    // The items are compared by address after the dialog has closed and are not followed.
    EXPECT_EQ(selected, QList<QTreeWidgetItem*>{first});
    EXPECT_EQ(current, first);
    EXPECT_EQ(EditorsOpened, 1);
    EXPECT_EQ(Seen.Message, "Wake up");
}

TEST_F(AlarmList, NoAlarmsGiveAnEmptyListAndOkLeavesTheClockWithNone)
{
    // Starts at 1 so that the expected 0 has to come from the list and not from a step that never
    // ran.
    std::size_t rows = 1;
    const int result = RunModal([&] {
        rows = Rows().size();
        Ok();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(DovrinForm->Alarms().Count(), 0);
}

// Line breaks show as one "¶" each, and every "¶" comes back as a line
// break; lone CR and LF stay as they are.
TEST_F(AlarmList, LineBreaksShowAsPilcrowsAndPilcrowsComeBackAsLineBreaks)
{
    // In "\r\r\n\n" the first CR stands alone, the next two characters make a pair and the last LF
    // stands alone, so the row shows "\r¶\n" and OK gives the same text back. A "¶" typed by the
    // user does not survive: "one¶two" comes back as two lines.
    const struct {
        const char* Name;
        const char* Text;
        const char* Row;
        const char* After;
    } cases[] = {
        {"several lines", "one\r\ntwo\r\nthree", "one¶two¶three", "one\r\ntwo\r\nthree"},
        {"lone CR", "one\rtwo", "one\rtwo", "one\rtwo"},
        {"lone LF", "one\ntwo", "one\ntwo", "one\ntwo"},
        {"CR before and LF after a pair", "\r\r\n\n", "\r¶\n", "\r\r\n\n"},
        {"a typed ¶", "one¶two", "one¶two", "one\r\ntwo"},
        {"breaks at both ends", "\r\nmiddle\r\n", "¶middle¶", "\r\nmiddle\r\n"},
        {"¶ at both ends", "¶middle¶", "¶middle¶", "\r\nmiddle\r\n"},
    };
    for (const auto& c : cases) {
        // Leaves one alarm per case, so index 0 below is the alarm of this case.
        ClearAlarms();
        AddAlarm(At(7, 30), QString::fromUtf8(c.Text));
        QString row;
        RunModal([&] {
            row = Rows().at(0).Message;
            Ok();
        });
        EXPECT_EQ(row, QString::fromUtf8(c.Row)) << c.Name;
        ASSERT_EQ(DovrinForm->Alarms().Count(), 1) << c.Name;
        EXPECT_EQ(Alarm(0)->Text, QString::fromUtf8(c.After)) << c.Name;
    }
}

TEST_F(AlarmList, ANewAlarmIsAppendedAtTheEnd)
{
    AddAlarm(At(7, 30), "Wake up");
    std::vector<TRow> rows;
    const int result = RunModal([&] {
        AnswerEditor([](TAlarmEditDlg& editor) {
            Set(editor, "Tea\nand biscuits", At(14, 5, 33));
            In<QPushButton>(editor, "BtOK")->click();
        });
        // Returns only after the editor has closed, so the rows read next already hold the new
        // alarm.
        Control<QToolButton>("sbNew")->click();
        rows = Rows();
        Ok();
    });
    EXPECT_EQ(EditorsOpened, 1);
    // The editor starts from the moment it was asked for, as an everyday
    // alarm, modal to the options dialog.
    EXPECT_EQ(Seen.Caption, "New alarm");
    EXPECT_EQ(Seen.Date, "14.03.2025");
    EXPECT_EQ(Seen.Time, "09:00:00");
    EXPECT_EQ(Seen.Message, "");
    EXPECT_FALSE(Seen.OneDay);
    EXPECT_EQ(Seen.Parent, OptionsDlg);
    EXPECT_EQ(Seen.Modality, Qt::WindowModal);
    const std::vector<TRow> expected{
        {"07:30:00", "Everyday", "Wake up"}, {"14:05:33", "Everyday", QString::fromUtf8("Tea¶and biscuits")}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(result, mrOk);
    // The editor's "\n" is stored as "\r\n", and that pair is what the row shows as a single "¶".
    const std::vector<std::pair<TDateTime, QString>> alarms{{At(7, 30), "Wake up"}, {At(14, 5, 33), "Tea\r\nand biscuits"}};
    EXPECT_EQ(Alarms(), alarms);
    // The editor is gone with its alarm.
    EXPECT_EQ(OptionsDlg->findChild<TAlarmEditDlg*>(), nullptr);
}

// The fractions of the moment a new alarm was asked for are not kept: the
// alarm keeps what its row shows.
TEST_F(AlarmList, ANewAlarmKeepsOnlyWhatItsRowShows)
{
    // SecsPerDay turns 0.4 seconds into a fraction of a day, so the clock stands at 09:00:12.4.
    // The row shows 09:00:12, and the exact comparison below would fail if any of the 0.4 were
    // kept.
    Clock.Set(On(2025, 3, 14) + At(9, 0, 12) + 0.4 / SecsPerDay);
    RunModal([&] {
        AnswerEditor([](TAlarmEditDlg& editor) {
            In<QPlainTextEdit>(editor, "eMessage")->setPlainText("Now");
            // A one-day alarm keeps its date, so the whole moment can be compared and not just the
            // time of day.
            In<QRadioButton>(editor, "rbOneday")->click();
            In<QPushButton>(editor, "BtOK")->click();
        });
        Control<QToolButton>("sbNew")->click();
        Ok();
    });
    ASSERT_EQ(DovrinForm->Alarms().Count(), 1);
    EXPECT_EQ(Alarm(0)->AlarmTime, On(2025, 3, 14) + At(9, 0, 12));
}

TEST_F(AlarmList, ANewAlarmLeftByCancelOrDeleteAddsNoRow)
{
    // Esc is sent to the message field, where a user would be typing, and has to reach the editor
    // from there. Delete on an alarm that has no row yet ends like Cancel.
    const struct {
        const char* Name;
        std::function<void(TAlarmEditDlg&)> End;
    } cases[] = {
        {"Cancel", [](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtCancel")->click(); }},
        {"Esc", [](TAlarmEditDlg& editor) { QTest::keyClick(In<QPlainTextEdit>(editor, "eMessage"), Qt::Key_Escape); }},
        {"close box", [](TAlarmEditDlg& editor) { editor.close(); }},
        {"Delete", [](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtDelete")->click(); }},
    };
    for (const auto& c : cases) {
        ClearAlarms();
        AddAlarm(At(7, 30), "Wake up");
        EditorsOpened = 0;
        std::size_t rows = 0;
        RunModal([&] {
            AnswerEditor([&](TAlarmEditDlg& editor) {
                // The fields are filled before leaving, so the case shows that entered values are
                // dropped and not merely that an untouched editor adds nothing.
                Set(editor, "Tea", At(14, 5, 33));
                c.End(editor);
            });
            Control<QToolButton>("sbNew")->click();
            rows = Rows().size();
            Ok();
        });
        EXPECT_EQ(EditorsOpened, 1) << c.Name;
        EXPECT_EQ(rows, 1u) << c.Name;
        const std::vector<std::pair<TDateTime, QString>> alarms{{At(7, 30), "Wake up"}};
        EXPECT_EQ(Alarms(), alarms) << c.Name;
    }
}

// OK keeps the moment a Repeat left for once, and one stored that could not
// be read; an edit keeps it where the time and days stay, and drops it where
// they change.
TEST_F(AlarmList, OkKeepsAMomentForOnceAndANewTimeDropsIt)
{
    // Days count from 1 for Monday to 7 for Sunday. With returns a changed copy, which is why the
    // calls are chained.
    const TWeekdays workdays = TWeekdays::None().With(1, true).With(2, true).With(3, true).With(4, true).With(5, true);
    const qint64 once = 1741993500;
    // Three alarms with the same time, days and Once that differ only in what happens to them. The
    // first is never opened, the second moves from 00:05 to 00:06, and the third gets a new
    // message.
    for (const char* text : {"untouched", "new time", "new message"}) {
        TAlarm* alarm = AddAlarm(At(0, 5), text);
        alarm->Days = workdays;
        alarm->Once = once;
    }
    AddAlarm(At(0, 5), "unread")->UnreadOnce = QStringLiteral("soon");
    // The fields of a record are date, time, message, days and the moment for once. 25:00:00 is no
    // time of day, so the record as a whole is unread and does not count among the four alarms
    // below.
    DovrinForm->Alarms().AddUnread({"", "25:00:00", "Late", "", "soon"});
    RunModal([&] {
        Select(1);
        AnswerEditor([](TAlarmEditDlg& editor) {
            Set(editor, "new time", At(0, 6));
            In<QPushButton>(editor, "BtOK")->click();
        });
        Control<QToolButton>("sbEdit")->click();
        Select(2);
        AnswerEditor([](TAlarmEditDlg& editor) {
            // Sets the time the alarm already has, so only the message changes and the moment for
            // once has to stay.
            Set(editor, "a new message", At(0, 5));
            In<QPushButton>(editor, "BtOK")->click();
        });
        Control<QToolButton>("sbEdit")->click();
        Ok();
    });
    ASSERT_EQ(DovrinForm->Alarms().Count(), 4);
    EXPECT_EQ(Alarm(0)->Once, once);
    EXPECT_EQ(Alarm(1)->Once, std::nullopt);
    EXPECT_EQ(Alarm(1)->AlarmTime, At(0, 6));
    EXPECT_EQ(Alarm(2)->Once, once);
    EXPECT_EQ(Alarm(2)->Text, "a new message");
    // A moment that could not be read leaves Once empty, and its text is kept apart so that OK can
    // hand it back unchanged.
    EXPECT_EQ(Alarm(3)->Once, std::nullopt);
    EXPECT_EQ(Alarm(3)->UnreadOnce, "soon");
    EXPECT_EQ(DovrinForm->Alarms().UnreadAlarms(), (std::vector<TAlarmRecord>{{"", "25:00:00", "Late", "", "soon"}}));
}

TEST_F(AlarmList, EditingOpensTheSelectedRowAndOkRefillsIt)
{
    AddAlarm(At(7, 30), "Wake up");
    AddAlarm(On(2025, 12, 24) + At(18, 0), "Presents\r\nand candles");
    std::vector<TRow> rows;
    RunModal([&] {
        // The dialog opens with the first row selected, so choosing the second shows that the
        // button follows the selection.
        Select(1);
        AnswerEditor([](TAlarmEditDlg& editor) {
            // Changing to everyday drops the date: an alarm for 24.12.2025 at 18:00 ends as
            // 20:15:01 with no day.
            In<QRadioButton>(editor, "rbEveryday")->click();
            Set(editor, "Carols", At(20, 15, 1));
            In<QPushButton>(editor, "BtOK")->click();
        });
        Control<QToolButton>("sbEdit")->click();
        rows = Rows();
        Ok();
    });
    EXPECT_EQ(EditorsOpened, 1);
    EXPECT_EQ(Seen.Caption, "Alarm Properties");
    EXPECT_EQ(Seen.Date, "24.12.2025");
    EXPECT_EQ(Seen.Time, "18:00:00");
    EXPECT_EQ(Seen.Message, "Presents\nand candles");
    EXPECT_TRUE(Seen.OneDay);
    EXPECT_EQ(Seen.Parent, OptionsDlg);
    const std::vector<TRow> expected{{"07:30:00", "Everyday", "Wake up"}, {"20:15:01", "Everyday", "Carols"}};
    EXPECT_EQ(rows, expected);
    const std::vector<std::pair<TDateTime, QString>> alarms{{At(7, 30), "Wake up"}, {At(20, 15, 1), "Carols"}};
    EXPECT_EQ(Alarms(), alarms);
}

TEST_F(AlarmList, EditingEndedByCancelChangesNothing)
{
    AddAlarm(At(7, 30), "Wake up");
    std::vector<TRow> rows;
    RunModal([&] {
        Select(0);
        AnswerEditor([](TAlarmEditDlg& editor) {
            Set(editor, "Changed", At(8, 0));
            In<QPushButton>(editor, "BtCancel")->click();
        });
        Control<QToolButton>("sbEdit")->click();
        // Read while the dialog is still open, because closing it by Cancel would discard a
        // wrongly changed row and hide the error.
        rows = Rows();
    });
    EXPECT_EQ(EditorsOpened, 1);
    const std::vector<TRow> expected{{"07:30:00", "Everyday", "Wake up"}};
    EXPECT_EQ(rows, expected);
}

// Delete in the editor removes the row at once; Cancel in the options dialog
// brings it back, since the clock's alarms were never touched.
TEST_F(AlarmList, DeleteInTheEditorRemovesTheRowAndCancelBringsItBack)
{
    // The pointers are kept to show that Cancel leaves the very same alarm objects in place, where
    // OK would have put new ones there.
    TAlarm* first = AddAlarm(At(7, 30), "Wake up");
    TAlarm* second = AddAlarm(At(8, 0), "Train");
    std::vector<TRow> rows, rowsAgain;
    const int result = RunModal([&] {
        Select(0);
        AnswerEditor([](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtDelete")->click(); });
        Control<QToolButton>("sbEdit")->click();
        rows = Rows();
        OptionsDlg->reject();
    });
    // Showing the dialog again fills the list afresh from the clock's alarms, so the deleted row
    // is back.
    RunModal([&] { rowsAgain = Rows(); });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(rows, (std::vector<TRow>{{"08:00:00", "Everyday", "Train"}}));
    EXPECT_EQ(rowsAgain, (std::vector<TRow>{{"07:30:00", "Everyday", "Wake up"}, {"08:00:00", "Everyday", "Train"}}));
    ASSERT_EQ(DovrinForm->Alarms().Count(), 2);
    EXPECT_EQ(Alarm(0), first);
    EXPECT_EQ(Alarm(1), second);
}

// Edit and Delete by every way act on the selected row, and with none do
// nothing.
TEST_F(AlarmList, EditAndDeleteWithNoRowSelectedDoNothing)
{
    AddAlarm(At(7, 30), "Wake up");
    const struct {
        const char* Name;
        std::function<void()> Act;
    } ways[] = {
        {"sbEdit", [] { Control<QToolButton>("sbEdit")->click(); }},
        {"sbDelete", [] { Control<QToolButton>("sbDelete")->click(); }},
        {"Alt+Enter", [] { QTest::keyClick(List(), Qt::Key_Return, Qt::AltModifier); }},
        {"Delete key", [] { QTest::keyClick(List(), Qt::Key_Delete); }},
        {"double-click", [] { QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, QPoint(100, 140)); }},
    };
    for (const auto& way : ways) {
        EditorsOpened = 0;
        std::vector<TRow> rows;
        bool open = false;
        RunModal([&] {
            List()->setFocus();
            // Clearing the selection leaves the current item as it was, so an action that went by
            // the current row would still find one and fail the test.
            List()->clearSelection();
            // Stands ready in case an editor opens after all. It would then be counted and closed,
            // and the test would fail instead of waiting for ever.
            AnswerEditor([](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtOK")->click(); });
            way.Act();
            rows = Rows();
            open = OptionsDlg->isVisible();
        });
        EXPECT_EQ(EditorsOpened, 0) << way.Name;
        // Alt+Enter with nothing to edit must not pass on to the dialog's OK button and close the
        // dialog.
        EXPECT_TRUE(open) << way.Name;
        EXPECT_EQ(rows, (std::vector<TRow>{{"07:30:00", "Everyday", "Wake up"}})) << way.Name;
    }
}

TEST_F(AlarmList, DeleteRemovesTheSelectedRowWithoutAsking)
{
    AddAlarm(At(7, 30), "Wake up");
    AddAlarm(At(8, 0), "Train");
    AddAlarm(At(9, 0), "Work");
    std::vector<TRow> rows;
    RunModal([&] {
        // With the middle row removed, both neighbours have to survive in order, so an index that
        // is off by one would show.
        Select(1);
        Control<QToolButton>("sbDelete")->click();
        rows = Rows();
        Ok();
    });
    EXPECT_EQ(EditorsOpened, 0);
    EXPECT_EQ(rows, (std::vector<TRow>{{"07:30:00", "Everyday", "Wake up"}, {"09:00:00", "Everyday", "Work"}}));
    const std::vector<std::pair<TDateTime, QString>> alarms{{At(7, 30), "Wake up"}, {At(9, 0), "Work"}};
    EXPECT_EQ(Alarms(), alarms);
}

TEST_F(AlarmList, ADoubleClickOnARowEditsIt)
{
    AddAlarm(At(7, 30), "Wake up");
    std::vector<TRow> rows;
    RunModal([&] {
        AnswerEditor([](TAlarmEditDlg& editor) {
            Set(editor, "Get up", At(7, 45));
            In<QPushButton>(editor, "BtOK")->click();
        });
        // The rectangle is in the viewport's coordinates, so the mouse events go to the viewport
        // and not to the list itself. The single click comes first, as it does when a user
        // double-clicks.
        const QRect row = List()->visualItemRect(List()->topLevelItem(0));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, row.center());
        rows = Rows();
    });
    EXPECT_EQ(EditorsOpened, 1);
    EXPECT_EQ(rows, (std::vector<TRow>{{"07:45:00", "Everyday", "Get up"}}));
}

// Insert and Delete act whatever the modifiers; Enter edits with Alt only,
// and without it is the dialog's OK.
TEST_F(AlarmList, TheKeysOfTheList)
{
    // What a key is expected to lead to. The checks after the loop derive the editor count, the
    // row count, whether the dialog stays open and its result from this one value.
    enum TOutcome { NewEditor, RowEditor, RowRemoved, DialogOk, Nothing };
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TOutcome Outcome;
    } cases[] = {
        {"Insert", Qt::Key_Insert, Qt::NoModifier, NewEditor},
        {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, NewEditor},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, NewEditor},
        {"Alt+Insert", Qt::Key_Insert, Qt::AltModifier, NewEditor},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, RowRemoved},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, RowRemoved},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, RowRemoved},
        {"Ctrl+Alt+Delete", Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, RowRemoved},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, RowEditor},
        {"Alt+Enter on the keypad", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, RowEditor},
        {"Enter", Qt::Key_Return, Qt::NoModifier, DialogOk},
        {"Space", Qt::Key_Space, Qt::NoModifier, Nothing},
        {"F2", Qt::Key_F2, Qt::NoModifier, Nothing},
    };
    for (const auto& c : cases) {
        ClearAlarms();
        AddAlarm(At(7, 30), "Wake up");
        AddAlarm(At(8, 0), "Train");
        EditorsOpened = 0;
        Seen = {};
        std::vector<TRow> rows;
        bool open = false;
        const int result = RunModal([&] {
            List()->setFocus();
            // The second row is selected, so "Train" in the editor tells the selected row from the
            // first one.
            Select(1);
            // The editor is cancelled, so cases that open one keep both rows and only a deletion
            // brings the count to 1.
            AnswerEditor([](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtCancel")->click(); });
            QTest::keyClick(List(), c.Key, c.Modifiers);
            open = OptionsDlg->isVisible();
            rows = Rows();
        });
        EXPECT_EQ(EditorsOpened, c.Outcome == NewEditor || c.Outcome == RowEditor ? 1 : 0) << c.Name;
        if (c.Outcome == NewEditor) {
            EXPECT_EQ(Seen.Caption, "New alarm") << c.Name;
        } else if (c.Outcome == RowEditor) {
            EXPECT_EQ(Seen.Message, "Train") << c.Name;
        }
        EXPECT_EQ(rows.size(), c.Outcome == RowRemoved ? 1u : 2u) << c.Name;
        EXPECT_EQ(open, c.Outcome != DialogOk) << c.Name;
        // Cases that leave the dialog open are cancelled by RunModal, hence mrCancel for all but
        // Enter.
        EXPECT_EQ(result, c.Outcome == DialogOk ? mrOk : mrCancel) << c.Name;
    }
}

// The list's menu, from the menu key or Shift+F10: New, Edit and Delete with their keys,
// a way that needs neither the speed buttons nor Insert.
TEST_F(AlarmList, TheListsMenuOffersNewEditAndDeleteWithTheirKeys)
{
    // Disabled means that the menu shows the entry but it cannot be chosen.
    enum TOutcome { NewEditor, RowEditor, RowRemoved, Disabled };
    const struct {
        const char* Name;
        int Entry;
        bool RowSelected;
        TOutcome Outcome;
        bool ByShiftF10 = false;
    } cases[] = {
        {"New", 0, true, NewEditor},
        {"Edit", 1, true, RowEditor},
        {"Delete", 2, true, RowRemoved},
        {"New with no row", 0, false, NewEditor},
        {"Edit with no row", 1, false, Disabled},
        {"Delete with no row", 2, false, Disabled},
        {"Delete from Shift+F10", 2, true, RowRemoved, true},
    };
    for (const auto& c : cases) {
        TSafeList none;
        // Empties the alarms and the unread records. OK is never pressed in this test, so a row
        // deleted in one case is gone from the list alone and the alarms have to be set up again
        // here.
        Book.Assign(none, {});
        AddAlarm(At(7, 30), "Wake up");
        AddAlarm(At(8, 0), "Train");
        EditorsOpened = 0;
        Seen = {};
        std::vector<TRow> rows;
        QStringList entries;
        bool enabled = false;
        RunModal([&] {
            List()->setFocus();
            if (c.RowSelected)
                Select(1);
            else
                List()->clearSelection();
            if (c.ByShiftF10) {
                QTest::keyClick(List(), Qt::Key_F10, Qt::ShiftModifier);
            } else {
                // Sends the event the menu key causes, with its reason set to keyboard. The
                // Shift+F10 case sends the key itself, so the list has to turn that into a menu.
                QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(5, 5), List()->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(List(), &asked);
            }
            auto* menu = OptionsDlg->findChild<QMenu*>(QStringLiteral("AlarmMenu"));
            // A failed ASSERT leaves this step only. RunModal then cancels the dialog, and the
            // checks after it fail on the empty entries.
            ASSERT_NE(menu, nullptr);
            // The steps go on while the menu is up, so the list has to show it without blocking.
            // The wait gives it up to two seconds to appear.
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
            for (const QAction* action : menu->actions())
                entries << action->text() + QLatin1Char('\t') + action->shortcut().toString();
            QAction* chosen = menu->actions().at(c.Entry);
            enabled = chosen->isEnabled();
            // Queued only after the wait above, which runs events itself. Queued earlier, the
            // timer would fire there, find no editor and be used up before the entry is triggered.
            AnswerEditor([](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtCancel")->click(); });
            if (enabled)
                chosen->trigger();
            // Triggering an action from code does not close the menu as a click on the entry
            // would.
            menu->hide();
            rows = Rows();
        });
        // The shortcut is written in its portable form, so the key is "Return" here although the
        // button's tooltip calls it Enter.
        EXPECT_EQ(entries, (QStringList{"New alarm\tIns", "Edit alarm\tAlt+Return", "Delete alarm\tDel"})) << c.Name;
        EXPECT_EQ(enabled, c.Outcome != Disabled) << c.Name;
        EXPECT_EQ(EditorsOpened, c.Outcome == NewEditor || c.Outcome == RowEditor ? 1 : 0) << c.Name;
        if (c.Outcome == NewEditor) {
            EXPECT_EQ(Seen.Caption, "New alarm") << c.Name;
        } else if (c.Outcome == RowEditor) {
            EXPECT_EQ(Seen.Message, "Train") << c.Name;
        }
        EXPECT_EQ(rows.size(), c.Outcome == RowRemoved ? 1u : 2u) << c.Name;
    }
}

// OK replaces every alarm object by a new one with the same time and text,
// in the order of the rows. A notice open for an old one only closes; no
// new alarm has a notice.
TEST_F(AlarmList, OkReplacesEveryAlarmByANewOneInTheOrderOfTheRows)
{
    const std::vector<std::pair<TDateTime, QString>> before{
        {At(7, 30), "Wake up"}, {On(2025, 12, 24) + At(18, 0), "Presents"}, {At(6, 0, 59), "Early\r\nbird"}};
    // The test owns the notices, so they outlive the alarms that OK replaces and can be examined
    // afterwards.
    std::vector<std::unique_ptr<TAlarmDlg>> notices;
    for (const auto& [time, text] : before) {
        TAlarm* alarm = AddAlarm(time, text);
        notices.push_back(std::make_unique<TAlarmDlg>());
        // Ties the notice and the alarm to each other. After OK the notice's Alarm has to be null,
        // or it would point to an alarm that was replaced.
        notices.back()->SetAlarm(alarm, DovrinForm->Alarms());
    }
    RunModal([] { Ok(); });
    EXPECT_EQ(Alarms(), before);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(notices[static_cast<std::size_t>(i)]->Alarm, nullptr) << i;
        EXPECT_EQ(Alarm(i)->Dialog, nullptr) << i;
    }
    // Done on a notice whose alarm is gone closes it and touches nothing.
    notices[1]->show();
    notices[1]->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_FALSE(notices[1]->isVisible());
    EXPECT_EQ(Alarms(), before);
    // The new alarm falls due at its time with a notice of its own.
    DovrinForm->CheckAlarms(LocalToMSecsSinceEpoch(On(2025, 3, 14) + At(7, 30), LocalZone()));
    ASSERT_NE(Alarm(0)->Dialog, nullptr);
    // The alarm holds its notice under a more general type, hence the cast. Closing the notice
    // leaves none open when the test ends.
    static_cast<TAlarmDlg*>(Alarm(0)->Dialog)->close();
}

// A one-day alarm acknowledged in its notice while the dialog is open is
// still a row, so OK brings it back; a Repeat meanwhile is undone.
TEST_F(AlarmList, AnAlarmDoneOrRepeatedWhileTheDialogIsOpenIsAsItsRowOnOk)
{
    const TDateTime due = On(2025, 3, 14) + At(9, 0, 30);
    const struct {
        const char* Name;
        const char* Button;
        // The number of alarms right after the button and before OK. Done removes the one-day
        // alarm, leaving 1 of 2, while Repeat keeps it, so 2 remain.
        int CountAfter;
    } cases[] = {{"Done", "Button1", 1}, {"Repeat", "Button2", 2}};
    for (const auto& c : cases) {
        ClearAlarms();
        AddAlarm(At(7, 30), "Wake up");
        AddAlarm(due, "Dentist");
        int countAfter = -1;
        RunModal([&] {
            // Makes the second alarm fall due while the options dialog is open. Its row was filled
            // earlier and does not follow what happens to the alarm.
            DovrinForm->CheckAlarms(LocalToMSecsSinceEpoch(due, LocalZone()));
            auto* notice = static_cast<TAlarmDlg*>(Alarm(1)->Dialog);
            ASSERT_NE(notice, nullptr);
            notice->findChild<QPushButton*>(QLatin1String(c.Button))->click();
            countAfter = DovrinForm->Alarms().Count();
            Ok();
        });
        EXPECT_EQ(countAfter, c.CountAfter) << c.Name;
        const std::vector<std::pair<TDateTime, QString>> alarms{{At(7, 30), "Wake up"}, {due, "Dentist"}};
        EXPECT_EQ(Alarms(), alarms) << c.Name;
    }
}

// Where the user's formats do not read back what they write, a row keeps
// the alarm it was built from rather than turning into one at midnight.
TEST_F(AlarmList, ARowWhoseTextsDoNotReadBackKeepsItsAlarm)
{
    // "mmmm yyyy" writes 24.12.2025 as "Dezember 2025". The day is lost, so the text cannot give
    // the date back.
    TFormatSettings monthly = GermanFormats();
    monthly.ShortDateFormat = QStringLiteral("mmmm yyyy");
    // Lies inside the fixture's format scope and ends with the test, after which the German
    // formats apply again.
    TFormatScope formats(monthly);
    const std::vector<std::pair<TDateTime, QString>> before{
        {On(2025, 12, 24) + At(18, 0, 5), "Presents"}, {At(7, 30), "Wake up"}};
    for (const auto& [time, text] : before)
        AddAlarm(time, text);
    std::vector<TRow> rows;
    RunModal([&] {
        rows = Rows();
        Ok();
    });
    EXPECT_EQ(rows, (std::vector<TRow>{{"18:00:05", "Dezember 2025", "Presents"}, {"07:30:00", "Everyday", "Wake up"}}));
    EXPECT_EQ(Alarms(), before);

    // Edited, the row keeps the editor's alarm in its place.
    RunModal([&] {
        Select(0);
        AnswerEditor([](TAlarmEditDlg& editor) {
            // Only the date is changed. The time of 18:00:05 comes from the alarm, and the new
            // date would be lost if the row were read back from its text.
            In<TDateTimePicker>(editor, "DtOn")->SetDateTime(On(2026, 1, 6));
            In<QPushButton>(editor, "BtOK")->click();
        });
        Control<QToolButton>("sbEdit")->click();
        Ok();
    });
    EXPECT_TRUE(Seen.OneDay);
    EXPECT_EQ(Alarm(0)->AlarmTime, On(2026, 1, 6) + At(18, 0, 5));
}

// A row that holds texts alone becomes an everyday alarm at midnight where
// they do not read.
TEST_F(AlarmList, ARowOfTextsAloneThatDoNotReadIsAnAlarmAtMidnight)
{
    RunModal([&] {
        // These rows are put into the list directly, so there is no alarm behind them and OK has
        // only their texts to go by.
        List()->addTopLevelItem(new QTreeWidgetItem(QStringList{"noon", "Everyday", "Lunch"}));
        List()->addTopLevelItem(new QTreeWidgetItem(QStringList{"12:30:00", "someday", "Coffee"}));
        List()->addTopLevelItem(new QTreeWidgetItem(QStringList{"13:00:00", "15.03.2025", "Call"}));
        Ok();
    });
    // One unreadable text is enough to lose both parts: "someday" gives 0 although 12:30:00 would
    // read. The third row reads in full and becomes 13:00 on 15.03.2025.
    const std::vector<std::pair<TDateTime, QString>> alarms{
        {0, "Lunch"}, {0, "Coffee"}, {On(2025, 3, 15) + At(13, 0), "Call"}};
    EXPECT_EQ(Alarms(), alarms);
}

// A stored record that could not be read has a row that says so: it can be
// deleted, never edited, and goes back to the clock as it was stored, after
// the alarms, whatever else changes.
TEST_F(AlarmList, ARecordThatCouldNotBeReadCanBeDeletedButNotEdited)
{
    AddAlarm(At(7, 30), "Wake up");
    // Date and time are in a form the German formats do not read. The row shows both exactly as
    // stored and puts the notice in front of the message.
    DovrinForm->Alarms().AddUnread({"12/24/2027", "6:15:00 PM", "Party\r\nat 6"});
    DovrinForm->Alarms().AddUnread({"", "soon", "b"});
    const std::vector<TRow> shown{{"07:30:00", "Everyday", "Wake up"},
        {"6:15:00 PM", "12/24/2027", QString::fromUtf8("Could not be read: Party¶at 6")},
        {"soon", "Everyday", "Could not be read: b"}};
    const struct {
        const char* Name;
        std::function<void()> Act;
    } edits[] = {
        {"sbEdit", [] { Control<QToolButton>("sbEdit")->click(); }},
        {"Alt+Enter", [] { QTest::keyClick(List(), Qt::Key_Return, Qt::AltModifier); }},
        {"double-click", [] {
             const QRect row = List()->visualItemRect(List()->topLevelItem(1));
             QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, row.center());
         }},
    };
    for (const auto& edit : edits) {
        EditorsOpened = 0;
        std::vector<TRow> rows;
        RunModal([&] {
            List()->setFocus();
            // Row 0 is the alarm that can be read, so the unread records are at rows 1 and 2.
            Select(1);
            AnswerEditor([](TAlarmEditDlg& editor) { In<QPushButton>(editor, "BtOK")->click(); });
            edit.Act();
            rows = Rows();
            // A new alarm and OK around it.
            AnswerEditor([](TAlarmEditDlg& editor) {
                Set(editor, "Train", At(8, 0));
                In<QPushButton>(editor, "BtOK")->click();
            });
            Control<QToolButton>("sbNew")->click();
            Ok();
        });
        // The one editor counted is the one New opened. An editor opened by the attempt to edit
        // would make it 2.
        EXPECT_EQ(EditorsOpened, 1) << edit.Name;
        EXPECT_EQ(rows, shown) << edit.Name;
        EXPECT_EQ(DovrinForm->Alarms().UnreadAlarms(),
            (std::vector<TAlarmRecord>{{"12/24/2027", "6:15:00 PM", "Party\r\nat 6"}, {"", "soon", "b"}}))
            << edit.Name;
        // Clears the alarms but not the unread records, so the next way of editing finds the same
        // three rows again.
        ClearAlarms();
        AddAlarm(At(7, 30), "Wake up");
    }

    RunModal([&] {
        // Row 2 is the second unread record. Deleting it has to leave the first record and the
        // alarm as they were.
        Select(2);
        Control<QToolButton>("sbDelete")->click();
        Ok();
    });
    EXPECT_EQ(DovrinForm->Alarms().UnreadAlarms(), (std::vector<TAlarmRecord>{{"12/24/2027", "6:15:00 PM", "Party\r\nat 6"}}));
    EXPECT_EQ(Alarms(), (std::vector<std::pair<TDateTime, QString>>{{At(7, 30), "Wake up"}}));
}

// The date column shows an alarm's days in the user's week and names, the
// rows stay in the alarms' order, and OK keeps each alarm's days, the
// stored ones that could not be read among them; an edit sets them anew.
TEST_F(AlarmList, TheDateColumnShowsTheDaysAndOkKeepsThem)
{
    const TWeekdays none = TWeekdays::None();
    const TWeekdays workdays = none.With(1, true).With(2, true).With(3, true).With(4, true).With(5, true);
    AddAlarm(At(6, 45), "Work")->Days = workdays;
    AddAlarm(At(9, 0), "Lie in")->Days = none.With(6, true).With(7, true);
    // The stored days could not be read, so Days stays at all seven and the row says "Everyday",
    // while the stored text is kept for OK to hand back.
    AddAlarm(At(7, 30), "Wake up")->UnreadDays = QStringLiteral("Mo-Fr");
    AddAlarm(On(2025, 12, 24) + At(18, 0), "Presents");
    // The time makes this record unreadable, but its days "2,4" do read, so its row shows "Di,
    // Do".
    DovrinForm->Alarms().AddUnread({"", "25:00:00", "Late", "2,4"});
    std::vector<TRow> rows, edited;
    RunModal([&] {
        rows = Rows();
        Select(1);
        AnswerEditor([](TAlarmEditDlg& editor) {
            // Monday first in Germany: Saturday off, Wednesday on.
            In<QPushButton>(editor, "BtDay6")->click();
            // The day buttons toggle. From Saturday and Sunday (6, 7), switching 6 off and 3 on
            // leaves 3 and 7, shown as "Mi, So".
            In<QPushButton>(editor, "BtDay3")->click();
            In<QPushButton>(editor, "BtOK")->click();
        });
        Control<QToolButton>("sbEdit")->click();
        edited = Rows();
        Ok();
    });
    // Five days in a row are shortened to "Mo–Fr" with a dash, while the two weekend days are
    // listed one by one as "Sa, So".
    EXPECT_EQ(rows, (std::vector<TRow>{{"06:45:00", "Mo–Fr", "Work"}, {"09:00:00", "Sa, So", "Lie in"},
                        {"07:30:00", "Everyday", "Wake up"}, {"18:00:00", "24.12.2025", "Presents"},
                        {"25:00:00", "Di, Do", "Could not be read: Late"}}));
    EXPECT_EQ(edited[1], (TRow{"09:00:00", "Mi, So", "Lie in"}));
    ASSERT_EQ(DovrinForm->Alarms().Count(), 4);
    EXPECT_EQ(Alarm(0)->Days, workdays);
    EXPECT_EQ(Alarm(1)->Days, none.With(3, true).With(7, true));
    EXPECT_TRUE(Alarm(2)->Days.All());
    EXPECT_EQ(Alarm(2)->UnreadDays, "Mo-Fr");
    // An alarm with a date has no limit on weekdays, so its Days stay at all seven.
    EXPECT_TRUE(Alarm(3)->Days.All());
    EXPECT_EQ(DovrinForm->Alarms().UnreadAlarms(), (std::vector<TAlarmRecord>{{"", "25:00:00", "Late", "2,4"}}));
}
