/*
 * Runs the clock as a separate process and examines its window over an X connection. TClock
 * launches the process, and its first request for the window polls TServer, which searches the
 * window tree by process id; closing goes through that same window. The TServer passed in must
 * outlive the TClock, which keeps a reference to it.
 */
#include "e2e/Program.h"

#include <QThread>
#include <gtest/gtest.h>

// Counts the sleeps, not the time spent in `condition`, and looks once more at the end: 50 ms
// means looks after 0, 20, 40 and 60.
bool WaitFor(const std::function<bool()>& condition, int msec)
{
    for (int waited = 0; waited < msec; waited += 20) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

QRect TServer::OuterGeometry(xcb_window_t window) const
{
    // X reports the size without the border, so both sides are added: 121 wide with a border of 1
    // gives 123.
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
    // The root's children are looked at with depth 0, so the search reaches four levels down. A
    // window destroyed meanwhile gives no reply.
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
    // Set after the caller's variables, so these two win over them.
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
    // A window once found is kept; after a timeout the next call searches again.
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
    // QRect::right() is left + width - 1, so the edges are added up: 121 wide at 301 ends at 422,
    // not 421.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}
