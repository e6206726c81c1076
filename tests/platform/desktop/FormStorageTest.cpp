#include "TestSettings.h"
#include "TestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/FormStorage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form that asks its storage to save when it is asked to close, as the
// clock does, and stays open when the save fails.
class TStoredForm : public QWidget {
public:
    TStoredForm() : FS(this)
    {
        FS.IniFileName = QStringLiteral("Software\\Brask\\Dovrin");
        FS.IniSection = QStringLiteral("Options");
        FS.OnRestorePlacement = [this] { Restored << pos(); };
        FS.OnSavePlacement = [this] {
            ++Saves;
            FS.WriteString(QStringLiteral("Own"), QStringLiteral("value"));
        };
        setGeometry(309, 248, 121, 31);
    }

    TFormStorage FS;
    QList<QPoint> Restored;
    int Saves = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!Guard([this] { FS.SaveFormPlacement(); }))
            event->ignore();
    }
};

// A form whose storage is one of its parts, as a designed form holds its
// components: the storage lives on while the form's own destruction runs.
class TOwningForm : public QWidget {
public:
    explicit TOwningForm(int& saves) : FS(new TFormStorage(this)), FValue(std::make_unique<int>(1))
    {
        FS->IniFileName = QStringLiteral("Software\\Brask\\Dovrin");
        FS->IniSection = QStringLiteral("Options");
        FS->OnSavePlacement = [this, &saves] {
            ++saves;
            FS->WriteInteger(QStringLiteral("Own"), *FValue);
        };
    }

    TFormStorage* FS;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!Guard([this] { FS->SaveFormPlacement(); }))
            event->ignore();
    }

private:
    std::unique_ptr<int> FValue;
};

} // namespace

// The test's settings file, with SCR standing for the current screen size
// (Xvfb's fixed screen checks the name itself).
QByteArray SettingsFile(const char* values)
{
    return QByteArray("[Options]\n") + QByteArray(values).replace("SCR", TFormStorage::ScreenSuffix().toLatin1());
}

TEST(FormStorage, RestoresTheStoredLeftAndTopOnly)
{
    const struct {
        const char* values;
        QPoint expected;
    } cases[] = {
        {"", {309, 248}},
        {"NormPosSCR=\"10,20,500,500\"\nNormPos=\"1,2,3,4\"\n", {10, 20}},
        // Another screen size: the plain value, which holds the same text.
        {"NormPos%281024x768%29=\"1,2,3,4\"\nNormPos=\"1,2,3,4\"\n", {1, 2}},
        {"NormPosSCR=\nNormPos=\"5,6,7,8\"\n", {5, 6}},
        {"NormPosSCR=\"10, 20, 30, 40\"\n", {10, 20}},
        {"NormPosSCR=10 20 30 40\n", {10, 20}},
        {"NormPosSCR=\"abc,20,30,40\"\n", {309, 20}},
        {"NormPosSCR=-50\n", {-50, 248}},
        {"NormPosSCR=\"1,2,3,4\"\nPixelsPerInch=96\n", {1, 2}},
        {"NormPosSCR=\"1,2,3,4\"\nPixelsPerInch=abc\n", {1, 2}},
        // Another pixels-per-inch setting: not applied at all.
        {"NormPosSCR=\"1,2,3,4\"\nPixelsPerInch=120\n", {309, 248}},
    };
    for (const auto& c : cases) {
        TSettingsFolder folder;
        WriteRaw(folder.File(), SettingsFile(c.values));
        TStoredForm form;
        form.FS.RestoreFormPlacement();
        EXPECT_EQ(form.pos(), c.expected) << c.values;
        EXPECT_EQ(form.size(), QSize(121, 31)) << c.values;
        // The form's own values come after the position.
        EXPECT_EQ(form.Restored, QList<QPoint>{c.expected}) << c.values;
    }
}

