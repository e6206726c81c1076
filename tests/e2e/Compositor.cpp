#include "e2e/Compositor.h"

#include "TestEnvironment.h"
#include "TestFaces.h"
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XView.h"
#include "fake-input-client.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <QVariantMap>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xinput.h>

namespace {

// The left button, as the kernel names it.
constexpr quint32 LeftButton = 0x110;

// Binds KDE's fake input as the registry offers it.
void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        *static_cast<org_kde_kwin_fake_input**>(data) = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3));
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener Registry{Global, GlobalRemove};

// Whether the X server has taken in the compositor's pointer as devices of
// its own, which XWayland adds once the pointer first moves.
bool HasPointer(const QByteArray& display)
{
    const TXView x(display);
    xcb_connection_t* connection = x.Connection();
    // The server answers device queries only to a client that has said
    // which version of them it speaks.
    Reply(xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    const auto devices = Reply(xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!devices)
        return false;
    for (auto device = xcb_input_xi_query_device_infos_iterator(devices.get()); device.rem;
         xcb_input_xi_device_info_next(&device)) {
        const QByteArray name(
            xcb_input_xi_device_info_name(device.data), xcb_input_xi_device_info_name_length(device.data));
        if (device.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER && name.startsWith("xwayland-pointer"))
            return true;
    }
    return false;
}

// Everything the pipe gives until its writer closes it, up to `size` bytes.
QByteArray ReadAll(int fd, qsizetype size)
{
    QByteArray data;
    QElapsedTimer waited;
    waited.start();
    while (data.size() < size && waited.elapsed() < 30000) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0)
            continue;
        char buffer[1 << 16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        data.append(buffer, got);
    }
    return data;
}

} // namespace

const char* Name(TKind kind)
{
    switch (kind) {
    case TKind::Weston:
        return "weston";
    case TKind::Sway:
        return "sway";
    case TKind::Gnome:
        return "gnome-shell";
    case TKind::Kde:
        return "kwin_wayland";
    }
    return "";
}

TCompositor::TCompositor(TKind kind, bool xwayland) : FKind(kind)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    for (QProcess* process : {&FProcess, &FSessionBus, &FSystemBus})
        EndsWithTest(*process);
    switch (kind) {
    case TKind::Weston:
        StartWeston(environment, xwayland);
        break;
    case TKind::Sway:
        StartSway(environment, xwayland);
        break;
    case TKind::Gnome:
        StartGnome(environment);
        break;
    case TKind::Kde:
        StartKde(environment, xwayland);
        break;
    }
    if (!FProcess.waitForStarted()) {
        FOutput += FProcess.errorString().toUtf8();
        return;
    }
    FRunning = WaitFor([&] { return Ready(xwayland); }, 60000) && FProcess.state() == QProcess::Running;
}

TCompositor::~TCompositor()
{
    if (FFakeInput)
        org_kde_kwin_fake_input_destroy(FFakeInput);
    if (FWayland)
        wl_display_disconnect(FWayland);
    if (!FBusName.isEmpty())
        QDBusConnection::disconnectFromBus(FBusName);
    for (QProcess* process : {&FProcess, &FSessionBus, &FSystemBus}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished();
        }
    }
}

QByteArray TCompositor::Output()
{
    // Reads what it has written and notices its end, with no event loop.
    if (FProcess.isOpen()) {
        FProcess.waitForFinished(0);
        FOutput += FProcess.readAll();
    }
    return FOutput;
}

QProcessEnvironment TCompositor::Session() const
{
    QProcessEnvironment session;
    session.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
    session.insert(QStringLiteral("WAYLAND_DISPLAY"), FSocket);
    session.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(FXDisplay));
    session.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
    if (!FXAuthority.isEmpty())
        session.insert(QStringLiteral("XAUTHORITY"), FXAuthority);
    if (!FBusAddress.isEmpty())
        session.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress);
    return session;
}

QString TCompositor::File(const char* name) const
{
    return FRuntime.path() + QLatin1Char('/') + QLatin1String(name);
}

