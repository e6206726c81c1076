#pragma once

#include "e2e/Program.h"
#include "e2e/XView.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <xcb/xcb.h>

// The program itself, started with the settings folder given and the
// environment changes asked for (a variable changed to an empty value is
// removed); killed when the object goes, if it still runs.
class TClockProgram {
public:
    TClockProgram(const QString& configFolder, const QProcessEnvironment& changes = {});
    ~TClockProgram();
    TClockProgram(const TClockProgram&) = delete;
    TClockProgram& operator=(const TClockProgram&) = delete;

    QProcess& Process() { return FProcess; }
    // The clock's window on the X server `x` shows: the viewable one that
    // carries the program's pid and the clock's name, found within the
    // deadline; none if it did not show.
    xcb_window_t Window(const TXView& x, int msec = 20000);

private:
    QProcess FProcess;
    xcb_window_t FWindow = XCB_WINDOW_NONE;
};