// A list to the file's syntax; the text of its line is a position.
TEST(FormStorage, APositionWrittenAsAListIsRead)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), SettingsFile("NormPosSCR=1,2,3,4\n"));
    TStoredForm form;
    form.FS.RestoreFormPlacement();
    EXPECT_EQ(form.pos(), QPoint(1, 2));
}

TEST(FormStorage, SavesThePlacementThenTheFormsOwnValues)
{
    TSettingsFolder folder;
    TStoredForm form;
    form.FS.RestoreFormPlacement();
    form.move(40, 50);
    form.FS.SaveFormPlacement();
    EXPECT_EQ(form.Saves, 1);
    QSettings* disk = folder.Disk();
    const QString screen = TFormStorage::ScreenSuffix();
    const QStringList expected{"Flags=0",
                               "MinMaxPos=-1,-1,-1,-1",
                               "MinMaxPos" + screen + "=-1,-1,-1,-1",
                               "NormPos=40,50,161,81",
                               "NormPos" + screen + "=40,50,161,81",
                               "Own=value",
                               "PixelsPerInch=96",
                               "ShowCmd=1",
                               "Visible=0"};
    QStringList stored;
    for (const QString& name : disk->childKeys())
        stored << name + QLatin1Char('=') + disk->value(name).toString();
    EXPECT_EQ(stored, expected);

    // The next run starts where this one ended.
    TStoredForm next;
    next.FS.RestoreFormPlacement();
    EXPECT_EQ(next.pos(), QPoint(40, 50));
}

TEST(FormStorage, ARunWithoutARestoreSavesNothing)
{
    TSettingsFolder folder;
    TStoredForm form;
    form.FS.SaveFormPlacement();
    form.show();
    form.close();
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(form.Saves, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.File()));
}

TEST(FormStorage, SavesOnceMoreRightAfterTheCloseIsAllowed)
{
    TSettingsFolder folder;
    TStoredForm form;
    form.FS.RestoreFormPlacement();
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_EQ(form.Saves, 2);
    // Closed and saved: the end of the program writes nothing more.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(form.Saves, 2);
    EXPECT_EQ(folder.Disk()->value(QStringLiteral("Visible")), "0");
}

TEST(FormStorage, AProgramThatEndsWithoutACloseSavesAsStillVisible)
{
    TSettingsFolder folder;
    TStoredForm form;
    form.FS.RestoreFormPlacement();
    form.show();
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(form.Saves, 1);
    EXPECT_EQ(folder.Disk()->value(QStringLiteral("Visible")), "1");
}

TEST(FormStorage, AFailedSaveKeepsTheFormOpenAndTheOldFile)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Options]\nNormPos=\"1,2,3,4\"\n");
    TStoredForm form;
    form.FS.RestoreFormPlacement();
    form.show();
    TErrorBoxRecorder box;
    {
        TReadOnlyFolder readOnly(folder.Folder());
        EXPECT_FALSE(form.close());
        QCoreApplication::processEvents();
        // A refused close does not make a later hide save.
        form.hide();
    }
    EXPECT_EQ(box.Messages, QStringList{"Failed to set data for 'Flags'."});
    EXPECT_EQ(form.Saves, 1);
    EXPECT_EQ(ReadRaw(folder.File()), "[Options]\nNormPos=\"1,2,3,4\"\n");

    // Once the folder takes writes again, the close goes through.
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_EQ(folder.Disk()->value(QStringLiteral("Own")), "value");
}

TEST(FormStorage, AFormDestroyedRightAfterARefusedCloseSavesNothingMore)
{
    TSettingsFolder folder;
    int saves = 0;
    auto form = std::make_unique<TOwningForm>(saves);
    form->FS->RestoreFormPlacement();
    form->show();
    TErrorBoxRecorder box;
    // A plain file where the settings folder belongs: the save fails.
    WriteRaw(folder.Folder(), "");
    EXPECT_FALSE(form->close());
    QFile::remove(folder.Folder());
    // Before the event loop turns again.
    form.reset();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(box.Messages, QStringList{"Failed to create key Software\\Brask\\Dovrin."});
    EXPECT_FALSE(QFileInfo::exists(folder.Folder()));
}

