/*
 * Tests the options dialog against a real clock form: its layout, what a show loads, what OK
 * writes back and what Cancel leaves alone, its font chooser, keyboard, accessibility and colours.
 * Values travel from the form's options into the controls at each show and return only through OK.
 * The fixture makes the form and dialog as globals and sets known options. Modal dialogs block
 * their caller, so RunModal and ChangeFont queue the user's actions on a timer before opening
 * them, and those actions must also close what was opened.
 */
#include "TestClock.h"
#include "TestFaces.h"
#include "TestAccessibility.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"

#include "alarms/FAlarm.h"
#include "clock/FMain.h"
#include "options/FOptions.h"
#include "platform/desktop/FontDialog.h"
#include "platform/desktop/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives each test a new form and a dialog that has not been shown, so its controls do not exist
// yet. The members are initialised before the constructor's body and destroyed after the
// destructor's, so the alarm book, formats and fixed time outlast the form.
class Options : public testing::Test {
protected:
    TAlarmBook Alarms;
    Options()
    {
        DovrinForm = new TDovrinForm(Alarms);
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
        // The starting point many tests compare with: after Cancel the clock must still have
        // Liberation Sans, red, 18 points, and mode T.
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.Font = TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed};
            o.DtFormat = u'T';
            o.AlarmsOnTop = true;
            o.SmartDraw = true;
        });
    }

    ~Options() override
    {
        delete DovrinForm;
        DovrinForm = nullptr;
        // The dialog was made with the form as its owner and is already gone; just the pointer is
        // left to clear.
        OptionsDlg = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A control of the dialog, built if it was not shown yet.
    template <class T = QWidget>
    static T* Control(const char* name)
    {
        OptionsDlg->CreateControls();
        T* control = OptionsDlg->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QString FontLabel() { return Control<QLabel>("lFont")->text(); }
    static bool Checked(const char* name) { return Control<QAbstractButton>(name)->isChecked(); }

    // Runs `whileOpen` inside the dialog's modal loop; the modal result.
    static int RunModal(const std::function<void()>& whileOpen)
    {
        // Tells whether the actions ran at all and ran with the dialog visible. Without it a
        // dialog that returned at once would skip every check inside `whileOpen` unnoticed.
        bool ran = false;
        QTimer::singleShot(0, OptionsDlg, [&] {
            ran = OptionsDlg->isVisible();
            whileOpen();
        });
        // Blocks until `whileOpen` has closed the dialog, which is why the lambda may hold
        // references to locals.
        const int result = ShowModal(*OptionsDlg);
        EXPECT_TRUE(ran);
        return result;
    }

    // The font chooser of "&Change...", answered by `answer` while it is open.
    static void ChangeFont(const std::function<void(TFontDialog&)>& answer)
    {
        // The chooser is built together with the controls, so it is found only once the dialog was
        // shown or its controls were created.
        TFontDialog* chooser = OptionsDlg->findChild<TFontDialog*>();
        ASSERT_NE(chooser, nullptr);
        // Runs inside the chooser's own modal loop, nested in the dialog's. The click below
        // returns when `answer` has closed the chooser, so the caller can check the result on the
        // next line.
        QTimer::singleShot(0, chooser, [=] { answer(*chooser); });
        Control<QPushButton>("Button1")->click();
    }

    static void Answer(TFontDialog& chooser, QDialogButtonBox::StandardButton button)
    {
        chooser.findChild<QDialogButtonBox*>()->button(button)->click();
    }

    TFormatScope Formats{EnglishUSFormats()};
    TFixedClock Clock{EncodeDate(2024, 3, 1) + EncodeTime(12, 0, 0, 0)};
    TErrorBoxRecorder Box;
    TQuietAboutMasks Quiet;

};

TEST_F(Options, TheFrameIsAFixedDialogInTheDesignFont)
{
    EXPECT_EQ(OptionsDlg->windowTitle(), "Options");
    EXPECT_EQ(OptionsDlg->size(), QSize(352, 223));
    // Equal limits are what make the size fixed.
    EXPECT_EQ(OptionsDlg->minimumSize(), OptionsDlg->maximumSize());
    const Qt::WindowFlags flags = OptionsDlg->windowFlags();
    // Not a dialog transient for the clock: it would leave the task lists with it.
    EXPECT_EQ(OptionsDlg->windowType(), Qt::Window);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // MS Sans Serif at 8 points is 11 pixels at 96 pixels per inch; where it
    // is missing the notice's stand-ins take its place.
    EXPECT_EQ(OptionsDlg->font().families(), (QStringList{"MS Sans Serif", "Liberation Sans", "Arial"}));
    EXPECT_EQ(OptionsDlg->font().pixelSize(), 11);
    // The alarm notice and this dialog must keep the same font; a change to one has to be made to
    // the other.
    EXPECT_EQ(OptionsDlg->font(), TAlarmDlg().font());
    // Created hidden.
    EXPECT_FALSE(OptionsDlg->isVisible());
}

// The frame exists from the start, hidden; its controls and the font
// chooser come with the first show, and a later show reuses them.
TEST_F(Options, TheControlsAreBuiltAtTheFirstShow)
{
    EXPECT_TRUE(OptionsDlg->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(OptionsDlg->FontDialog, nullptr);
    OptionsDlg->show();
    QWidget* list = OptionsDlg->findChild<QWidget*>(QStringLiteral("lvAlarms"));
    ASSERT_NE(list, nullptr);
    // Comparing the whole list proves both that there is one chooser and that the member points to
    // it.
    EXPECT_EQ(OptionsDlg->findChildren<TFontDialog*>(), QList<TFontDialog*>{OptionsDlg->FontDialog});
    EXPECT_EQ(OptionsDlg->size(), QSize(352, 223));
    OptionsDlg->reject();
    OptionsDlg->show();
    // The same pointer as before: a rebuild at the second show would give another list.
    EXPECT_EQ(OptionsDlg->findChild<QWidget*>(QStringLiteral("lvAlarms")), list);
    EXPECT_EQ(OptionsDlg->findChildren<TFontDialog*>().size(), 1);
    OptionsDlg->reject();
}

TEST_F(Options, EveryControlHasItsPlaceCaptionAndTooltip)
{
    // Each place is relative to the parent named beside it, so a control inside a group box counts
    // from the box, not from the page. The dialog is built but not shown here, so the texts are
    // those before any option is loaded: lFont has its placeholder "." and eCustom is empty.
    const struct {
        const char* name;
        const char* parent;
        QRect place;
        const char* text;
        const char* tooltip;
    } controls[] = {
        {"PageControl1", "TOptionsDlg", {0, 0, 349, 193}, "", ""},
        {"BtQuit", "TOptionsDlg", {4, 196, 75, 25}, "E&xit", "Close Mirelle"},
        {"BtAbout", "TOptionsDlg", {84, 196, 75, 25}, "About...", ""},
        {"BtOK", "TOptionsDlg", {192, 196, 75, 25}, "OK", ""},
        {"BtCancel", "TOptionsDlg", {272, 196, 75, 25}, "Cancel", ""},
        {"GroupBox1", "TabSheet2", {4, 0, 333, 45}, "&Font", ""},
        {"lFont", "GroupBox1", {8, 20, 245, 21}, ".", ""},
        {"Button1", "GroupBox1", {260, 12, 65, 25}, "&Change...", ""},
        {"GroupBox2", "TabSheet2", {4, 48, 333, 57}, "&Display", ""},
        {"rbTime", "GroupBox2", {8, 16, 113, 17}, "Time only", "Only time in the system's format"},
        {"rbTimeDate", "GroupBox2", {8, 36, 113, 17}, "Time and date", "Time and date in the system's long format"},
        {"rbCustom", "GroupBox2", {132, 16, 65, 17}, "Custom", "Custom formatting - use date and time variables"},
        {"eCustom", "GroupBox2", {148, 32, 177, 21}, "", ""},
        {"cbAlarmSound", "TabSheet2", {4, 112, 160, 17}, "Alarms &play a sound", ""},
        {"cbNotifications", "TabSheet2", {166, 112, 171, 17}, "Alarms show as &notifications", ""},
        {"cbOnTop", "TabSheet2", {4, 128, 273, 17}, "&Alarms are always on top of other windows", ""},
        {"cbSmartDraw", "TabSheet2", {4, 144, 273, 17}, "&Smart Draw (clip non-changed regions)", ""},
        {"lvAlarms", "TabSheet1", {4, 8, 313, 153}, "", ""},
        {"cbAllWorkspaces", "TabSheet3", {4, 8, 333, 17}, "Show the clock on every &workspace", ""},
        {"cbInTaskBar", "TabSheet3", {4, 24, 333, 17}, "Show the clock in the &task bar, pager and window switcher", ""},
        {"cbAutostart", "TabSheet3", {4, 40, 333, 17}, "Start the clock when I &log in", ""},
        {"lvClocks", "TabSheet4", {4, 8, 245, 153}, "", ""},
        {"btAddClock", "TabSheet4", {256, 8, 85, 25}, "New cl&ock...", ""},
        {"btRemoveClock", "TabSheet4", {256, 40, 85, 25}, "&Remove", ""},
    };
    for (const auto& c : controls) {
        QWidget* control = Control(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), c.parent) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
        // Stays empty for controls without a caption of their own, such as the tab widget and the
        // lists, which matches the "" in their rows.
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(control))
            text = box->title();
        else if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            text = edit->text();
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(control->toolTip(), c.tooltip) << c.name;
    }
    auto* pages = Control<QTabWidget>("PageControl1");
    // Pages are addressed by index in the tests below, so their order matters: 0 is Alarms, 1
    // General, 2 Desktop and 3 Clocks.
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->widget(0)->objectName(), "TabSheet1");
    EXPECT_EQ(pages->tabText(0), "Alarms");
    EXPECT_EQ(pages->widget(1)->objectName(), "TabSheet2");
    EXPECT_EQ(pages->tabText(1), "General");
    EXPECT_EQ(pages->widget(2)->objectName(), "TabSheet3");
    EXPECT_EQ(pages->tabText(2), "Desktop");
    EXPECT_EQ(pages->widget(3)->objectName(), "TabSheet4");
    EXPECT_EQ(pages->tabText(3), "Clocks");
    EXPECT_TRUE(Control<QPushButton>("BtOK")->isDefault());
    EXPECT_FALSE(Control<QPushButton>("BtCancel")->isDefault());
    auto* label = Control<QLabel>("lFont");
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The display mode before anything is loaded; the first show with an unknown letter falls back
    // on it.
    EXPECT_TRUE(Checked("rbTime"));
    EXPECT_FALSE(Control("eCustom")->isEnabled());
}

