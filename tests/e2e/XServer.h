#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// A virtual X server (Xvfb) of the test program's own, on the first free
// display, and an optional window manager (openbox or KWin) on it.
class XServer {
public:
    // `screen` as Xvfb takes it: width x height x depth.
    explicit XServer(const QString& screen = QStringLiteral("1280x1024x24"));
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    QString Display() const { return FDisplay; }

private:
    pid_t FPid = -1;
    QString FDisplay;
};

// A virtual X server of its own that is the display of whatever the test
// starts, and of the views it opens, while the object lives; the test
// program's own windows stay where they are.
class TOwnDisplay {
public:
    explicit TOwnDisplay(const QString& screen);
    ~TOwnDisplay();
    TOwnDisplay(const TOwnDisplay&) = delete;
    TOwnDisplay& operator=(const TOwnDisplay&) = delete;

    QString Display() const { return FServer.Display(); }

private:
    XServer FServer;
    QByteArray FPrevious;
};

// Runs a window manager on the current display while the object lives,
// with whatever it starts besides (a session bus of its own for xfwm4's
// settings).
class WindowManager {
public:
    // Waited for until it manages new windows; left starting; or taking
    // over from the window manager that runs, and waited for.
    enum TStart { Ready, Starting, Replacing };
    enum TKind { Openbox, KWin, Mutter, Xfwm4 };
    explicit WindowManager(TStart start = Ready, TKind kind = Openbox);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // False once it has ended, a crash included.
    bool Running() const;

private:
    pid_t FPid = -1;
};