void TCompositor::StartWeston(QProcessEnvironment environment, bool xwayland)
{
    FSocket = QStringLiteral("wayland-test");
    QStringList arguments{QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
        QStringLiteral("--width=1280"), QStringLiteral("--height=1024"), QStringLiteral("--debug"),
        QStringLiteral("--idle-time=0"), QStringLiteral("--no-config"), QStringLiteral("--socket=") + FSocket,
        QStringLiteral("--log=") + File("weston.log")};
    if (xwayland)
        arguments << QStringLiteral("--xwayland");
    FProcess.setProcessEnvironment(environment);
    FProcess.start(QStringLiteral("weston"), arguments);
}

void TCompositor::StartSway(QProcessEnvironment environment, bool xwayland)
{
    // Floating windows keep the size they ask for. sway runs as no other
    // user than the one who started it, and never as root: the test's root
    // runs it as nobody, who lets the test's user into its X server.
    const bool root = getuid() == 0;
    const QString user = QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
    QFile config(File("sway.config"));
    config.open(QIODevice::WriteOnly);
    config.write(QStringLiteral("output HEADLESS-1 resolution 1280x1024 position 0 0\n"
                                "xwayland %1\n"
                                "for_window [class=\"org.example.Mirelle\"] floating enable\n"
                                "floating_minimum_size 1 x 1\n"
                                "exec sh -c 'xhost +si:localuser:%2 >/dev/null 2>&1; "
                                "echo \"$DISPLAY $WAYLAND_DISPLAY\" > %3.new && mv %3.new %3'\n")
                     .arg(xwayland ? QStringLiteral("enable") : QStringLiteral("disable"), user, File("sway.env"))
                     .toUtf8());
    config.close();
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("HOME"), FRuntime.path());
    FProcess.setProcessEnvironment(environment);
    if (root) {
        chown(QFile::encodeName(FRuntime.path()).constData(), 65534, 65534);
        chown(QFile::encodeName(File("sway.config")).constData(), 65534, 65534);
        FProcess.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
            QStringLiteral("--clear-groups"), QStringLiteral("sway"), QStringLiteral("-c"), File("sway.config")});
    } else {
        FProcess.start(QStringLiteral("sway"), {QStringLiteral("-c"), File("sway.config")});
    }
}

// The shell with a session bus of its own, as a login gives it. On a machine
// that keeps systemd's seat records it asks the system bus for the login
// manager and ends without one: a bus of its own stands in for the system's.
// Its settings stay in memory, away from the user's.
void TCompositor::StartGnome(QProcessEnvironment environment)
{
    FSocket = QStringLiteral("wayland-test");
    environment.insert(QStringLiteral("HOME"), FRuntime.path());
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    FSystemBus.setProcessEnvironment(environment);
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), StartBus(FSystemBus, "system-bus"));
    FSessionBus.setProcessEnvironment(environment);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress = StartBus(FSessionBus, "bus"));
    FProcess.setProcessEnvironment(environment);
    // Eval and the screenshots answer only in its unsafe mode.
    FProcess.start(QStringLiteral("gnome-shell"), {QStringLiteral("--headless"), QStringLiteral("--wayland"),
        QStringLiteral("--virtual-monitor"), QStringLiteral("1280x1024"), QStringLiteral("--unsafe-mode"),
        QStringLiteral("--wayland-display"), FSocket});
}

// KWin on a screen of its own. The installed program carries a file
// capability that a container refuses to grant; a copy has none and needs
// none. Its screenshots and its fake input ask for no permission here, and
// the program it starts once XWayland is up says where that is.
void TCompositor::StartKde(QProcessEnvironment environment, bool xwayland)
{
    FSocket = QStringLiteral("wayland-test");
    const QString installed = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    const QString copy = File("kwin_wayland");
    QFile::copy(installed, copy);
    environment.insert(QStringLiteral("HOME"), FRuntime.path());
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    FSessionBus.setProcessEnvironment(environment);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress = StartBus(FSessionBus, "bus"));
    FProcess.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("--virtual"), QStringLiteral("--width"), QStringLiteral("1280"),
        QStringLiteral("--height"), QStringLiteral("1024"), QStringLiteral("--socket"), FSocket,
        QStringLiteral("--no-lockscreen"), QStringLiteral("--no-global-shortcuts"), QStringLiteral("--no-kactivities")};
    if (xwayland) {
        arguments << QStringLiteral("--xwayland")
                  << QStringLiteral("sh -c 'echo \"$DISPLAY\" > %1.new && mv %1.new %1'").arg(File("kwin.env"));
    }
    FProcess.start(copy, arguments);
}

