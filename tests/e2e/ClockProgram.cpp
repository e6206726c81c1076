/*
 * Starts the program as a child process in an adjusted environment, then picks out its clock
 * window by walking the X server's window tree for the child's pid.
 */
#include "e2e/ClockProgram.h"


namespace {

// Frames hold the windows they manage a level or two down.
xcb_window_t Find(const TXView& x, xcb_window_t parent, uint32_t pid, int depth = 0)
{
    const auto tree = Reply(xcb_query_tree_reply(x.Connection(), xcb_query_tree(x.Connection(), parent), nullptr));
    // The root is depth 0, so windows down to four levels below it are examined.
    if (!tree || depth > 3)
        return XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const QList<quint32> owner = x.Values(children[i], "_NET_WM_PID", XCB_ATOM_CARDINAL);
        // Hidden windows of the same process can share pid and name, so the window must also be
        // viewable.
        if (owner.size() == 1 && owner.front() == pid && x.Property(children[i], "WM_NAME") == "dovrin"
            && x.Viewable(children[i]))
            return children[i];
        if (const xcb_window_t found = Find(x, children[i], pid, depth + 1))
            return found;
    }
    return XCB_WINDOW_NONE;
}

} // namespace

TClockProgram::TClockProgram(const QString& configFolder, const QProcessEnvironment& changes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    // Applied after the folder, so an XDG_CONFIG_HOME among the changes wins.
    for (const QString& name : changes.keys()) {
        if (changes.value(name).isEmpty())
            environment.remove(name);
        else
            environment.insert(name, changes.value(name));
    }
    FProcess.setProcessEnvironment(environment);
    FProcess.setProcessChannelMode(QProcess::ForwardedChannels);
    FProcess.start(QStringLiteral(MIRELLE_DOVRIN), QStringList());
    // Window() matches on processId(), which is 0 until the process has started.
    FProcess.waitForStarted();
}

TClockProgram::~TClockProgram()
{
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished();
    }
}

xcb_window_t TClockProgram::Window(const TXView& x, int msec)
{
    const auto pid = static_cast<uint32_t>(FProcess.processId());
    // A window once found is kept for later calls; after a timeout the next call searches again.
    if (!FWindow)
        WaitFor([&] { return (FWindow = Find(x, x.Root(), pid)) != XCB_WINDOW_NONE; }, msec);
    return FWindow;
}