// Qt hands a group box's font down to its children, so a bold caption makes the contents bold too
// unless they are set back to regular.
TEST_F(Options, TheGroupCaptionsAreBoldTheirContentsRegular)
{
    for (const char* box : {"GroupBox1", "GroupBox2"}) {
        EXPECT_TRUE(Control(box)->font().bold()) << box;
        // Direct children suffice, as the inner parts of a composite control are not the group's
        // own contents.
        for (QWidget* control : Control(box)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_FALSE(control->font().bold()) << control->objectName().toStdString();
            EXPECT_EQ(control->font().pixelSize(), 11);
        }
    }
    EXPECT_FALSE(Control("cbOnTop")->font().bold());
    EXPECT_FALSE(Control("BtOK")->font().bold());
}

// Each page top to bottom, as it is laid out: on "General" the font, the
// display, then the three boxes below them.
TEST_F(Options, TheTabOrderRunsThroughThePagesThenTheButtons)
{
    const QStringList order = {"PageControl1", "lvAlarms", "Button1", "rbTime", "rbTimeDate", "rbCustom", "eCustom",
        "cbAlarmSound", "cbNotifications", "cbOnTop", "cbSmartDraw", "cbAllWorkspaces", "cbInTaskBar", "cbAutostart", "BtOK", "BtCancel",
        "BtQuit", "BtAbout"};
    QStringList found;
    QWidget* widget = Control("PageControl1");
    // The focus chain is a ring, so the walk is limited to 200 steps; with a control missing it
    // would otherwise never end. Widgets not in the list, such as a control's inner parts, are
    // passed over, and each name counts at its first appearance.
    for (int i = 0; i < 200 && found.size() < order.size(); ++i, widget = widget->nextInFocusChain())
        if (order.contains(widget->objectName()) && !found.contains(widget->objectName()))
            found << widget->objectName();
    EXPECT_EQ(found, order);
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages whatever control has the
// focus, the buttons below the pages too.
TEST_F(Options, CtrlTabTurnsThePagesFromEveryControl)
{
    OptionsDlg->show();
    auto* pages = Control<QTabWidget>("PageControl1");
    int controls = 0;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        for (QWidget* control : OptionsDlg->findChildren<QWidget*>()) {
            // Skips what the user cannot reach by Tab on this page: controls of the other pages,
            // those that take no Tab focus, and those that pass the focus on to another widget.
            if (!control->isVisibleTo(OptionsDlg) || !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
                continue;
            ++controls;
            const std::string name = control->objectName().toStdString();
            // The page is set again before each key, because the key before it has turned the page
            // and moved the focus.
            pages->setCurrentIndex(page);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
            // The pages wrap around: from page 3 of 4 forward is (3 + 1) % 4 = 0, and from page 0
            // back is (0 + 4 - 1) % 4 = 3. Adding the count keeps the left side of % from going
            // negative.
            EXPECT_EQ(pages->currentIndex(), (page + 1) % pages->count()) << name;
            pages->setCurrentIndex(page);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(pages->currentIndex(), (page + pages->count() - 1) % pages->count()) << name;
        }
    }
    // Guards against a filter that lets nothing through, which would pass without testing a key.
    // The buttons below the pages are counted again for each page.
    EXPECT_GE(controls, 17);
    OptionsDlg->reject();
}

TEST_F(Options, TheThreeRadioButtonsAreOneGroup)
{
    OptionsDlg->show();
    // Starts from rbTime, as built, and comes to rbCustom twice, so the edit box is seen being
    // enabled, disabled and enabled again.
    for (const char* name : {"rbCustom", "rbTimeDate", "rbTime", "rbCustom"}) {
        Control<QRadioButton>(name)->click();
        for (const char* other : {"rbTime", "rbTimeDate", "rbCustom"})
            EXPECT_EQ(Checked(other), qstrcmp(other, name) == 0) << name << " " << other;
        // Whichever is chosen, the mask's edit box follows.
        EXPECT_EQ(Control("eCustom")->isEnabled(), qstrcmp(name, "rbCustom") == 0) << name;
    }
}

TEST_F(Options, TheFontLabelDescribesTheClockFont)
{
    // The label is the name with "bold" and "italic" where set, then the colour, then the size.
    // Underline and strikeout are left out. A colour without a name is written as eight hex
    // digits, padded with zeros: 0x0A0B becomes 00000A0B and -1 becomes FFFFFFFF.
    const struct {
        TFont font;
        const char* label;
    } cases[] = {
        {{"Arial", 24, 0, clRed}, "Arial, Red, 24 pt"},
        {{"Arial", 24, fsBold, clRed}, "Arial bold, Red, 24 pt"},
        {{"Arial", 24, fsItalic, clRed}, "Arial italic, Red, 24 pt"},
        {{"Arial", 24, fsBold | fsItalic, clRed}, "Arial bold italic, Red, 24 pt"},
        {{"Arial", 24, fsUnderline | fsStrikeOut, clRed}, "Arial, Red, 24 pt"},
        {{"Arial", 24, fsBold | fsUnderline | fsStrikeOut, clRed}, "Arial bold, Red, 24 pt"},
        {{"Times New Roman", 9, 0, clTeal}, "Times New Roman, Teal, 9 pt"},
        {{"Arial", 18, 0, clBtnFace}, "Arial, BtnFace, 18 pt"},
        {{"Arial", 18, 0, clSystemColor | 21}, "Arial, 3DDkShadow, 18 pt"},
        {{"Arial", 18, 0, clNone}, "Arial, None, 18 pt"},
        {{"Arial", 18, 0, 0x00123456}, "Arial, 00123456, 18 pt"},
        {{"Arial", 18, 0, 0x00000A0B}, "Arial, 00000A0B, 18 pt"},
        {{"Arial", 18, 0, -1}, "Arial, FFFFFFFF, 18 pt"},
        // What the store may hold: a font the system lacks, sizes out of the
        // ordinary, a name that looks like markup.
        {{"No Such Font Mirelle", 18, 0, clRed}, "No Such Font Mirelle, Red, 18 pt"},
        {{"Arial", 0, 0, clRed}, "Arial, Red, 0 pt"},
        {{"Arial", 5000, 0, clRed}, "Arial, Red, 5000 pt"},
        {{"<b>Bold</b>", 18, 0, clRed}, "<b>Bold</b>, Red, 18 pt"},
        {{"", 18, 0, clRed}, ", Red, 18 pt"},
    };
    // The placeholder stands until the first show fills the label.
    EXPECT_EQ(FontLabel(), ".");
    for (const auto& c : cases) {
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.Font = c.font; });
        // The label is filled at show, so each case needs the dialog hidden and shown again.
        OptionsDlg->show();
        EXPECT_EQ(FontLabel(), c.label);
        OptionsDlg->reject();
    }
}