// A bus of the test's own, listening in the runtime folder; its address.
QString TCompositor::StartBus(QProcess& bus, const char* socket)
{
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
        QStringLiteral("--print-address"), QStringLiteral("--address=unix:path=") + File(socket)});
    if (!bus.waitForStarted() || !bus.waitForReadyRead(10000)) {
        FOutput += "its bus did not start: dbus-daemon: " + bus.errorString().toUtf8() + '\n';
        return {};
    }
    return QString::fromLatin1(bus.readLine().trimmed());
}

bool TCompositor::Ready(bool xwayland)
{
    Output();
    if (FProcess.state() == QProcess::NotRunning)
        return true; // ended: Running() says no
    if (FKind == TKind::Sway) {
        const QList<QByteArray> names = ReadRaw(File("sway.env")).trimmed().split(' ');
        if (names.size() != 2 && !(names.size() == 1 && !xwayland && !names.front().isEmpty()))
            return false;
        FSocket = QString::fromLatin1(names.back());
        FXDisplay = names.size() == 2 ? names.front() : QByteArray();
        return QFile::exists(File("") + FSocket);
    }
    if (!QFile::exists(File("wayland-test")))
        return false;
    if (FKind == TKind::Gnome)
        return GnomeReady();
    if (FKind == TKind::Kde)
        return KdeReady(xwayland);
    if (!xwayland)
        return true;
    // It takes the X display first and starts XWayland on the first
    // client.
    const QByteArray log = ReadRaw(File("weston.log"));
    const qsizetype at = log.indexOf("xserver listening on display ");
    if (at < 0)
        return false;
    FXDisplay = log.mid(at + 29).split('\n').front().trimmed();
    return !FXDisplay.isEmpty();
}

// Once the shell has started up, out of the overview it starts in; its
// XWayland is up by then. Its pointer is there only once it has moved:
// moved first, it shows up in the X server before any program the test
// starts, as a mouse does that was there at login.
bool TCompositor::GnomeReady()
{
    if (FBusName.isEmpty()) {
        FBusName = QStringLiteral("compositor-") + QUuid::createUuid().toString(QUuid::Id128);
        QDBusConnection::connectToBus(FBusAddress, FBusName);
    }
    if (Eval(QStringLiteral("Main.layoutManager._startingUp || (Main.overview.hide(), Main.overview.visible)"))
        != QStringLiteral("false"))
        return false;
    const QJsonArray names = QJsonDocument::fromJson(
        Eval(QStringLiteral("[imports.gi.GLib.getenv('DISPLAY'), imports.gi.GLib.getenv('XAUTHORITY')]")).toUtf8())
                                 .array();
    FXDisplay = names.at(0).toString().toLatin1();
    FXAuthority = names.at(1).toString();
    if (FXDisplay.isEmpty())
        return false;
    // Its X server lets in only who shows its key: the test's user is let
    // in, as sway's lets it in.
    QProcess xhost;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(FXDisplay));
    environment.insert(QStringLiteral("XAUTHORITY"), FXAuthority);
    xhost.setProcessEnvironment(environment);
    xhost.start(QStringLiteral("xhost"),
        {QStringLiteral("+si:localuser:") + QString::fromLocal8Bit(getpwuid(getuid())->pw_name)});
    if (!xhost.waitForFinished(10000) || xhost.exitCode() != 0)
        return false;
    MovePointer(QPoint(640, 512));
    return WaitFor([&] { return HasPointer(FXDisplay); }, 10000);
}

