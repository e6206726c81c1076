#pragma once

#include "platform/desktop/Graphics.h"

#include <QChar>
#include <QString>

// The display modes by the letter the settings hold; any other letter shows
// the time.
namespace DisplayMode {
inline constexpr char16_t Time = u'T';
inline constexpr char16_t DateAndTime = u'D';
inline constexpr char16_t Custom = u'C';
} // namespace DisplayMode

// What the user sets of the clock, as one value: the settings read and write
// it, and the options dialog edits a copy and hands it back whole.
struct TClockOptions {
    // The face's font and colour.
    TFont Font;
    // The display mode's letter, and the mask the custom mode shows.
    QChar DtFormat;
    QString DtFormatMask;
    // Only the part of the face that changed is painted.
    bool SmartDraw = false;
    bool AlarmsOnTop = false;
    // Notices play the desktop's alarm sound.
    bool AlarmSound = true;
    // A ringing alarm shows in the desktop's notifications too.
    bool Notifications = true;
    // The clock shows on every workspace, and in the task bar, the pager
    // and the window switcher or not.
    bool AllWorkspaces = true;
    bool InTaskBar = false;
};