TEST_F(Options, TheDisplayModeShowsTheStoredLetterOrTheButtonsAsLastLeft)
{
    // The order of the steps matters. T, D and C in capitals choose a button; other letters, the
    // lowercase ones included, leave the buttons as the step before left them. So '?' after C
    // keeps rbCustom, and 'c' after D keeps rbTimeDate.
    const struct {
        char16_t mode;
        const char* checked;
    } steps[] = {
        {u'X', "rbTime"}, // the first time
        {u'C', "rbCustom"},
        {u'?', "rbCustom"},
        {u'D', "rbTimeDate"},
        {u'c', "rbTimeDate"},
        {u'T', "rbTime"},
        {u'\0', "rbTime"},
        {u'D', "rbTimeDate"},
        {u't', "rbTimeDate"},
    };
    for (const auto& step : steps) {
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.DtFormat = QChar(step.mode);
            // A different mask in each step shows that the mask is loaded even when the letter is
            // not recognised.
            o.DtFormatMask = QStringLiteral("mask %1").arg(QChar(step.mode));
        });
        OptionsDlg->show();
        for (const char* name : {"rbTime", "rbTimeDate", "rbCustom"})
            EXPECT_EQ(Checked(name), qstrcmp(name, step.checked) == 0) << QString(QChar(step.mode)).toStdString() << name;
        EXPECT_EQ(Control("eCustom")->isEnabled(), qstrcmp(step.checked, "rbCustom") == 0);
        EXPECT_EQ(Control<QLineEdit>("eCustom")->text(), DovrinForm->Options().DtFormatMask);
        OptionsDlg->reject();
    }
}