TEST(FormStorage, AFailingHandlerWritesNothing)
{
    TSettingsFolder folder;
    TStoredForm form;
    form.FS.RestoreFormPlacement();
    form.FS.OnSavePlacement = [&form] {
        form.FS.WriteString(QStringLiteral("Own"), QStringLiteral("half"));
        throw EConvertError(QStringLiteral("broken"));
    };
    EXPECT_THROW(form.FS.SaveFormPlacement(), EConvertError);
    EXPECT_FALSE(QFileInfo::exists(folder.File()));
}

TEST(FormStorage, RecordsWhatTheRestoreRead)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Options]\nA=1\nB=1,2\nN=abc\n");
    TStoredForm form;
    form.FS.OnRestorePlacement = [&form] {
        form.FS.ReadInteger(QStringLiteral("A"), 0);
        form.FS.ReadString(QStringLiteral("Missing"), QString());
        form.FS.ReadString(QStringLiteral("B"), QString());
        EXPECT_EQ(form.FS.ReadInteger(QStringLiteral("N"), 7), 7);
        form.FS.ReadInteger(QStringLiteral("MissingNumber"), 0);
    };
    form.FS.RestoreFormPlacement();
    EXPECT_TRUE(form.FS.WasRead(QStringLiteral("A")));
    EXPECT_TRUE(form.FS.WasRead(QStringLiteral("Missing")));
    EXPECT_TRUE(form.FS.WasRead(QStringLiteral("B")));
    EXPECT_TRUE(form.FS.WasRead(QStringLiteral("MissingNumber")));
    // Not a number: a save leaves it as it is.
    EXPECT_FALSE(form.FS.WasRead(QStringLiteral("N")));
    EXPECT_FALSE(form.FS.WasRead(QStringLiteral("C")));
}

// Another program (an editor, a sync tool) replaced the file after this run
// last read or wrote it: the save keeps that file beside it and says so.
TEST(FormStorage, AFileChangedByAnotherProgramIsKeptBesideItBeforeTheSave)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const struct {
        const char* Before; // nullptr: no file when the run starts
        bool SavedBetween;
        const char* Outside;
    } cases[] = {
        {"[Options]\nOwn=old\n", false, "[Options]\nOwn=edited\nOther=1\n"},
        {"[Options]\nOwn=old\n", true, "[Options]\nOwn=edited\n"},
        {nullptr, false, "[Options]\nOther=1\n"},
        {nullptr, true, "[Options]\nOther=1\n"},
    };
    for (const auto& c : cases) {
        TSettingsFolder folder;
        if (c.Before)
            WriteRaw(folder.File(), c.Before);
        TStoredForm form;
        form.FS.RestoreFormPlacement();
        testing::internal::CaptureStderr();
        if (c.SavedBetween)
            form.FS.SaveFormPlacement();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.Outside;
        EXPECT_FALSE(QFileInfo::exists(folder.File() + QStringLiteral(".bak"))) << c.Outside;

        WriteRaw(folder.File(), c.Outside);
        testing::internal::CaptureStderr();
        form.FS.SaveFormPlacement();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
            QStringLiteral("%1: %2 was changed by another program; kept as %2.bak\n").arg(program, folder.File()).toStdString())
            << c.Outside;
        EXPECT_EQ(ReadRaw(folder.File() + QStringLiteral(".bak")), c.Outside);
        EXPECT_EQ(folder.Disk()->value(QStringLiteral("Own")), "value") << c.Outside;

        // What this save wrote is known now: the next one keeps nothing.
        WriteRaw(folder.File() + QStringLiteral(".bak"), "earlier");
        testing::internal::CaptureStderr();
        form.FS.SaveFormPlacement();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.Outside;
        EXPECT_EQ(ReadRaw(folder.File() + QStringLiteral(".bak")), "earlier") << c.Outside;
    }
}
