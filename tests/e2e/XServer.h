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
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t FPid = -1;
};