TEST_F(Options, TheMasksEditIsEnabledWithCustomAtTheVeryFirstShow)
{
    for (const auto& [mode, enabled] : {std::pair(u'C', true), std::pair(u'D', false), std::pair(u'T', false)}) {
        // Controls are built once per dialog, so a first show can be repeated only with a new one.
        // Deleting the old dialog also takes it off the form's children, so it is not deleted
        // twice.
        delete OptionsDlg;
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.DtFormat = QChar(mode); });
        OptionsDlg->show();
        EXPECT_EQ(Control("eCustom")->isEnabled(), enabled) << char(mode);
        OptionsDlg->reject();
    }
}

TEST_F(Options, ShowLoadsTheFlags)
{
    // No two flags have the same values through all four cases, so two boxes loaded from each
    // other's option would fail at least one of them.
    const struct {
        bool onTop, smartDraw, sound, notifications;
    } cases[] = {{true, false, true, false}, {false, true, false, true}, {false, false, true, true},
        {true, true, false, false}};
    for (const auto& c : cases) {
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.AlarmsOnTop = c.onTop;
            o.SmartDraw = c.smartDraw;
            o.AlarmSound = c.sound;
            o.Notifications = c.notifications;
        });
        OptionsDlg->show();
        EXPECT_EQ(Checked("cbOnTop"), c.onTop);
        EXPECT_EQ(Checked("cbSmartDraw"), c.smartDraw);
        EXPECT_EQ(Checked("cbAlarmSound"), c.sound);
        EXPECT_EQ(Checked("cbNotifications"), c.notifications);
        OptionsDlg->reject();
    }
}

