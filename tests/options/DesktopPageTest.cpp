// The options' "Desktop" page: where the clock shows, and its start with
// the session, whose checked state is the autostart entry's presence.
#include "TestClock.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"

#include "clock/FMain.h"
#include "clock/Instance.h"
#include "options/FOptions.h"
#include "platform/desktop/Autostart.h"
#include "platform/desktop/Forms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives each test a new clock form and options dialog, and removes the autostart folder afterwards
// so that no entry reaches the next test. The destructor's body runs before the members are
// destroyed, so the form is deleted while the alarm book, formats and fixed clock still exist.
class DesktopPage : public testing::Test {
protected:
    TAlarmBook Alarms;
    DesktopPage()
    {
        DovrinForm = new TDovrinForm(Alarms);
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
    }

    ~DesktopPage() override
    {
        delete DovrinForm;
        DovrinForm = nullptr;
        // Only the pointer is cleared: the dialog was made with the form as its owner and went
        // with it.
        OptionsDlg = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir(Folder()).removeRecursively();
    }

    // The path is asked of the clock's own autostart object, so the tests look at the very file
    // the dialog writes.
    static QString Entry() { return ClockAutostart().FileName(); }
    static QString Folder() { return QFileInfo(Entry()).absolutePath(); }

    // The controls are built on demand, so a box can be read or set before the dialog was ever
    // shown. Repeated calls find the same boxes.
    static QCheckBox* Box(const char* name)
    {
        OptionsDlg->CreateControls();
        auto* box = OptionsDlg->findChild<QCheckBox*>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }

    // Runs `whileOpen` inside the dialog's modal loop; the modal result.
    static int RunModal(const std::function<void()>& whileOpen)
    {
        // The timer is started first because ShowModal blocks. `whileOpen` has to close the
        // dialog, or the call never returns.
        QTimer::singleShot(0, OptionsDlg, whileOpen);
        return ShowModal(*OptionsDlg);
    }

    static void Click(const char* button) { OptionsDlg->findChild<QPushButton*>(QLatin1String(button))->click(); }

    // Members are initialised before the constructor's body, so the formats and the fixed time are
    // in force when the form is made.
    TFormatScope Formats{EnglishUSFormats()};
    TFixedClock Clock{EncodeDate(2024, 3, 1) + EncodeTime(12, 0, 0, 0)};
    TErrorBoxRecorder Errors;
    TQuietAboutMasks Quiet;
};

} // namespace

TEST_F(DesktopPage, ShowLoadsTheFlagsAndTheEntrysPresence)
{
    const struct {
        bool allWorkspaces, inTaskBar, entry;
    } cases[] = {{true, false, false}, {false, true, true}, {false, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.AllWorkspaces = c.allWorkspaces;
            o.InTaskBar = c.inTaskBar;
        });
        // The foreign text shows that the file's presence alone decides the box, not its contents.
        // Removing an entry that is not there just fails quietly.
        if (c.entry)
            WriteRaw(Entry(), "[Desktop Entry]\nName=Someone else's\n");
        else
            QFile::remove(Entry());
        OptionsDlg->show();
        EXPECT_EQ(Box("cbAllWorkspaces")->isChecked(), c.allWorkspaces);
        EXPECT_EQ(Box("cbInTaskBar")->isChecked(), c.inTaskBar);
        EXPECT_EQ(Box("cbAutostart")->isChecked(), c.entry);
        // Hidden again so that the next round's show loads the changed values.
        OptionsDlg->reject();
    }
}

