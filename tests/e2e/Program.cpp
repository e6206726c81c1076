/*
 * Runs the program as a child process and watches it from outside, through an X connection to the
 * same display. The constructor settles the environment and starts it; windows are then found by
 * polling the server's window tree for a name and keeping those that carry the child's process id.
 * Closing goes through the clock's window, waits for the end and reads the exit code. For a faked
 * wall clock, the environment and the later writes have to name the same stamp file.
 */
#include "e2e/Program.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const char* const FakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

} // namespace

bool FakeTimeInstalled()
{
    return QFile::exists(QString::fromLatin1(FakeTimeLibrary));
}

void FakeWallClock(QProcessEnvironment& environment, const QString& stamp)
{
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLatin1(FakeTimeLibrary));
    // A sanitizer build wants its runtime first; the faked clock comes first.
    const QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    // Joined to options already set, so "a=1" becomes "a=1:verify_asan_link_order=0" and the
    // caller's own choices stay in force.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    environment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), stamp);
    // libfaketime otherwise keeps what it read for some seconds, and a rewritten stamp would take
    // effect late.
    environment.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
}

std::optional<qint64> SetFakeWallClock(const QString& stamp, const QDateTime& at)
{
    // Whole seconds: a moment 90 seconds ahead writes "+90" and returns 90000. A negative number
    // brings its own sign.
    const qint64 ahead = at.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
    QFile file(stamp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    file.write((ahead >= 0 ? "+" : "") + QByteArray::number(ahead) + "\n");
    return ahead * 1000;
}

bool WaitFor(const std::function<bool()>& condition, int msec)
{
    // Only the sleeps are counted, so a slow condition stretches the wait. With `msec` 0 it is
    // still asked once, below. The sleep runs no event loop.
    for (int waited = 0; waited < msec; waited += 20) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

namespace {

// Frames hold the windows they manage a level or two down.
void Collect(const TXView& x, xcb_window_t parent, const QByteArray& name, std::vector<xcb_window_t>& found,
    int depth)
{
    // A window may vanish between being listed and being asked; it then gives no tree and is
    // passed over. Depth 0 looks at the root's children, so the search reaches four levels below
    // the root.
    const auto tree = Reply(xcb_query_tree_reply(x.Connection(), xcb_query_tree(x.Connection(), parent), nullptr));
    if (!tree || depth > 3)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // Qt's own hidden windows, the client leader among them, carry the
        // program's name too.
        if (x.Viewable(children[i]) && x.Property(children[i], "WM_NAME") == name
            && x.Geometry(children[i]).width() > 1)
            found.push_back(children[i]);
        Collect(x, children[i], name, found, depth + 1);
    }
}

} // namespace

std::vector<xcb_window_t> ShownWindows(const TXView& x, const QByteArray& name)
{
    std::vector<xcb_window_t> found;
    Collect(x, x.Root(), name, found, 0);
    return found;
}

// Its windows are looked for on the display it is started on.
TProgram::TProgram(const QString& configFolder, const TStartup& startup)
    : FX(startup.Environment.value(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY")).toLocal8Bit())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The texts the tests read are English whatever the region, unless a
    // test asks for a language.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // Comes after the defaults above so that a test can replace or remove them.
    for (const QString& name : startup.Environment.keys()) {
        if (startup.Environment.value(name).isEmpty())
            environment.remove(name);
        else
            environment.insert(name, startup.Environment.value(name));
    }
    FProcess.setProcessEnvironment(environment);
    FProcess.setProcessChannelMode(startup.KeepOutput ? QProcess::SeparateChannels : QProcess::ForwardedChannels);
    EndsWithTest(FProcess);
    FProcess.start(QStringLiteral(MIRELLE_DOVRIN), startup.Arguments);
    EXPECT_TRUE(FProcess.waitForStarted()) << FProcess.errorString().toStdString();
}

TProgram::~TProgram()
{
    if (Running()) {
        FProcess.kill();
        FProcess.waitForFinished();
    }
}

xcb_window_t TProgram::Window(int msec)
{
    // Once found, the window is remembered and returned without another look; after a failure the
    // next call searches again.
    if (!FWindow)
        FWindow = AwaitWindow("dovrin", msec);
    return FWindow;
}

xcb_window_t TProgram::AwaitWindow(const QByteArray& name, int msec) const
{
    // Each look replaces the list, so the last one is judged below. Of several matches the first
    // in the server's tree order is returned.
    std::vector<xcb_window_t> shown;
    (void)QTest::qWaitFor([&] { return !(shown = Windows(name)).empty(); }, msec);
    EXPECT_FALSE(shown.empty()) << "no window " << name.toStdString() << " showed";
    return shown.empty() ? xcb_window_t(XCB_WINDOW_NONE) : shown.front();
}

std::vector<xcb_window_t> TProgram::Windows(const QByteArray& name) const
{
    std::vector<xcb_window_t> own;
    for (const xcb_window_t window : ShownWindows(FX, name))
        if (FX.Values(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) == QList<quint32>{Pid()})
            own.push_back(window);
    return own;
}

void TProgram::AwaitGone(const QByteArray& name, int msec) const
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return Windows(name).empty(); }, msec))
        << "window " << name.toStdString() << " still shows";
}

int TProgram::Close()
{
    FX.AskToClose(Window());
    WaitForEnd();
    return ExitCode();
}

void TProgram::Kill()
{
    // Only sends the signal: Running() may stay true until WaitForEnd() or the event loop notices
    // the end.
    FProcess.kill();
}

bool TProgram::WaitForEnd(int msec)
{
    // Asked first because waitForFinished() returns false for a process that has already ended.
    return !Running() || FProcess.waitForFinished(msec);
}

int TProgram::ExitCode() const
{
    return !Running() && FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
}

QString TProgram::Out()
{
    // Reading drains the channel, so the bytes are gathered here and each call returns the whole
    // output. Decoding them together keeps a character split between two reads intact.
    FOut += FProcess.readAllStandardOutput();
    return QString::fromUtf8(FOut);
}

QString TProgram::Err()
{
    FErr += FProcess.readAllStandardError();
    return QString::fromUtf8(FErr);
}

QString NormPos(QRect rect)
{
    // QRect::right() is left + width - 1, hence the sums: 121 x 31 at 300,200 gives
    // "300,200,421,231".
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}