TEST_F(Options, OkWritesEveryValueBackAndClearsTheLastText)
{
    // Set to something first, so that the empty text checked at the end can only come from OK.
    DovrinForm->FLastText = QStringLiteral("12:00:00 PM");
    const int result = RunModal([] {
        Control<QRadioButton>("rbCustom")->click();
        Control<QLineEdit>("eCustom")->setText(QStringLiteral("dddd hh:nn"));
        Control<QCheckBox>("cbOnTop")->setChecked(false);
        Control<QCheckBox>("cbSmartDraw")->setChecked(false);
        Control<QCheckBox>("cbAlarmSound")->setChecked(false);
        Control<QCheckBox>("cbNotifications")->setChecked(false);
        ChangeFont([](TFontDialog& chooser) {
            chooser.findChild<QFontDialog*>()->setCurrentFont(QFont(QStringLiteral("Liberation Serif"), 30, QFont::Bold));
            auto* colors = chooser.findChild<QComboBox*>();
            colors->setCurrentIndex(colors->findText(QStringLiteral("Navy")));
            // A change of index made by code does not emit activated(), which Qt sends for the
            // user's own choice, so the signal is sent by hand.
            emit colors->activated(colors->currentIndex());
            Answer(chooser, QDialogButtonBox::Ok);
        });
        // The label follows the chooser at once: the dialog works on a font of its own until OK.
        EXPECT_EQ(FontLabel(), "Liberation Serif bold, Navy, 30 pt");
        // Nothing reaches the clock before OK.
        EXPECT_EQ(DovrinForm->Options().Font.Name, "Liberation Sans");
        Control<QPushButton>("BtOK")->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(OptionsDlg->isVisible());
    // The whole font is compared, so the new colour has to arrive with the name, size and style.
    EXPECT_EQ(DovrinForm->Options().Font, (TFont{QStringLiteral("Liberation Serif"), 30, fsBold, clNavy}));
    EXPECT_EQ(DovrinForm->Options().DtFormat, u'C');
    EXPECT_EQ(DovrinForm->Options().DtFormatMask, "dddd hh:nn");
    EXPECT_FALSE(DovrinForm->Options().AlarmsOnTop);
    EXPECT_FALSE(DovrinForm->Options().SmartDraw);
    EXPECT_FALSE(DovrinForm->Options().AlarmSound);
    EXPECT_FALSE(DovrinForm->Options().Notifications);
    EXPECT_EQ(DovrinForm->FLastText, "");
    EXPECT_TRUE(Box.Messages.isEmpty());
}

TEST_F(Options, OkStoresTheCheckedModesLetterAndTheMaskWhateverTheMode)
{
    // Far above the 32767 characters a QLineEdit takes by default, so the mask arrives whole only
    // if the edit's limit was raised.
    const QString longMask(100000, u'h');
    // A null button leaves the buttons as the show set them. The first case depends on being
    // first: 'X' chooses nothing, so rbTime is still checked as built and T is stored in place of
    // X. The mask is stored in every mode, even where the mode is not Custom.
    const struct {
        char16_t stored;
        const char* button;
        const QString mask;
        char16_t mode;
    } cases[] = {
        {u'X', nullptr, QStringLiteral("hh:nn"), u'T'},
        {u'Q', "rbTimeDate", QStringLiteral("dddd"), u'D'},
        {u'C', nullptr, QString(), u'C'},
        {u'C', "rbTime", QStringLiteral("yyyy"), u'T'},
        {u'T', "rbCustom", longMask, u'C'},
        {u'D', nullptr, longMask, u'D'},
    };
    for (const auto& c : cases) {
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.DtFormat = QChar(c.stored);
            o.DtFormatMask = QStringLiteral("old");
        });
        DovrinForm->FLastText = QStringLiteral("old");
        EXPECT_EQ(RunModal([&] {
            if (c.button)
                Control<QRadioButton>(c.button)->click();
            Control<QLineEdit>("eCustom")->setText(c.mask);
            Control<QPushButton>("BtOK")->click();
        }), mrOk);
        EXPECT_EQ(DovrinForm->Options().DtFormat, QChar(c.mode)) << char(c.stored);
        // The sizes are compared first, and then the texts inside EXPECT_TRUE, so a failure does
        // not print 100000 characters.
        EXPECT_EQ(DovrinForm->Options().DtFormatMask.size(), c.mask.size()) << char(c.stored);
        EXPECT_TRUE(DovrinForm->Options().DtFormatMask == c.mask) << char(c.stored);
        EXPECT_EQ(DovrinForm->FLastText, "");
    }
}

TEST_F(Options, OkWithNoChangeRewritesEveryValue)
{
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
        // Values at the edge of what the dialog can show: a missing font, a huge size, an
        // underline the label does not mention and a colour without a name. OK must return them
        // unchanged, not replaced by what the system can offer.
        o.Font = TFont{QStringLiteral("No Such Font Mirelle"), 5000, fsItalic | fsUnderline, 0x00123456};
        o.DtFormat = u'D';
        o.DtFormatMask = QStringLiteral("mask");
    });
    DovrinForm->FLastText = QStringLiteral("old");
    EXPECT_EQ(RunModal([] { Control<QPushButton>("BtOK")->click(); }), mrOk);
    EXPECT_EQ(DovrinForm->Options().Font, (TFont{QStringLiteral("No Such Font Mirelle"), 5000, fsItalic | fsUnderline, 0x00123456}));
    EXPECT_EQ(DovrinForm->Options().DtFormat, u'D');
    EXPECT_EQ(DovrinForm->Options().DtFormatMask, "mask");
    // Still as the fixture set them: the boxes were loaded with these values at show and written
    // back from there.
    EXPECT_TRUE(DovrinForm->Options().AlarmsOnTop);
    EXPECT_TRUE(DovrinForm->Options().SmartDraw);
    EXPECT_EQ(DovrinForm->FLastText, "");
}

// Every value is saved at close after OK, even those the start could not
// read; without OK those stay as the file has them.
TEST_F(Options, OkMarksTheSettingsEdited)
{
    for (const bool ok : {false, true}) {
        TSettingsFolder folder;
        // Neither value can be read as the number it should be. Whether these two lines are still
        // in the file after saving tells if the setting was rewritten.
        WriteRaw(folder.File(), "[Options]\nAlarmsOnTop=@ByteArray(0)\nFontSize=abc\n");
        delete DovrinForm;
        // The fixture's form was made before this file existed, so a new one is needed; its first
        // show reads the file. The old dialog went with the old form.
        DovrinForm = new TDovrinForm(Alarms);
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
        DovrinForm->show();
        EXPECT_TRUE(Box.Messages.isEmpty());
        // Changed in both rounds, so "D" in the file proves that saving took place even after
        // Cancel.
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.DtFormat = u'D'; });
        RunModal([ok] { Control<QPushButton>(ok ? "BtOK" : "BtCancel")->click(); });
        DovrinForm->SaveSettings();
        QSettings* disk = folder.Disk();
        EXPECT_EQ(disk->value(QStringLiteral("DtFormat")).toString(), "D");
        const QByteArray raw = ReadRaw(folder.File());
        // After Cancel the unreadable lines stay exactly as written; after OK they are replaced by
        // proper values.
        EXPECT_EQ(raw.contains("AlarmsOnTop=@ByteArray(0)\n"), !ok);
        EXPECT_EQ(raw.contains("FontSize=abc\n"), !ok);
        if (ok) {
            // As the dialog showed them: the defaults the clock used.
            EXPECT_EQ(disk->value(QStringLiteral("AlarmsOnTop")).toString(), "1");
            EXPECT_EQ(disk->value(QStringLiteral("FontSize")).toString(), "18");
        }
    }
}