TEST_F(DesktopPage, OkSetsTheFlagsAndWritesOrRemovesTheEntry)
{
    // The autostart value alternates, so the entry is written, removed, written again and removed
    // again, each step starting from the state the last one left.
    const struct {
        bool allWorkspaces, inTaskBar, autostart;
    } steps[] = {{false, true, true}, {true, false, false}, {true, true, true}, {false, false, false}};
    for (const auto& step : steps) {
        EXPECT_EQ(RunModal([&] {
            Box("cbAllWorkspaces")->setChecked(step.allWorkspaces);
            Box("cbInTaskBar")->setChecked(step.inTaskBar);
            Box("cbAutostart")->setChecked(step.autostart);
            Click("BtOK");
        }), mrOk);
        EXPECT_EQ(DovrinForm->Options().AllWorkspaces, step.allWorkspaces);
        EXPECT_EQ(DovrinForm->Options().InTaskBar, step.inTaskBar);
        EXPECT_EQ(QFileInfo::exists(Entry()), step.autostart);
        if (step.autostart) {
            EXPECT_EQ(ReadRaw(Entry()), ClockAutostart().Text());
        }
    }
    EXPECT_TRUE(Errors.Messages.isEmpty());
}

// The user's own entry, edited or written by the desktop's settings, stays
// as it is while the box stays checked.
TEST_F(DesktopPage, AnEntryThatIsThereAlreadyIsLeftAsItIs)
{
    // Compared byte for byte at the end, so OK with the box still checked must not write the
    // clock's own text over it.
    const QByteArray own = "[Desktop Entry]\nType=Application\nName=Mirelle\nExec=dovrin --options\n";
    WriteRaw(Entry(), own);
    EXPECT_EQ(RunModal([] {
        EXPECT_TRUE(Box("cbAutostart")->isChecked());
        Click("BtOK");
    }), mrOk);
    EXPECT_EQ(ReadRaw(Entry()), own);
}

TEST_F(DesktopPage, CancelChangesNeitherTheFlagsNorTheEntry)
{
    for (const bool entry : {false, true}) {
        if (entry)
            ClockAutostart().Set(true);
        EXPECT_EQ(RunModal([] {
            // Toggling makes each box differ from what was loaded; whatever Cancel let through
            // would show in the checks below.
            for (const char* name : {"cbAllWorkspaces", "cbInTaskBar", "cbAutostart"})
                Box(name)->toggle();
            Click("BtCancel");
        }), mrCancel);
        EXPECT_TRUE(DovrinForm->Options().AllWorkspaces);
        EXPECT_FALSE(DovrinForm->Options().InTaskBar);
        EXPECT_EQ(QFileInfo::exists(Entry()), entry);
    }
}

// The error box says what failed; the dialog stays open with every change,
// none of them applied, until the user changes the box or cancels.
TEST_F(DesktopPage, AnEntryThatCannotBeWrittenOrRemovedIsReportedAndKeepsTheDialogOpen)
{
    // Without an entry the round tries to write one, with an entry it tries to remove it. Both
    // need write permission on the folder, which therefore has to exist before it is made
    // read-only.
    for (const bool entry : {false, true}) {
        QDir().mkpath(Folder());
        if (entry)
            ClockAutostart().Set(true);
        bool open = false;
        {
            // The inner scope gives the folder its permissions back before the next round creates
            // its entry there.
            const TReadOnlyFolder readOnly(Folder());
            EXPECT_EQ(RunModal([&] {
                Box("cbAllWorkspaces")->setChecked(false);
                Box("cbAutostart")->setChecked(!entry);
                Click("BtOK");
                // Read between the two clicks: after a failed OK the dialog must still be visible,
                // and Cancel then ends the modal loop.
                open = OptionsDlg->isVisible();
                Click("BtCancel");
            }), mrCancel);
        }
        EXPECT_TRUE(open);
        EXPECT_EQ(Errors.Messages,
            QStringList{QStringLiteral("Cannot %1 the autostart entry %2: Permission denied.")
                            .arg(entry ? QStringLiteral("remove") : QStringLiteral("write"), Entry())});
        // The recorder lives as long as the fixture, so the first round's message would otherwise
        // be counted in the second.
        Errors.Messages.clear();
        // Unchecked in the dialog, yet still set: the failed entry held back the flags as well.
        EXPECT_TRUE(DovrinForm->Options().AllWorkspaces);
        EXPECT_EQ(QFileInfo::exists(Entry()), entry);
    }
}
