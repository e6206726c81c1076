/*
 * Runs dialogs modally and raises windows; modality is set before exec, which keeps it.
 */
#include "platform/Forms.h"

int ShowModal(QDialog& dialog)
{
    dialog.setResult(mrNone);
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec();
}

void BringForward(QWidget& window)
{
    window.raise();
    window.activateWindow();
}