TEST_F(Options, CancelEscAndTheCloseBoxApplyNothing)
{
    // Three ways out that must end alike. Esc is sent to the mask's edit, so it also has to get
    // from a focused control to the dialog.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [] { Control<QPushButton>("BtCancel")->click(); }},
        {"Esc", [] { QTest::keyClick(Control("eCustom"), Qt::Key_Escape); }},
        {"close box", [] { OptionsDlg->close(); }},
    };
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.DtFormatMask = QStringLiteral("mask"); });
    DovrinForm->FLastText = QStringLiteral("12:00:00 PM");
    // Becomes null if the dialog is deleted, which a plain pointer would not reveal.
    const QPointer<TOptionsDlg> dialog = OptionsDlg;
    for (const auto& [way, leave] : ways) {
        const int result = RunModal([&leave] {
            // Choosing Custom also enables the edit, which could not take the focus below
            // otherwise.
            Control<QRadioButton>("rbCustom")->click();
            Control<QLineEdit>("eCustom")->setText(QStringLiteral("changed"));
            Control<QCheckBox>("cbOnTop")->setChecked(false);
            Control<QCheckBox>("cbSmartDraw")->setChecked(false);
            Control<QCheckBox>("cbAlarmSound")->setChecked(false);
            // The chooser itself is confirmed, so the new font is in the dialog's hands and has to
            // be dropped by leaving the dialog.
            ChangeFont([](TFontDialog& chooser) {
                chooser.findChild<QFontDialog*>()->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 40));
                Answer(chooser, QDialogButtonBox::Ok);
            });
            Control("eCustom")->setFocus();
            leave();
        });
        EXPECT_EQ(result, mrCancel) << way;
        EXPECT_FALSE(OptionsDlg->isVisible()) << way;
        EXPECT_EQ(DovrinForm->Options().Font, (TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed})) << way;
        EXPECT_EQ(DovrinForm->Options().DtFormat, u'T') << way;
        EXPECT_EQ(DovrinForm->Options().DtFormatMask, "mask") << way;
        EXPECT_TRUE(DovrinForm->Options().AlarmsOnTop) << way;
        EXPECT_TRUE(DovrinForm->Options().SmartDraw) << way;
        EXPECT_TRUE(DovrinForm->Options().AlarmSound) << way;
        // The last text is cleared by OK alone, so here it has to survive.
        EXPECT_EQ(DovrinForm->FLastText, "12:00:00 PM") << way;
        // Only hidden: the same dialog serves the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A dialog deleted on closing would be gone by now and the pointer null.
        EXPECT_EQ(dialog, OptionsDlg) << way;
    }
}

TEST_F(Options, ACancelledFontChooserChangesNothingAndTheNextShowDescribesTheClockFont)
{
    EXPECT_EQ(RunModal([] {
        ChangeFont([](TFontDialog& chooser) {
            chooser.findChild<QFontDialog*>()->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 40));
            Answer(chooser, QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(FontLabel(), "Liberation Sans, Red, 18 pt");
        // The chooser's Font member is the dialog's working font: a cancelled chooser leaves it
        // alone, a confirmed one replaces it.
        EXPECT_EQ(OptionsDlg->FontDialog->Font, (TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed}));

        ChangeFont([](TFontDialog& chooser) {
            chooser.findChild<QFontDialog*>()->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 40));
            Answer(chooser, QDialogButtonBox::Ok);
        });
        EXPECT_EQ(FontLabel(), "Liberation Mono, Red, 40 pt");
        // Now the working font differs from the clock's, and cancelling the dialog must not carry
        // it over.
        Control<QPushButton>("BtCancel")->click();
    }), mrCancel);
    EXPECT_EQ(DovrinForm->Options().Font, (TFont{QStringLiteral("Liberation Sans"), 18, 0, clRed}));
    OptionsDlg->show();
    EXPECT_EQ(FontLabel(), "Liberation Sans, Red, 18 pt");
    // Each show takes the working font from the clock anew, so the Liberation Mono of the
    // abandoned round is gone.
    EXPECT_EQ(OptionsDlg->FontDialog->Font, DovrinForm->Options().Font);
}

TEST_F(Options, TheChooserStartsFromTheWorkingFont)
{
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
        o.Font = TFont{QStringLiteral("Liberation Serif"), 27, fsItalic | fsStrikeOut, clPurple};
    });
    // Filled while the chooser is open and checked after both dialogs have closed.
    QFont shown;
    QString color;
    RunModal([&] {
        ChangeFont([&](TFontDialog& chooser) {
            shown = chooser.findChild<QFontDialog*>()->currentFont();
            color = chooser.findChild<QComboBox*>()->currentText();
            Answer(chooser, QDialogButtonBox::Cancel);
        });
        OptionsDlg->reject();
    });
    // Italic and strikeout were set, bold and underline were not: each style has to reach the
    // chooser by itself, including those the label leaves out.
    EXPECT_EQ(shown.family(), "Liberation Serif");
    EXPECT_EQ(shown.pointSize(), 27);
    EXPECT_FALSE(shown.bold());
    EXPECT_TRUE(shown.italic());
    EXPECT_FALSE(shown.underline());
    EXPECT_TRUE(shown.strikeOut());
    EXPECT_EQ(color, "Purple");
}

