// The program in a Wayland session, under compositors of the test's own that
// run headless in a private runtime folder: through XWayland, read back from
// its X server and from the compositor's screenshots; and with no X server.
#include "TestFaces.h"
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <pwd.h>
#include <unistd.h>

namespace {

enum class TKind { Weston, Sway };

void PrintTo(TKind kind, std::ostream* out)
{
    *out << (kind == TKind::Weston ? "weston" : "sway");
}

// A headless compositor with its own runtime folder, and XWayland if asked
// for. Weston shows its screen through its screenshooter (only with
// --debug), sway through grim.
class TCompositor {
public:
    TCompositor(TKind kind, bool xwayland) : FKind(kind)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        if (kind == TKind::Weston) {
            FSocket = QStringLiteral("wayland-test");
            QStringList arguments{QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                QStringLiteral("--width=1280"), QStringLiteral("--height=1024"), QStringLiteral("--debug"),
                QStringLiteral("--idle-time=0"), QStringLiteral("--no-config"), QStringLiteral("--socket=") + FSocket,
                QStringLiteral("--log=") + File("weston.log")};
            if (xwayland)
                arguments << QStringLiteral("--xwayland");
            FProcess.setProcessEnvironment(environment);
            FProcess.start(QStringLiteral("weston"), arguments);
        } else {
            // Floating windows keep the size they ask for. sway runs as no
            // other user than the one who started it, and never as root: the
            // test's root runs it as nobody, who lets the test's user into
            // its X server.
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
                             .arg(xwayland ? QStringLiteral("enable") : QStringLiteral("disable"), user,
                                 File("sway.env"))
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
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        if (!FProcess.waitForStarted())
            return;
        FRunning = WaitFor([&] { return Ready(xwayland); }, 60000);
    }

    ~TCompositor()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.terminate();
            if (!FProcess.waitForFinished(10000)) {
                FProcess.kill();
                FProcess.waitForFinished();
            }
        }
    }

    bool Running() const { return FRunning; }
    // What it said so far.
    QByteArray Output() { return FProcess.readAll(); }
    QByteArray XDisplay() const { return FXDisplay; }

    // What a program in the session finds.
    QProcessEnvironment Session() const
    {
        QProcessEnvironment session;
        session.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        session.insert(QStringLiteral("WAYLAND_DISPLAY"), FSocket);
        session.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(FXDisplay));
        session.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
        return session;
    }

    // What the compositor shows.
    QImage Screenshot()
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
        if (FKind == TKind::Weston)
            shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
        else
            shooter.start(QStringLiteral("grim"), {shots + QStringLiteral("/screen.png")});
        if (!shooter.waitForFinished(30000) || shooter.exitCode() != 0)
            return {};
        const QStringList taken = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
        return taken.isEmpty() ? QImage() : QImage(folder.filePath(taken.front())).convertToFormat(QImage::Format_RGB32);
    }

private:
    TKind FKind;
    QTemporaryDir FRuntime;
    QProcess FProcess;
    QString FSocket;
    QByteArray FXDisplay;
    bool FRunning = false;

    QString File(const char* name) const { return FRuntime.path() + QLatin1Char('/') + QLatin1String(name); }

    bool Ready(bool xwayland)
    {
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
};

// The clock's settings: a fixed text, so no face depends on the clock, in
// red.
constexpr int FontSize = 30;
const QString Text = QStringLiteral("12:00:00 PM");

void StoreSettings(const TSettingsFolder& settings)
{
    WriteRaw(settings.File(), QStringLiteral("[Options]\nDtFormat=C\nDtFormatMask=\"'%1'\"\nFontName=Liberation Sans\n"
                                             "FontSize=%2\nFontColor=255\nNormPos=\"400,300,521,331\"\n")
                                  .arg(Text)
                                  .arg(FontSize)
                                  .toUtf8());
}

qint64 Pixels(const QRegion& region)
{
    qint64 pixels = 0;
    for (const QRect& rect : region)
        pixels += qint64(rect.width()) * rect.height();
    return pixels;
}

// The pixels of the screen within `window` that do not
// show what the desktop showed there before.
qint64 Changed(const QImage& screen, const QImage& desktop, const QRect& window)
{
    qint64 changed = 0;
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            if (!screen.valid(x, y) || !desktop.valid(x, y) || screen.pixel(x, y) != desktop.pixel(x, y))
                ++changed;
    return changed;
}

// What the compositor shows of the clock: its colour exactly on the glyphs
// (moved to where the compositor put the window) and the desktop elsewhere
// in the window's rectangle.
struct TShown {
    QRegion Red;
    QPoint Offset;
    qint64 Changed = -1;

