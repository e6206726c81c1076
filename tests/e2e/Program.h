#pragma once

// The program itself, started as a user would, and its windows as the X
// server it shows on holds them.
#include "e2e/XView.h"

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <vector>

// Waits for `condition` up to `msec`, looking every 20 ms; its last answer.
// Generous deadlines keep tests steady on a loaded machine.
bool WaitFor(const std::function<bool()>& condition, int msec = 20000);

// The shown windows named `name` (WM_NAME) of any process, wherever a
// window manager put them.
std::vector<xcb_window_t> ShownWindows(const TXView& x, const QByteArray& name);

// Whether libfaketime, which fakes a program's wall clock, is installed.
bool FakeTimeInstalled();
// Adds to `environment` what fakes the program's wall clock as the file
// `stamp` says, read afresh at every look, so that a test moves the clock by
// writing the file: "2027-01-01 12:00:00" stands still there,
// "@2027-01-01 12:00:00" runs on from there, "+90" runs that many seconds
// ahead. The monotonic clock runs true.
void FakeWallClock(QProcessEnvironment& environment, const QString& stamp);
// Writes `stamp` so that the faked wall clock stands at `at` from now on and
// runs on from there; gives how far it is then ahead of the real one, in
// milliseconds, or nothing when the file cannot be written.
std::optional<qint64> SetFakeWallClock(const QString& stamp, const QDateTime& at);

// What a test starts the program with beyond its settings folder.
struct TStartup {
    // Changes to the test's environment; a variable set to an empty value
    // is removed. LANGUAGE is "en" unless changed here.
    QProcessEnvironment Environment{};
    QStringList Arguments{};
    // What the program writes is kept for Out() and Err() rather than
    // passed on to the test's output.
    bool KeepOutput = false;
};

// One start of the program, on the xcb platform with its settings in a
// folder of the test's; killed when the object goes, if it still runs.
class TProgram {
public:
    explicit TProgram(const QString& configFolder, const TStartup& startup = {});
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // The process id, for signals and for telling its windows apart.
    quint32 Pid() const { return static_cast<quint32>(FProcess.processId()); }
    // Whether it still runs, as far as the test has seen.
    bool Running() const { return FProcess.state() != QProcess::NotRunning; }

    // The clock's window once it shows, on the display the program was
    // started on; none, and a failure of the test, after `msec`.
    xcb_window_t Window(int msec = 20000);
    // A window of the program named `name` once it shows; none, and a
    // failure of the test, after `msec`.
    xcb_window_t AwaitWindow(const QByteArray& name, int msec = 20000) const;
    // The program's windows named `name` shown now.
    std::vector<xcb_window_t> Windows(const QByteArray& name) const;
    // Waits until no window of the program named `name` shows; a failure of
    // the test if one still does after `msec`.
    void AwaitGone(const QByteArray& name, int msec = 5000) const;

    // Asks the clock to close as a window manager would; its exit code once
    // it has ended, -1 if it has not within ten seconds.
    int Close();
    // Kills it at once, as a crash or the end of a session would.
    void Kill();
    // Whether it has ended within `msec`.
    bool WaitForEnd(int msec = 10000);
    // The code it exited with; -1 while it runs or after a crash.
    int ExitCode() const;

    // All it wrote so far to its standard output or error, when kept.
    QString Out();
    QString Err();

private:
    QProcess FProcess;
    TXView FX;
    xcb_window_t FWindow = XCB_WINDOW_NONE;
    QByteArray FOut;
    QByteArray FErr;
};

// "left,top,right,bottom" of a rectangle, as the settings store it.
QString NormPos(QRect rect);
