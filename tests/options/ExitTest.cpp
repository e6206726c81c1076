// "E&xit" of the options dialog: a program of its own, since the program's
// end cannot be undone.
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"

#include "clock/FMain.h"
#include "options/FOptions.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Forms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Finds nothing until the dialog's controls are built, so it is called from inside RunModal, when
// the dialog is open.
template <class T>
T* Control(const char* name)
{
    return OptionsDlg->findChild<T*>(QLatin1String(name));
}

int RunModal(const std::function<void()>& whileOpen)
{
    // Queued first, since ShowModal returns only once the dialog is closed by `whileOpen`.
    QTimer::singleShot(0, OptionsDlg, whileOpen);
    return ShowModal(*OptionsDlg);
}

} // namespace

TEST(Exit, SavesTheClocksOwnValuesNotTheDialogsAndEndsTheProgram)
{
    const TQuietAboutMasks quiet;
    TFormatScope formats(EnglishUSFormats());
    TFixedClock clock(EncodeDate(2024, 3, 1) + EncodeTime(12, 0, 0, 0));
    TErrorBoxRecorder box;
    TSettingsFolder folder;
    // Written before the form's first show, which reads it. The values are chosen to be told apart
    // later: mode T becomes D through OK, while the mask "hh" and SmartDraw=1 must survive the
    // unconfirmed "nn" and the cleared box.
    WriteRaw(folder.File(), "[Options]\nDtFormat=T\nDtFormatMask=hh\nFontName=Liberation Sans\nFontColor=255\n"
                            "SmartDraw=1\nAlarmsOnTop=1\n");
    TAlarmBook alarms;
    DovrinForm = new TDovrinForm(alarms);
    OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
    DovrinForm->show();

    // Confirmed once: the clock's own values from then on.
    EXPECT_EQ(RunModal([] {
        Control<QRadioButton>("rbTimeDate")->click();
        Control<QPushButton>("BtOK")->click();
    }), mrOk);
    // Then changed and left by "E&xit".
    EXPECT_EQ(RunModal([] {
        Control<QRadioButton>("rbCustom")->click();
        Control<QLineEdit>("eCustom")->setText(QStringLiteral("nn"));
        Control<QCheckBox>("cbSmartDraw")->setChecked(false);
        Control<QPushButton>("BtQuit")->click();
    }), mrCancel);

    // The program is marked as ending and both windows are hidden, but the form still exists and
    // its options can be read.
    EXPECT_TRUE(Application().Terminating());
    EXPECT_FALSE(DovrinForm->isVisible());
    EXPECT_FALSE(OptionsDlg->isVisible());
    EXPECT_EQ(DovrinForm->Options().DtFormat, u'D');
    // Read from the file, not from the form: "D" comes from the confirmed round, and "hh" and "1"
    // show that the second round's changes were not saved.
    QSettings* disk = folder.Disk();
    EXPECT_EQ(disk->value(QStringLiteral("DtFormat")).toString(), "D");
    EXPECT_EQ(disk->value(QStringLiteral("DtFormatMask")).toString(), "hh");
    EXPECT_EQ(disk->value(QStringLiteral("SmartDraw")).toString(), "1");
    EXPECT_EQ(disk->value(QStringLiteral("FontColor")).toString(), "255");
    EXPECT_TRUE(box.Messages.isEmpty());

    delete DovrinForm;
    DovrinForm = nullptr;
    OptionsDlg = nullptr;
}
