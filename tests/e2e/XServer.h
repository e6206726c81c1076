#pragma once

#include <QString>
#include <sys/types.h>

// A virtual X server (Xvfb) of the test program's own, on the first free
// display, and an optional window manager (openbox) on it.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    QString Display() const { return FDisplay; }

private:
    pid_t FPid = -1;
    QString FDisplay;
};

// Runs openbox on the current display while the object lives.
class WindowManager {
public:
    // Waited for until it manages new windows; left starting; or taking
    // over from the window manager that runs, and waited for.
    enum TStart { Ready, Starting, Replacing };
    explicit WindowManager(TStart start = Ready);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t FPid = -1;
};
