#include "platform/Forms.h"

int ShowModal(QDialog& dialog)
{
    dialog.setResult(mrNone);
    return dialog.exec();
}