bool TCompositor::KdeReady(bool xwayland)
{
    if (xwayland && (FXDisplay = ReadRaw(File("kwin.env")).trimmed()).isEmpty())
        return false;
    if (FBusName.isEmpty()) {
        FBusName = QStringLiteral("compositor-") + QUuid::createUuid().toString(QUuid::Id128);
        QDBusConnection::connectToBus(FBusAddress, FBusName);
    }
    if (!QDBusConnection(FBusName).interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")))
        return false;
    if (!FWayland && !(FWayland = wl_display_connect(QFile::encodeName(File("wayland-test")).constData())))
        return false;
    wl_registry* registry = wl_display_get_registry(FWayland);
    wl_registry_add_listener(registry, &Registry, &FFakeInput);
    wl_display_roundtrip(FWayland);
    wl_registry_destroy(registry);
    if (!FFakeInput)
        return false;
    org_kde_kwin_fake_input_authenticate(FFakeInput, "mirelle tests", "a mouse of the tests' own");
    return wl_display_roundtrip(FWayland) >= 0;
}

QString TCompositor::Eval(const QString& script)
{
    // A shell stuck in its start (seen: a child it forked waiting on a lock
    // it inherited) answers nothing, and a blocking call then waited past
    // every limit: the wait for it is the test's own.
    const QDBusPendingCall call = QDBusConnection(FBusName).asyncCall(
        QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"))
            << script,
        10000);
    if (!WaitFor([&] { return call.isFinished(); }, 10000))
        return {};
    const QVariantList answer = call.reply().arguments();
    return answer.size() == 2 && answer.at(0).toBool() ? answer.at(1).toString() : QString();
}

QImage TCompositor::Screenshot()
{
    switch (FKind) {
    case TKind::Weston:
        return Shot({});
    case TKind::Sway:
        return Shot({File("shots") + QStringLiteral("/screen.png")});
    case TKind::Gnome:
        return GnomeShot();
    case TKind::Kde:
        return KdeShot();
    }
    return {};
}

// Weston's screenshooter (only with --debug) and grim write a file.
QImage TCompositor::Shot(const QStringList& arguments)
{
    QProcess shooter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), FSocket);
    shooter.setProcessEnvironment(environment);
    const QString shots = File("shots");
    QDir().mkpath(shots);
    QDir folder(shots);
    for (const QString& old : folder.entryList(QDir::Files))
        folder.remove(old);
    shooter.setWorkingDirectory(shots);
    shooter.start(FKind == TKind::Weston ? QStringLiteral("weston-screenshooter") : QStringLiteral("grim"), arguments);
    if (!shooter.waitForFinished(30000) || shooter.exitCode() != 0)
        return {};
    const QStringList taken = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    return taken.isEmpty() ? QImage() : QImage(folder.filePath(taken.front())).convertToFormat(QImage::Format_RGB32);
}

QImage TCompositor::GnomeShot()
{
    const QString file = File("screen.png");
    QFile::remove(file);
    const QDBusMessage reply = QDBusConnection(FBusName).call(
        QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell/Screenshot"),
            QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("Screenshot"))
            << false << false << file,
        QDBus::Block, 30000);
    if (reply.type() != QDBusMessage::ReplyMessage || !reply.arguments().value(0).toBool())
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// KWin writes the screen's pixels into a pipe, after it has answered.
QImage TCompositor::KdeShot()
{
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    QDBusMessage reply;
    {
        // The message's copy of the write end goes with it: the read ends
        // only once every copy is closed.
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"),
            QStringLiteral("/org/kde/KWin/ScreenShot2"), QStringLiteral("org.kde.KWin.ScreenShot2"),
            QStringLiteral("CaptureWorkspace"));
        call << QVariantMap() << QVariant::fromValue(QDBusUnixFileDescriptor(pipe[1]));
        close(pipe[1]);
        reply = QDBusConnection(FBusName).call(call, QDBus::Block, 30000);
    }
    QImage screen;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        const QVariantMap format = qdbus_cast<QVariantMap>(reply.arguments().front());
        const int width = format.value(QStringLiteral("width")).toInt();
        const int height = format.value(QStringLiteral("height")).toInt();
        const int stride = format.value(QStringLiteral("stride")).toInt();
        const QByteArray pixels = ReadAll(pipe[0], qsizetype(stride) * height);
        if (width > 0 && pixels.size() == qsizetype(stride) * height)
            screen = QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, height, stride,
                QImage::Format(format.value(QStringLiteral("format")).toInt()))
                         .convertToFormat(QImage::Format_RGB32);
    }
    close(pipe[0]);
    return screen;
}

