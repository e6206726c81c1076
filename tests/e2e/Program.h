#pragma once

// The program itself, started as a user would on the test's display, and
// its clock window as the X server holds it.
#include "e2e/XView.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <xcb/xcb.h>

#include <functional>

// Waits for `condition` up to `msec`, looking every 20 ms; its last answer.
// Generous deadlines keep tests steady on a loaded machine.
bool WaitFor(const std::function<bool()>& condition, int msec = 20000);

// The clock's window as the X server holds it.
class TServer : public TXView {
public:
    using TXView::TXView;

    // The shown-or-not clock window of the process: the one that carries
    // its pid and the clock's name and is more than a pixel.
    xcb_window_t ClockWindow(qint64 pid) const { return Find(Root(), static_cast<uint32_t>(pid)); }

    // Where the window's frame is, as a user sees it.
    QRect OuterGeometry(xcb_window_t window) const;

    // A point on the screen inside the largest rectangle of the left half
    // of the window's shape.
    QPoint Glyph(xcb_window_t window) const;

private:
    xcb_window_t Find(xcb_window_t parent, uint32_t pid, int depth = 0) const;
    bool IsClock(xcb_window_t window, uint32_t pid) const;
};

// The program, started on the test's display with the test's settings and
// `environment` on top of the test's own.
class TClock {
public:
    TClock(const TServer& server, const QString& configFolder,
           const QProcessEnvironment& environment = QProcessEnvironment());
    ~TClock();
    TClock(const TClock&) = delete;
    TClock& operator=(const TClock&) = delete;

    // The clock's window once the program has created it; none after ten seconds.
    xcb_window_t Window();

    // Asks the program to close as a window manager would; its exit code.
    int Close();

private:
    const TServer& FServer;
    QProcess FProcess;
    xcb_window_t FWindow = XCB_WINDOW_NONE;
};

// "left,top,right,bottom" of a rectangle, as the settings store it.
QString NormPos(QRect rect);
