#include "TestSupport.h"

#include "platform/desktop/Application.h"
#include "platform/desktop/Forms.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

// An OK handler that fails keeps its dialog open with no result; one that
// succeeds ends the modal loop with its result.
TEST(Forms, AFailingOkHandlerKeepsTheDialogOpen)
{
    TErrorBoxRecorder box;
    QDialog dialog;
    bool openAfterFailure = false;
    int resultAfterFailure = -1;
    QTimer::singleShot(0, &dialog, [&] {
        Guard([&] { EndModalAfter(dialog, mrOk, [] { throw Exception("Please enter the alarm message text"); }); });
        openAfterFailure = dialog.isVisible();
        resultAfterFailure = dialog.result();
        Guard([&] { EndModalAfter(dialog, mrOk, [] {}); });
    });
    EXPECT_EQ(ShowModal(dialog), mrOk);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(resultAfterFailure, mrNone);
    EXPECT_EQ(box.Messages, QStringList{"Please enter the alarm message text."});
}

TEST(Forms, ShowModalStartsWithNoResult)
{
    QDialog dialog;
    dialog.setResult(mrAbort);
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.result(), mrNone);
        dialog.done(mrCancel);
    });
    EXPECT_EQ(ShowModal(dialog), mrCancel);
}

// A dialog with a parent blocks its parent's windows only; one without
// blocks the whole program.
TEST(Forms, ShowModalBlocksTheParentsWindowsOnly)
{
    QWidget owner;
    QDialog child(&owner);
    QDialog alone;
    Qt::WindowModality childModality = Qt::NonModal;
    Qt::WindowModality aloneModality = Qt::NonModal;
    QTimer::singleShot(0, &child, [&] {
        childModality = child.windowModality();
        child.done(mrOk);
    });
    EXPECT_EQ(ShowModal(child), mrOk);
    QTimer::singleShot(0, &alone, [&] {
        aloneModality = alone.windowModality();
        alone.done(mrOk);
    });
    EXPECT_EQ(ShowModal(alone), mrOk);
    EXPECT_EQ(childModality, Qt::WindowModal);
    EXPECT_EQ(aloneModality, Qt::ApplicationModal);
}
