#pragma once

// The clock form's options as a test sets them.
#include "clock/FMain.h"

// Changes the clock's options as the test needs them, without the user's OK:
// nothing is marked edited or saved.
template <class Change>
void ChangeOptions(TDovrinForm& form, Change change)
{
    TClockOptions options = form.Options();
    change(options);
    form.SetOptions(options);
}