TEST_F(Options, TheDialogAlwaysOpensOnAlarmsWithTheListFocused)
{
    // The first round leaves the dialog on page 1 with another control focused, so the second
    // proves that each opening resets both the page and the focus.
    for (int i = 0; i < 2; ++i) {
        bool onAlarms = false;
        QWidget* focused = nullptr;
        RunModal([&] {
            onAlarms = Control<QTabWidget>("PageControl1")->currentWidget() == Control("TabSheet1");
            // The dialog's own focus widget is asked, which does not depend on the window being
            // the active one.
            focused = OptionsDlg->focusWidget();
            Control<QTabWidget>("PageControl1")->setCurrentIndex(1);
            Control("cbSmartDraw")->setFocus();
            OptionsDlg->reject();
        });
        EXPECT_TRUE(onAlarms) << i;
        EXPECT_EQ(focused, Control("lvAlarms")) << i;
    }
}

TEST_F(Options, AboutShowsTheAboutBoxAndDoesNotEndTheDialog)
{
    bool open = false;
    QString about;
    RunModal([&] {
        // Queued before the click on About, which does not return while the box is open.
        QTimer::singleShot(0, [&about] {
            QWidget* box = QApplication::activeModalWidget();
            // If no box opened the title stays empty and the check on it fails, instead of the
            // test crashing on a null pointer.
            about = box ? box->windowTitle() : QString();
            if (box)
                QTest::keyClick(box, Qt::Key_Escape);
        });
        Control<QPushButton>("BtAbout")->click();
        // Read after the about box has closed: the dialog must still be there behind it.
        open = OptionsDlg->isVisible();
        OptionsDlg->reject();
    });
    EXPECT_EQ(about, "About");
    EXPECT_TRUE(open);
    EXPECT_TRUE(Box.Messages.isEmpty());
}

// Searches all top-level windows, as a notice is not a child of the dialog. Hidden ones are passed
// over, so a notice that was closed but not yet deleted does not count.
TAlarmDlg* OpenNotice()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<TAlarmDlg*>(window); notice && notice->isVisible())
            return notice;
    return nullptr;
}

// A click as the window system delivers it: a window that a modal dialog
// blocks does not get it.
void ClickThroughWindow(QWidget* button)
{
    // The native window exists only once the widget was shown. Clicking it, not the widget, sends
    // the event through Qt's modal blocking; a click sent straight to the button would arrive even
    // if the window were blocked.
    QWindow* window = button->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, button->mapTo(button->window(), button->rect().center()));
}

TEST_F(Options, WhileTheDialogIsOpenANoticeOpensAndItsDoneWorksAtOnce)
{
    auto* alarm = new TAlarm;
    // Three seconds after the fixed time of 12:00:00, so showing the clock does not yet open the
    // notice.
    alarm->AlarmTime = EncodeDate(2024, 3, 1) + EncodeTime(12, 0, 3, 0);
    DovrinForm->Alarms().Add(alarm);
    DovrinForm->show();
    bool noticeOpened = false;
    bool alarmGone = false;
    bool stillOpen = false;
    RunModal([&] {
        // The clock's own timer ticks on while the dialog is open.
        Clock.Set(alarm->AlarmTime);
        // Keeps handling events while it waits, so the clock's timer can tick and see the new
        // time. It gives up after three seconds.
        noticeOpened = QTest::qWaitFor([] { return OpenNotice() != nullptr; }, 3000);
        // Without a notice there is nothing to click, and the flag reports the failure below.
        if (noticeOpened) {
            ClickThroughWindow(OpenNotice()->findChild<QPushButton*>(QStringLiteral("Button1")));
            alarmGone = DovrinForm->Alarms().Count() == 0;
        }
        // Read before the dialog is left: the notice's button must not have closed the dialog too.
        stillOpen = OptionsDlg->isVisible();
        OptionsDlg->reject();
    });
    EXPECT_TRUE(noticeOpened);
    EXPECT_TRUE(alarmGone);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(OpenNotice(), nullptr);
}

TEST_F(Options, ANoticeOpenBeforeTheDialogStaysUsable)
{
    auto* alarm = new TAlarm;
    // Due exactly at the fixed time, so the notice opens as the clock is shown, before the dialog
    // starts its modal loop.
    alarm->AlarmTime = EncodeDate(2024, 3, 1) + EncodeTime(12, 0, 0, 0);
    DovrinForm->Alarms().Add(alarm);
    DovrinForm->show();
    ASSERT_NE(OpenNotice(), nullptr);
    bool alarmGone = false;
    RunModal([&] {
        ClickThroughWindow(OpenNotice()->findChild<QPushButton*>(QStringLiteral("Button1")));
        // The button removes the alarm, so an empty list shows that the click got through to a
        // window opened earlier.
        alarmGone = DovrinForm->Alarms().Count() == 0;
        OptionsDlg->reject();
    });
    EXPECT_TRUE(alarmGone);
}

TEST_F(Options, TheClockItselfWaitsForTheDialog)
{
    DovrinForm->show();
    bool blocked = false;
    RunModal([&] {
        // Counts the presses that reach the form. Returning false lets each event go on, so the
        // filter changes nothing it watches.
        struct TPressCounter : QObject {
            int Count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                Count += event->type() == QEvent::MouseButtonPress;
                return false;
            }
        } presses;
        DovrinForm->installEventFilter(&presses);
        // Sent through the native window, where the modal dialog's blocking applies; sent to the
        // widget directly, the press would be counted regardless.
        QTest::mouseClick(DovrinForm->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        DovrinForm->removeEventFilter(&presses);
        blocked = presses.Count == 0;
        OptionsDlg->reject();
    });
    EXPECT_TRUE(blocked);
}

} // namespace

