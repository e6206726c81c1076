#include "e2e/XServer.h"

#include <QByteArray>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Ends the process, or with `group` every process of the group it leads.
void Stop(pid_t pid, bool group = false)
{
    if (pid <= 0)
        return;
    const pid_t target = group ? -pid : pid;
    kill(target, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // What it started may still be ending.
            if (group)
                kill(target, SIGKILL);
            return;
        }
        QThread::msleep(20);
    }
    kill(target, SIGKILL);
    waitpid(pid, &status, 0);
}

const char* Name(WindowManager::TKind kind)
{
    switch (kind) {
    case WindowManager::Openbox: return "openbox";
    case WindowManager::KWin: return "kwin_x11";
    case WindowManager::Mutter: return "mutter";
    case WindowManager::Xfwm4: return "xfwm4";
    }
    return "";
}

// The window the running window manager announces itself by on the root
// window, or None.
Window SupportingCheck(Display* dpy)
{
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return None;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Window window = None;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success && data) {
        if (count == 1)
            window = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    return window;
}

Window SupportingCheck(const QByteArray& display)
{
    Display* dpy = XOpenDisplay(display.constData());
    if (!dpy)
        return None;
    const Window window = SupportingCheck(dpy);
    XCloseDisplay(dpy);
    return window;
}

// True once a window manager other than the one that announced itself by
// `previous` manages new windows: it announces itself on the root window and
// reparents a window that is mapped into its frame.
bool WindowManagerRunning(const QByteArray& display, Window previous)
{
    Display* dpy = XOpenDisplay(display.constData());
    if (!dpy)
        return false;
    const Window root = DefaultRootWindow(dpy);
    const Window check = SupportingCheck(dpy);
    bool managing = false;
    if (check != None && check != previous) {
        const Window probe = XCreateSimpleWindow(dpy, root, 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(dpy, probe);
        XSync(dpy, False);
        for (int i = 0; i < 50 && !managing; ++i) {
            Window parent = None, rootReturn = None;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(dpy, probe, &rootReturn, &parent, &children, &count)) {
                managing = parent != root;
                if (children)
                    XFree(children);
            }
            if (!managing)
                QThread::msleep(20);
        }
        XDestroyWindow(dpy, probe);
        XSync(dpy, False);
    }
    XCloseDisplay(dpy);
    return managing;
}

} // namespace

XServer::XServer(const QString& screen)
{
    const std::string size = screen.toStdString();
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t test = getpid();
    FPid = fork();
    if (FPid == 0) {
        // A test killed before it could end its server takes the server
        // with it, so no display number is held by a server nobody uses.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test)
            _exit(127);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        Stop(FPid);
        throw std::runtime_error("Xvfb did not start (is it installed?)");
    }
    FDisplay = QStringLiteral(":") + QString::fromStdString(number);
}

XServer::~XServer()
{
    Stop(FPid);
}

TOwnDisplay::TOwnDisplay(const QString& screen) : FServer(screen), FPrevious(qgetenv("DISPLAY"))
{
    qputenv("DISPLAY", FServer.Display().toLatin1());
}

TOwnDisplay::~TOwnDisplay()
{
    qputenv("DISPLAY", FPrevious);
}

WindowManager::WindowManager(TStart start, TKind kind)
{
    const QByteArray display = qgetenv("DISPLAY");
    // A window manager taking over counts only once it is not the one that
    // ran before.
    const Window previous = start == Replacing ? SupportingCheck(display) : None;
    FPid = fork();
    if (FPid == 0) {
        // A group of its own: whatever it starts ends with it.
        setpgid(0, 0);
        const char* replace = start == Replacing ? "--replace" : static_cast<char*>(nullptr);
        if (kind != Openbox) {
            // Each reports every part of a desktop session that is missing here.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        switch (kind) {
        case KWin:
            // Nothing to composite with on a virtual server but software
            // drawing, which would only load the machine.
            setenv("KWIN_COMPOSE", "N", 1);
            execlp("kwin_x11", "kwin_x11", replace, static_cast<char*>(nullptr));
            break;
        case Mutter:
            // Its settings in memory: the defaults, four workspaces among them.
            setenv("GSETTINGS_BACKEND", "memory", 1);
            execlp("mutter", "mutter", "--x11", "--sm-disable", replace, static_cast<char*>(nullptr));
            break;
        case Xfwm4:
            // It reads its settings, four workspaces among them, from the
            // settings service of a session bus, which it starts on that bus.
            setenv("NO_AT_BRIDGE", "1", 1);
            execlp("dbus-run-session", "dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable",
                   replace, static_cast<char*>(nullptr));
            break;
        case Openbox:
            execlp("openbox", "openbox", "--sm-disable", replace, static_cast<char*>(nullptr));
            break;
        }
        _exit(127);
    }
    setpgid(FPid, FPid);
    if (start == Starting)
        return;
    // A loaded machine can take several seconds to start it.
    bool running = WindowManagerRunning(display, previous);
    for (int i = 0; i < 1000 && !running; ++i) {
        QThread::msleep(20);
        running = WindowManagerRunning(display, previous);
    }
    if (!running)
        throw std::runtime_error(std::string(Name(kind)) + " did not start");
}

WindowManager::~WindowManager()
{
    Stop(FPid, true);
}

bool WindowManager::Running() const
{
    // Looked at, not collected: the destructor still ends its group.
    siginfo_t info{};
    return FPid > 0 && waitid(P_PID, static_cast<id_t>(FPid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
        && info.si_pid == 0;
}
