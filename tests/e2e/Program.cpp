#include "e2e/Program.h"

#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

bool WaitFor(const std::function<bool()>& condition, int msec)
{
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

// The display the program shows on: the one its environment is changed
// to, or the test's own.
QByteArray DisplayOf(const QProcessEnvironment& changes)
{
    const QString display = QStringLiteral("DISPLAY");
    return changes.contains(display) ? changes.value(display).toLocal8Bit() : qgetenv("DISPLAY");
}

} // namespace

std::vector<xcb_window_t> ShownWindows(const TXView& x, const QByteArray& name)
{
    std::vector<xcb_window_t> found;
    Collect(x, x.Root(), name, found, 0);
    return found;
}

TProgram::TProgram(const QString& configFolder, const TStartup& startup) : FX(DisplayOf(startup.Environment))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QString& name : startup.Environment.keys()) {
        if (startup.Environment.value(name).isEmpty())
            environment.remove(name);
        else
            environment.insert(name, startup.Environment.value(name));
    }
    FProcess.setProcessEnvironment(environment);
    FProcess.setProcessChannelMode(startup.KeepOutput ? QProcess::SeparateChannels : QProcess::ForwardedChannels);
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
    if (!FWindow)
        FWindow = AwaitWindow("dovrin", msec);
    return FWindow;
}

xcb_window_t TProgram::AwaitWindow(const QByteArray& name, int msec) const
{
    xcb_window_t found = XCB_WINDOW_NONE;
    (void)QTest::qWaitFor(
        [&] {
            const std::vector<xcb_window_t> shown = Windows(name);
            found = shown.empty() ? xcb_window_t(XCB_WINDOW_NONE) : shown.front();
            return found != XCB_WINDOW_NONE;
        },
        msec);
    EXPECT_NE(found, XCB_WINDOW_NONE) << "no window " << name.toStdString() << " showed";
    return found;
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
    FProcess.kill();
}

bool TProgram::WaitForEnd(int msec)
{
    return !Running() || FProcess.waitForFinished(msec);
}

int TProgram::ExitCode() const
{
    return !Running() && FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
}

QString TProgram::Out()
{
    FOut += FProcess.readAllStandardOutput();
    return QString::fromUtf8(FOut);
}

QString TProgram::Err()
{
    FErr += FProcess.readAllStandardError();
    return QString::fromUtf8(FErr);
}

QRect TServer::OuterGeometry(xcb_window_t window) const
{
    const auto geometry
        = Reply(xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), TopLevel(window)), nullptr));
    return geometry ? QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                            geometry->height + 2 * geometry->border_width)
                    : QRect();
}

QPoint TServer::Glyph(xcb_window_t window) const
{
    // In the left half, where the hours are: the glyphs of the seconds may
    // change under the pointer before it presses.
    const QRegion shape = Shape(window);
    const int half = shape.boundingRect().center().x();
    QRect largest;
    for (const QRect& rect : shape)
        if (rect.right() < half && rect.width() * rect.height() > largest.width() * largest.height())
            largest = rect;
    return Place(window) + largest.center();
}

// Frames hold the windows they manage a level or two down.
xcb_window_t TServer::Find(xcb_window_t parent, uint32_t pid, int depth) const
{
    const auto tree = Reply(xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), parent), nullptr));
    if (!tree || depth > 3)
        return XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (IsClock(children[i], pid))
            return children[i];
        if (const xcb_window_t found = Find(children[i], pid, depth + 1))
            return found;
    }
    return XCB_WINDOW_NONE;
}

bool TServer::IsClock(xcb_window_t window, uint32_t pid) const
{
    const QList<quint32> owner = Values(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    if (owner.size() != 1 || owner.front() != pid)
        return false;
    const auto geometry = Reply(xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), window), nullptr));
    return Property(window, "WM_NAME") == "dovrin" && geometry && geometry->width > 1;
}

TClock::TClock(const TServer& server, const QString& configFolder, const QProcessEnvironment& environment)
    : FServer(server)
{
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(environment);
    all.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    all.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    FProcess.setProcessEnvironment(all);
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(QStringLiteral(MIRELLE_DOVRIN), QStringList());
    EXPECT_TRUE(FProcess.waitForStarted());
}

TClock::~TClock()
{
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished();
    }
}

xcb_window_t TClock::Window()
{
    if (!FWindow)
        WaitFor([this] { return (FWindow = FServer.ClockWindow(FProcess.processId())) != XCB_WINDOW_NONE; });
    return FWindow;
}

int TClock::Close()
{
    FServer.AskToClose(Window());
    if (!FProcess.waitForFinished(10000))
        return -1;
    return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
}

QString NormPos(QRect rect)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}