// Each entry is a role and a spoken name, in the order they are met. Just the current page's
// controls are listed, while the tabs and the buttons below the pages appear each time. Names
// carry no accelerator mark, so "E&xit" is heard as "Exit", and controls without a caption need a
// name given to them, such as "Custom format" for the mask's edit.
TEST_F(Options, AScreenReaderHearsEveryControlByName)
{
    OptionsDlg->show();
    EXPECT_EQ(Controls(*OptionsDlg),
        (QStringList{"Tree: Alarms", "Button: New alarm", "Button: Edit alarm", "Button: Delete alarm",
            "PageTab: Alarms", "PageTab: General", "PageTab: Desktop", "PageTab: Clocks", "Button: Exit",
            "Button: About...", "Button: OK",
            "Button: Cancel"}));
    // The expected lists follow the page index, so a page inserted or moved changes which list
    // belongs to which call.
    Control<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(Controls(*OptionsDlg),
        (QStringList{"Button: Change...", "RadioButton: Time only", "RadioButton: Time and date",
            "RadioButton: Custom", "EditableText: Custom format", "CheckBox: Alarms play a sound",
            "CheckBox: Alarms show as notifications",
            "CheckBox: Alarms are always on top of other windows", "CheckBox: Smart Draw (clip non-changed regions)",
            "PageTab: Alarms", "PageTab: General", "PageTab: Desktop", "PageTab: Clocks", "Button: Exit",
            "Button: About...", "Button: OK",
            "Button: Cancel"}));
    Control<QTabWidget>("PageControl1")->setCurrentIndex(2);
    EXPECT_EQ(Controls(*OptionsDlg),
        (QStringList{"CheckBox: Show the clock on every workspace",
            "CheckBox: Show the clock in the task bar, pager and window switcher",
            "CheckBox: Start the clock when I log in", "PageTab: Alarms", "PageTab: General", "PageTab: Desktop",
            "PageTab: Clocks", "Button: Exit", "Button: About...", "Button: OK", "Button: Cancel"}));
    Control<QTabWidget>("PageControl1")->setCurrentIndex(3);
    EXPECT_EQ(Controls(*OptionsDlg),
        (QStringList{"List: Further clocks", "Button: New clock...", "Button: Remove", "PageTab: Alarms",
            "PageTab: General", "PageTab: Desktop", "PageTab: Clocks", "Button: Exit", "Button: About...",
            "Button: OK", "Button: Cancel"}));
    // The pictures stay, and so do the tips that name the keys.
    for (const auto& [button, tip] : {std::pair{"sbNew", "New alarm (Ins)"}, {"sbEdit", "Edit alarm (Alt+Enter)"},
             {"sbDelete", "Delete alarm (Del)"}}) {
        // The three buttons show a picture and no words, so the names heard above have to be set
        // apart from the tips.
        EXPECT_FALSE(Control<QToolButton>(button)->icon().isNull()) << button;
        EXPECT_EQ(Control<QToolButton>(button)->toolTip(), tip);
    }
}

TEST_F(Options, EachAcceleratorIsTakenOnce)
{
    // Built but not shown: the check takes in the pages together, whichever is in front.
    OptionsDlg->CreateControls();
    // Sorted letters from the General, Desktop and Clocks pages and the buttons, such as "x" from
    // "E&xit" and "o" from "New cl&ock...". A new accelerator has to be added here and must not
    // repeat one of these.
    EXPECT_EQ(Accelerators(*OptionsDlg), (QStringList{"a", "c", "d", "f", "l", "n", "o", "p", "r", "s", "t", "w", "x"}));
    EXPECT_EQ(Clashes(*OptionsDlg), QStringList());
}

TEST_F(Options, CtrlTabTurnsThePageFromEveryControl)
{
    OptionsDlg->show();
    auto* pages = Control<QTabWidget>("PageControl1");
    const int count = pages->count();
    for (const char* name : {"lvAlarms", "Button1", "cbAlarmSound", "cbNotifications", "cbOnTop", "rbTime", "eCustom", "cbSmartDraw",
             "cbAllWorkspaces", "cbInTaskBar", "cbAutostart"}) {
        QWidget* control = Control(name);
        // Finds the page a control is on: its parent for lvAlarms or cbOnTop, and one level higher
        // for those inside a group box, such as rbTime in GroupBox2 on TabSheet2.
        pages->setCurrentWidget(control->parentWidget()->objectName().startsWith("TabSheet") ? control->parentWidget()
                                                                                             : control->parentWidget()->parentWidget());
        // The mask's edit is enabled only with Custom chosen, and a disabled control cannot take
        // the focus.
        Control<QRadioButton>("rbCustom")->setChecked(qstrcmp(name, "eCustom") == 0);
        control->setFocus();
        const int before = pages->currentIndex();
        QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), (before + 1) % count) << name;
        // The way back starts from wherever the focus went after the page turned, or from the tab
        // widget if nothing has it. So the pair of keys must return to the starting page even from
        // a control the first key did not start on.
        QTest::keyClick(OptionsDlg->focusWidget() ? OptionsDlg->focusWidget() : pages, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pages->currentIndex(), before) << name;
    }
}

TEST_F(Options, TakesItsColoursFromTheDesktopAndSoDoesTheFontChooser)
{
    // Stays in force until the end of the test, covering both the making of the new dialog and the
    // comparison.
    const TDesktopPalette contrast(HighContrast());
    // Made, as at the program's start, under the desktop's colours.
    delete OptionsDlg;
    OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
    // The show builds the controls and the font chooser, which is a child of the dialog, so they
    // exist before the colours are compared.
    OptionsDlg->show();
    // The helper lists what departs from the desktop's palette; an empty list means that nothing
    // has a colour of its own.
    EXPECT_EQ(ColoursNotFrom(*OptionsDlg, QApplication::palette()), QStringList());
}