    bool Exactly(const QRegion& face) const { return SameArea(Red, face.translated(Offset)) && Changed == 0; }
};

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

// Waits, taking one screenshot after another, until the compositor shows
// `face` exactly; each takes a while, so the deadline is counted in time.
bool WaitForShown(
    TCompositor& compositor, const QImage& desktop, const QRegion& face, QSize window, TShown& shown)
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

// The desktop as the compositor shows it once its shell has drawn it: not
// black, and the same twice in a row.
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

const char* const FakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

class WaylandTest : public testing::TestWithParam<TKind> {};

TEST_P(WaylandTest, ThroughXWaylandTheServerHoldsTheShapeAndTheCompositorShowsTheGlyphs)
{
    TCompositor compositor(GetParam(), true);
    ASSERT_TRUE(compositor.Running()) << compositor.Output().toStdString();
    TSettingsFolder settings;
    StoreSettings(settings);
    TProgram program(settings.Path(), {.Environment = compositor.Session()});
    const TXView x(compositor.XDisplay());
    const xcb_window_t window = program.Window(30000);
    ASSERT_NE(window, XCB_WINDOW_NONE);

    // The program's part: clicks reach the window on its glyphs only. The
    // compositor shows the whole window, so the window keeps it, and its
    // transparent pixels show the desktop.
    TFont font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = FontSize;
    const QRect geometry = x.Geometry(window);
    const QRegion face = FaceShape(font, Text, geometry.size());
    ASSERT_FALSE(face.isEmpty());
    QRegion shape;
    EXPECT_TRUE(WaitFor([&] { return SameArea(shape = x.Shape(window, XCB_SHAPE_SK_INPUT), face); }));
    EXPECT_EQ(x.Shape(window), QRegion(QRect(QPoint(), geometry.size())));

    // The compositor shows every glyph pixel in the clock's colour.
    QRegion red;
    EXPECT_TRUE(WaitFor([&] { return Pixels(red = Showing(compositor.Screenshot(), qRgb(255, 0, 0))) >= Pixels(face); }, 30000))
        << Pixels(red) << " red pixels of " << Pixels(face);
    // None beyond them: the window system paints the colour only where the
    // shape shows.
    EXPECT_EQ(Pixels(red), Pixels(face));
    EXPECT_EQ(red.boundingRect().size(), face.boundingRect().size());
    std::printf("%s: shape of %lld pixels in %d rectangles; %lld red pixels shown; window at %d,%d, glyphs shown at "
                "%d,%d; state %s\n",
        GetParam() == TKind::Weston ? "weston" : "sway", static_cast<long long>(Pixels(shape)),
        static_cast<int>(shape.rectCount()), static_cast<long long>(Pixels(red)), geometry.x(), geometry.y(),
        red.boundingRect().x() - face.boundingRect().x(), red.boundingRect().y() - face.boundingRect().y(),
        x.Values(window, "_NET_WM_STATE").contains(x.Atom("_NET_WM_STATE_ABOVE")) ? "above" : "not above");
}

TEST_P(WaylandTest, ThroughXWaylandTheDesktopShowsBetweenTheGlyphsAndANewFaceLeavesNothingBehind)
{
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(FakeTime))) << "libfaketime is not installed";
    TCompositor compositor(GetParam(), true);
    ASSERT_TRUE(compositor.Running()) << compositor.Output().toStdString();
    const QImage desktop = Desktop(compositor);
    ASSERT_FALSE(desktop.isNull());
    ASSERT_TRUE(Showing(desktop, qRgb(255, 0, 0)).isEmpty());

    // The clock's wall clock stands still at noon until the test moves it.
    QTemporaryDir clock;
    const QString stamp = clock.filePath(QStringLiteral("faketime"));
    WriteRaw(stamp, "2027-01-01 12:00:00\n");
    TSettingsFolder settings;
    WriteRaw(settings.File(),
        QStringLiteral("[Options]\nDtFormat=C\nDtFormatMask=\"hh nn ss\"\nFontName=Liberation Sans\n"
                       "FontSize=%1\nFontColor=255\nNormPos=\"400,300,521,331\"\n")
            .arg(FontSize)
            .toUtf8());
    QProcessEnvironment environment = compositor.Session();
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLatin1(FakeTime));
    // A sanitizer build wants its runtime first; the faked clock comes first.
    const QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    environment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), stamp);
    environment.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    TProgram program(settings.Path(), {.Environment = environment});
    const TXView x(compositor.XDisplay());
    const xcb_window_t window = program.Window(30000);
    ASSERT_NE(window, XCB_WINDOW_NONE);

    TFont font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = FontSize;
    // Once the window has its size.
    QSize size;
    QRegion noon;
    ASSERT_TRUE(WaitFor([&] {
        size = x.Geometry(window).size();
        noon = FaceShape(font, QStringLiteral("12 00 00"), size);
        return SameArea(x.Shape(window, XCB_SHAPE_SK_INPUT), noon);
    }));
    TShown shown;
    EXPECT_TRUE(WaitForShown(compositor, desktop, noon, size, shown))
        << Pixels(shown.Red) << " red pixels of " << Pixels(noon) << ", " << shown.Changed
        << " other pixels of the window's rectangle not the desktop's";

    WriteRaw(stamp, "2027-01-01 13:47:51\n");
    const QRegion later = FaceShape(font, QStringLiteral("13 47 51"), size);
    ASSERT_FALSE(SameArea(later, noon));
    ASSERT_TRUE(WaitFor([&] { return SameArea(x.Shape(window, XCB_SHAPE_SK_INPUT), later); }));
    EXPECT_TRUE(WaitForShown(compositor, desktop, later, size, shown))
        << Pixels(shown.Red) << " red pixels of " << Pixels(later) << ", " << shown.Changed
        << " other pixels of the window's rectangle not the desktop's";
    EXPECT_EQ(x.Geometry(window).size(), size);
}

