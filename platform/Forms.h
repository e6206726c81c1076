#pragma once

#include <QDialog>
#include <utility>

// The modal results a dialog ends with; mrNone keeps a dialog open.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3 };

// Shows a dialog modally and returns its modal result. Timers keep firing
// while it is open. A dialog with a parent blocks only its parent's windows:
// windows of their own, such as a notice popping up meanwhile, stay usable.
int ShowModal(QDialog& dialog);

// Brings a window forward as a click on it does: raised above the other
// windows and active.
void BringForward(QWidget& window);

// An OK handler's steps: when they all succeed the dialog ends with `result`;
// when one fails the modal result goes back to mrNone, so the dialog stays
// open, and the failure is passed on to the handler's guard.
template <class Steps>
void EndModalAfter(QDialog& dialog, int result, Steps&& steps)
{
    try {
        std::forward<Steps>(steps)();
    } catch (...) {
        dialog.setResult(mrNone);
        throw;
    }
    dialog.done(result);
}