// GNOME moves its pointer by as much as it is told, from where it is.
void TCompositor::MovePointer(QPoint to)
{
    if (FKind == TKind::Kde) {
        org_kde_kwin_fake_input_pointer_motion_absolute(FFakeInput, wl_fixed_from_int(to.x()), wl_fixed_from_int(to.y()));
        wl_display_roundtrip(FWayland);
        return;
    }
    const QDBusConnection bus(FBusName);
    const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
    if (FRemoteDesktop.isEmpty()) {
        const QDBusMessage session = bus.call(QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), service, QStringLiteral("CreateSession")));
        FRemoteDesktop = session.arguments().value(0).value<QDBusObjectPath>().path();
        bus.call(QDBusMessage::createMethodCall(service, FRemoteDesktop, service + QStringLiteral(".Session"),
            QStringLiteral("Start")));
    }
    const auto pointer = [&] {
        const QJsonArray at
            = QJsonDocument::fromJson(Eval(QStringLiteral("global.get_pointer()")).toUtf8()).array();
        return QPoint(at.at(0).toInt(), at.at(1).toInt());
    };
    const QPoint by = to - pointer();
    bus.call(QDBusMessage::createMethodCall(service, FRemoteDesktop, service + QStringLiteral(".Session"),
                 QStringLiteral("NotifyPointerMotionRelative"))
        << double(by.x()) << double(by.y()));
    WaitFor([&] { return pointer() == to; }, 5000);
}

// The press and the release each on their own way: KWin takes them apart
// only so.
void TCompositor::Button(bool pressed)
{
    if (FKind == TKind::Kde) {
        org_kde_kwin_fake_input_button(FFakeInput, LeftButton,
            pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        wl_display_roundtrip(FWayland);
        return;
    }
    const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
    QDBusConnection(FBusName).call(QDBusMessage::createMethodCall(service, FRemoteDesktop,
                                       service + QStringLiteral(".Session"), QStringLiteral("NotifyPointerButton"))
        << qint32(LeftButton) << pressed);
}

qint64 Pixels(const QRegion& region)
{
    qint64 pixels = 0;
    for (const QRect& rect : region)
        pixels += qint64(rect.width()) * rect.height();
    return pixels;
}

qint64 Changed(const QImage& screen, const QImage& desktop, const QRect& window)
{
    qint64 changed = 0;
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            if (!screen.valid(x, y) || !desktop.valid(x, y) || screen.pixel(x, y) != desktop.pixel(x, y))
                ++changed;
    return changed;
}

bool TShown::Exactly(const QRegion& face) const
{
    return SameArea(Red, face.translated(Offset)) && Changed == 0;
}

TShown Shown(const QImage& screen, const QImage& desktop, const QRegion& face, QSize window)
{
    TShown shown;
    shown.Red = Showing(screen, qRgb(255, 0, 0));
    if (shown.Red.isEmpty())
        return shown;
    shown.Offset = shown.Red.boundingRect().topLeft() - face.boundingRect().topLeft();
    const QRegion glyphs = face.translated(shown.Offset);
    QImage outside = screen;
    // The glyphs themselves are compared by colour, above.
    for (const QRect& rect : glyphs)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (outside.valid(x, y) && desktop.valid(x, y))
                    outside.setPixel(x, y, desktop.pixel(x, y));
    shown.Changed = Changed(outside, desktop, QRect(shown.Offset, window));
    return shown;
}

bool WaitForShown(TCompositor& compositor, const QImage& desktop, const QRegion& face, QSize window, TShown& shown)
{
    QElapsedTimer waited;
    waited.start();
    do {
        if ((shown = Shown(compositor.Screenshot(), desktop, face, window)).Exactly(face))
            return true;
        QThread::msleep(100);
    } while (waited.elapsed() < 30000);
    return false;
}

QImage Desktop(TCompositor& compositor)
{
    QElapsedTimer waited;
    waited.start();
    QImage last;
    do {
        const QImage screen = compositor.Screenshot();
        if (!screen.isNull() && screen == last
            && !SameArea(Showing(screen, qRgb(0, 0, 0)), QRect(QPoint(), screen.size())))
            return screen;
        last = screen;
        QThread::msleep(250);
    } while (waited.elapsed() < 30000);
    return {};
}