// Under sway a floating window stays above the tiled ones: the clock shows
// whole over a normal window opened after it. Weston keeps no window above
// another (what it does is printed).
TEST_P(WaylandTest, ThroughXWaylandANormalWindowOpenedLater)
{
    TCompositor compositor(GetParam(), true);
    ASSERT_TRUE(compositor.Running()) << compositor.Output().toStdString();
    const QImage desktop = Desktop(compositor);
    ASSERT_FALSE(desktop.isNull());
    TSettingsFolder settings;
    StoreSettings(settings);
    TProgram program(settings.Path(), {.Environment = compositor.Session()});
    const TXView x(compositor.XDisplay());
    const xcb_window_t window = program.Window(30000);
    ASSERT_NE(window, XCB_WINDOW_NONE);
    TFont font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = FontSize;
    QSize size;
    QRegion face;
    ASSERT_TRUE(WaitFor([&] {
        size = x.Geometry(window).size();
        face = FaceShape(font, Text, size);
        return SameArea(x.Shape(window, XCB_SHAPE_SK_INPUT), face);
    }));
    TShown shown;
    ASSERT_TRUE(WaitForShown(compositor, desktop, face, size, shown));

    // A large green window across the whole screen.
    xcb_connection_t* connection = x.Connection();
    const xcb_window_t other = xcb_generate_id(connection);
    const uint32_t green = 0x00ff00;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, other, x.Root(), 0, 0, 1280, 1024, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &green);
    xcb_map_window(connection, other);
    xcb_flush(connection);
    QImage screen;
    ASSERT_TRUE(WaitFor(
        [&] { return !Showing(screen = compositor.Screenshot(), qRgb(0, 255, 0)).isEmpty(); }, 30000));
    QTest::qWait(1000);
    screen = compositor.Screenshot();
    const QRegion red = Showing(screen, qRgb(255, 0, 0));
    std::printf("%s: %lld of %lld glyph pixels show over a normal window opened later\n",
        GetParam() == TKind::Weston ? "weston" : "sway",
        static_cast<long long>(Pixels(red & face.translated(shown.Offset))),
        static_cast<long long>(Pixels(face)));
    if (GetParam() == TKind::Sway) {
        EXPECT_TRUE(SameArea(red, face.translated(shown.Offset)))
            << Pixels(red) << " red pixels of " << Pixels(face);
    }
}

TEST_P(WaylandTest, WithoutAnXServerTheClockEndsWithAMessageAndShowsNothing)
{
    TCompositor compositor(GetParam(), false);
    ASSERT_TRUE(compositor.Running()) << compositor.Output().toStdString();
    ASSERT_TRUE(compositor.XDisplay().isEmpty());
    TSettingsFolder settings;
    StoreSettings(settings);
    TProgram program(settings.Path(), {.Environment = compositor.Session(), .KeepOutput = true});
    ASSERT_TRUE(program.WaitForEnd(30000));
    EXPECT_EQ(program.ExitCode(), 1);
    EXPECT_TRUE(program.Err().startsWith(QLatin1String("dovrin: this Wayland session has no X server.")));
    const QImage screen = compositor.Screenshot();
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(Showing(screen, qRgb(255, 0, 0)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandTest, testing::Values(TKind::Weston, TKind::Sway),
    [](const testing::TestParamInfo<TKind>& info) { return info.param == TKind::Weston ? "Weston" : "Sway"; });

} // namespace
