#pragma once

// Wayland compositors of the tests' own, headless in a private runtime
// folder, with XWayland if asked for: what a program in their session finds,
// what they show, and, in GNOME and KDE, pointer input through the
// compositor itself, as a mouse gives it.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

enum class TKind { Weston, Sway, Gnome, Kde };

const char* Name(TKind kind);

inline void PrintTo(TKind kind, std::ostream* out)
{
    *out << Name(kind);
}

struct wl_display;
struct org_kde_kwin_fake_input;

class TCompositor {
public:
    TCompositor(TKind kind, bool xwayland);
    ~TCompositor();
    TCompositor(const TCompositor&) = delete;
    TCompositor& operator=(const TCompositor&) = delete;

    bool Running() const { return FRunning; }
    // What it said so far, or why it could not start.
    QByteArray Output();
    QByteArray XDisplay() const { return FXDisplay; }

    // What a program in the session finds (a variable set to nothing is
    // not there).
    QProcessEnvironment Session() const;

    // What the compositor shows.
    QImage Screenshot();

    // The pointer of GNOME's and KDE's own input, moved to a point of the
    // screen, and its left button.
    void MovePointer(QPoint to);
    void Button(bool pressed);

private:
    TKind FKind;
    QTemporaryDir FRuntime;
    QProcess FProcess;
    QByteArray FOutput;
    QString FSocket;
    QByteArray FXDisplay;
    QString FXAuthority;
    bool FRunning = false;
    // GNOME and KDE: a session bus of their own, and GNOME a system bus too.
    QProcess FSystemBus;
    QProcess FSessionBus;
    QString FBusAddress;
    QString FBusName;
    QString FRemoteDesktop;
    wl_display* FWayland = nullptr;
    org_kde_kwin_fake_input* FFakeInput = nullptr;

    QString File(const char* name) const;
    void StartWeston(QProcessEnvironment environment, bool xwayland);
    void StartSway(QProcessEnvironment environment, bool xwayland);
    void StartGnome(QProcessEnvironment environment);
    void StartKde(QProcessEnvironment environment, bool xwayland);
    QString StartBus(QProcess& bus, const char* socket);
    bool Ready(bool xwayland);
    bool GnomeReady();
    bool KdeReady(bool xwayland);
    // A piece of script the shell runs, and its answer (JSON).
    QString Eval(const QString& script);
    QImage Shot(const QStringList& arguments);
    QImage GnomeShot();
    QImage KdeShot();
};

qint64 Pixels(const QRegion& region);

// The pixels of the screen within `window` that do not show what the desktop
// showed there before.
qint64 Changed(const QImage& screen, const QImage& desktop, const QRect& window);

// What the compositor shows of the clock: its colour exactly on the glyphs
// (moved to where the compositor put the window) and the desktop elsewhere
// in the window's rectangle.
struct TShown {
    QRegion Red;
    QPoint Offset;
    qint64 Changed = -1;

    bool Exactly(const QRegion& face) const;
};

TShown Shown(const QImage& screen, const QImage& desktop, const QRegion& face, QSize window);

// Waits, taking one screenshot after another, until the compositor shows
// `face` exactly; each takes a while, so the deadline is counted in time.
bool WaitForShown(TCompositor& compositor, const QImage& desktop, const QRegion& face, QSize window, TShown& shown);

// The desktop as the compositor shows it once its shell has drawn it: not
// black, and the same twice in a row.
QImage Desktop(TCompositor& compositor);
