// The program in the GNOME and KDE Plasma sessions on Wayland, as most
// people run it: gnome-shell and kwin_wayland headless, the clock through
// their XWayland, read back from its X server and from the compositor's
// screenshots, and a mouse through the compositor's own input, the way a
// user's reaches it.
#include "TestFaces.h"
#include "TestSettings.h"
#include "e2e/Compositor.h"
#include "e2e/Program.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>

namespace {

// A session, and where it shows a clock stored at StoredPlace: GNOME keeps
// windows below its top bar.
struct TSession {
    TKind Kind;
    QPoint Shown;
};

void PrintTo(const TSession& session, std::ostream* out)
{
    *out << Name(session.Kind);
}

const QPoint StoredPlace(100, 5);
constexpr int FontSize = 30;

const TSession Sessions[] = {{TKind::Gnome, QPoint(100, 32)}, {TKind::Kde, StoredPlace}};

TFont ClockFont()
{
    TFont font;
    font.Name = QStringLiteral("Liberation Sans");
    font.Size = FontSize;
    return font;
}

// A clock in red at `place`, its face of the format given.
void StoreSettings(const TSettingsFolder& settings, const QString& mask, QPoint place)
{
    WriteRaw(settings.File(), QStringLiteral("[Options]\nDtFormat=C\nDtFormatMask=\"%1\"\nFontName=Liberation Sans\n"
                                             "FontSize=%2\nFontColor=255\nNormPos=\"%3\"\n")
                                  .arg(mask)
                                  .arg(FontSize)
                                  .arg(NormPos(QRect(place, QSize(121, 31))))
                                  .toUtf8());
}

// A window of one colour over the whole screen, of the type given, that
// tells the test's connection of the presses it gets.
xcb_window_t OpenWindow(const TXView& x, uint32_t color, const char* type)
{
    xcb_connection_t* connection = x.Connection();
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {color, XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, x.Root(), 0, 0, 1280, 1024, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_atom_t kind = x.Atom(type);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, x.Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
        &kind);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    return window;
}

// The screen as a window of one colour shows it.
QImage Filled(QRgb color)
{
    QImage screen(1280, 1024, QImage::Format_RGB32);
    screen.fill(color);
    return screen;
}

// The press the test's connection was told of last, where it was on the
// screen; none within the deadline.
std::optional<QPoint> Pressed(const TXView& x, xcb_window_t window)
{
    std::optional<QPoint> at;
    WaitFor([&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.Connection())) {
            const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS && press->event == window)
                at = QPoint(press->root_x, press->root_y);
            std::free(event);
        }
        return at.has_value();
    }, 5000);
    return at;
}

// A point of the window between its glyphs, nearest the middle of the face,
// with a few pixels of room all round: clicks there are not the clock's.
QPoint BetweenGlyphs(const QRegion& face)
{
    const QRect bounds = face.boundingRect();
    QPoint best(-1, -1);
    for (int y = bounds.top() + 3; y <= bounds.bottom() - 3; ++y)
        for (int x = bounds.left() + 3; x <= bounds.right() - 3; ++x)
            if (!face.intersects(QRect(x - 3, y - 3, 7, 7))
                && (best.x() < 0 || (QPoint(x, y) - bounds.center()).manhattanLength()
                        < (best - bounds.center()).manhattanLength()))
                best = QPoint(x, y);
    return best;
}

// A point on the screen inside the largest rectangle of the left half of the
// window's glyphs, where the hours are. Through XWayland the window shows
// whole and only its input shape is the glyphs'.
QPoint Glyph(const TXView& x, xcb_window_t window)
{
    const QRegion shape = x.Shape(window, XCB_SHAPE_SK_INPUT);
    const int half = shape.boundingRect().center().x();
    QRect largest;
    for (const QRect& rect : shape)
        if (rect.right() < half && rect.width() * rect.height() > largest.width() * largest.height())
            largest = rect;
    return x.Place(window) + largest.center();
}

// A top-level window with this title that the window
// manager lists and shows.
xcb_window_t ListedWindow(const TXView& x, const QString& title)
{
    for (const quint32 window : x.Values(x.Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW))
        if (x.Title(window) == title && x.Viewable(window))
            return window;
    return XCB_WINDOW_NONE;
}

// Moves the pointer through the compositor and waits for the X server to
// have it there: the compositor hands a press on to the window it found
// under the pointer, which it finds a moment after it has moved it.
void PointAt(TCompositor& compositor, const TXView& x, QPoint at)
{
    compositor.MovePointer(at);
    WaitFor([&] {
        const auto pointer
            = Reply(xcb_query_pointer_reply(x.Connection(), xcb_query_pointer(x.Connection(), x.Root()), nullptr));
        return pointer && QPoint(pointer->root_x, pointer->root_y) == at;
    }, 10000);
}

// Waits for the clock's window to stand at `place` with the face of `text`
// for its size as its input shape; its geometry and that face.
QRect Settled(const TXView& x, xcb_window_t window, const QString& text, QPoint place, QRegion& face)
{
    QRect geometry;
    WaitFor([&] {
        geometry = x.Geometry(window);
        face = FaceShape(ClockFont(), text, geometry.size());
        return geometry.topLeft() == place && SameArea(x.Shape(window, XCB_SHAPE_SK_INPUT), face);
    });
    return geometry;
}

// Drags from `from` by `by` as a hand does: pressed, then a step at a time,
// each once the window has followed the one before, and released where it
// ended. The first step the program follows itself, as it hands the move to
// the window manager; one that takes it over late moves the window with the
// next motion, counted from where the program saw the pointer: a nudge
// gives it one, after the first step only, since GNOME takes no motion back
// to where the move started. Whether the window followed every step.
bool Drag(TCompositor& compositor, const TXView& x, xcb_window_t window, QPoint from, QPoint by)
{
    const QPoint start = x.Place(window);
    PointAt(compositor, x, from);
    compositor.Button(true);
    bool followed = true;
    for (int step = 1; step <= 10 && followed; ++step) {
        const QPoint pointer = from + by * step / 10;
        compositor.MovePointer(pointer);
        QElapsedTimer waited;
        waited.start();
        while (x.Place(window) != start + by * step / 10 && (followed = waited.elapsed() < 10000)) {
            QThread::msleep(100);
            if (step > 1) {
                compositor.MovePointer(pointer + QPoint(1, 0));
                compositor.MovePointer(pointer);
            }
        }
    }
    compositor.Button(false);
    return followed;
}

// A click of the left button, as a mouse gives it through the compositor.
void Click(TCompositor& compositor)
{
    compositor.Button(true);
    QTest::qWait(50);
    compositor.Button(false);
}

// What the compositor shows, for whoever reads the test's output.
void Keep(const QImage& screen, const TSession& session, const char* what)
{
    const QString file = QDir::tempPath() + QStringLiteral("/mirelle-%1-%2.png").arg(Name(session.Kind), what);
    if (screen.save(file))
        std::printf("%s: %s in %s\n", Name(session.Kind), what, qPrintable(file));
}


class WaylandSessionTest : public testing::TestWithParam<TSession> {};

// Only the glyphs show, over the desktop and over a window opened later,
// also once the face has changed; clicks between them reach that window.
TEST_P(WaylandSessionTest, ShowsOnlyItsGlyphsAboveAWindowOpenedLaterThatTakesTheClicksBetweenThem)
{
    const TSession session = GetParam();
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    TCompositor compositor(session.Kind, true);
    ASSERT_TRUE(compositor.Running()) << Name(session.Kind) << " did not start: " << compositor.Output().toStdString();
    const TXView x(compositor.XDisplay());
    // KWin alone draws no desktop: a desktop window of the test's own
    // stands in for Plasma's.
    if (session.Kind == TKind::Kde)
        OpenWindow(x, 0x2040a0, "_NET_WM_WINDOW_TYPE_DESKTOP");
    const QImage desktop = Desktop(compositor);
    ASSERT_FALSE(desktop.isNull());
    ASSERT_TRUE(Showing(desktop, qRgb(255, 0, 0)).isEmpty());

    // The clock's wall clock stands still at noon until the test moves it.
    QTemporaryDir clock;
    const QString stamp = clock.filePath(QStringLiteral("faketime"));
    WriteRaw(stamp, "2027-01-01 12:00:00\n");
    TSettingsFolder settings;
    const QPoint place(100, 300);
    StoreSettings(settings, QStringLiteral("hh nn ss"), place);
    QProcessEnvironment environment = compositor.Session();
    FakeWallClock(environment, stamp);
    TProgram program(settings.Path(), TStartup{environment});
    const xcb_window_t window = program.Window();
    ASSERT_NE(window, XCB_WINDOW_NONE);

    QRegion noon;
    const QSize size = Settled(x, window, QStringLiteral("12 00 00"), place, noon).size();
    ASSERT_EQ(x.Place(window), place);
    ASSERT_TRUE(SameArea(x.Shape(window, XCB_SHAPE_SK_INPUT), noon));
    TShown shown;
    EXPECT_TRUE(WaitForShown(compositor, desktop, noon, size, shown))
        << Pixels(shown.Red) << " red pixels of " << Pixels(noon) << ", " << shown.Changed
        << " other pixels of the window's rectangle not the desktop's";
    EXPECT_EQ(shown.Offset, place);
    Keep(compositor.Screenshot(), session, "desktop");

    // A window over the whole screen, opened after the clock and focused.
    const xcb_window_t later = OpenWindow(x, 0x00ff00, "_NET_WM_WINDOW_TYPE_NORMAL");
    const QImage green = Filled(qRgb(0, 255, 0));
    EXPECT_TRUE(WaitForShown(compositor, green, noon, size, shown))
        << Pixels(shown.Red) << " red pixels of " << Pixels(noon) << ", " << shown.Changed
        << " other pixels of the window's rectangle not the later window's";
    EXPECT_EQ(shown.Offset, place);

    WriteRaw(stamp, "2027-01-01 13:47:51\n");
    const QRegion afternoon = FaceShape(ClockFont(), QStringLiteral("13 47 51"), size);
    ASSERT_FALSE(SameArea(afternoon, noon));
    ASSERT_TRUE(WaitFor([&] { return SameArea(x.Shape(window, XCB_SHAPE_SK_INPUT), afternoon); }));
    EXPECT_TRUE(WaitForShown(compositor, green, afternoon, size, shown))
        << Pixels(shown.Red) << " red pixels of " << Pixels(afternoon) << ", " << shown.Changed
        << " other pixels of the window's rectangle not the later window's";
    EXPECT_EQ(shown.Offset, place);
    Keep(compositor.Screenshot(), session, "later-window");

    // A click between the glyphs goes to the window below, which stays
    // under the clock. Between the glyphs of both faces: the compositor
    // may take in the new shape a moment after it shows the new face.
    const QPoint between = place + BetweenGlyphs(afternoon | noon);
    ASSERT_TRUE(QRect(place, size).contains(between));
    PointAt(compositor, x, between);
    Click(compositor);
    EXPECT_EQ(Pressed(x, later), between);
    EXPECT_TRUE(WaitForShown(compositor, green, afternoon, size, shown));
    EXPECT_EQ(x.Place(window), place);
}

// A drag by the compositor's own pointer moves the clock by exactly as much,
// a double-click opens its options, and it comes back where it was left.
TEST_P(WaylandSessionTest, ComesBackToItsPlaceFollowsADragOpensItsOptionsAndSavesWhereItWasLeft)
{
    const TSession session = GetParam();
    TCompositor compositor(session.Kind, true);
    ASSERT_TRUE(compositor.Running()) << Name(session.Kind) << " did not start: " << compositor.Output().toStdString();
    const TXView x(compositor.XDisplay());
    TSettingsFolder settings;
    StoreSettings(settings, QStringLiteral("'12:00:00 PM'"), StoredPlace);
    const QString screen = QStringLiteral("NormPos(1280x1024)");
    QRect placed;
    {
        TProgram program(settings.Path(), TStartup{compositor.Session()});
        const xcb_window_t window = program.Window();
        ASSERT_NE(window, XCB_WINDOW_NONE);
        QRegion face;
        placed = Settled(x, window, QStringLiteral("12:00:00 PM"), session.Shown, face);
        EXPECT_EQ(placed.topLeft(), session.Shown);
        ASSERT_TRUE(SameArea(x.Shape(window, XCB_SHAPE_SK_INPUT), face));
        ASSERT_EQ(program.Close(), 0);
    }
    // Where the session put it is where it comes back.
    EXPECT_EQ(settings.Disk()->value(screen).toString(), NormPos(placed));

    TProgram program(settings.Path(), TStartup{compositor.Session()});
    const xcb_window_t window = program.Window();
    ASSERT_NE(window, XCB_WINDOW_NONE);
    QRegion face;
    EXPECT_EQ(Settled(x, window, QStringLiteral("12:00:00 PM"), placed.topLeft(), face), placed);
    // What a hand takes hold of is what it sees.
    QRegion red;
    EXPECT_TRUE(WaitFor([&] { return SameArea(red = Showing(compositor.Screenshot(), qRgb(255, 0, 0)),
                                  face.translated(placed.topLeft())); }, 30000));

    // By a glyph of the hours.
    const QPoint by(100, 200);
    EXPECT_TRUE(Drag(compositor, x, window, Glyph(x, window), by));
    const QPoint moved = placed.topLeft() + by;
    EXPECT_TRUE(WaitFor([&] { return x.Place(window) == moved; }, 5000)) << testing::PrintToString(x.Place(window));
    EXPECT_TRUE(WaitFor([&] { return SameArea(red = Showing(compositor.Screenshot(), qRgb(255, 0, 0)),
                                  face.translated(moved)); }, 30000))
        << Pixels(red) << " red pixels of " << Pixels(face) << " at " << red.boundingRect().x() << ","
        << red.boundingRect().y();
    const QImage dragged = compositor.Screenshot();
    Keep(dragged, session, "dragged");

    PointAt(compositor, x, Glyph(x, window));
    Click(compositor);
    QTest::qWait(100);
    Click(compositor);
    xcb_window_t options = XCB_WINDOW_NONE;
    EXPECT_TRUE(WaitFor([&] { return (options = ListedWindow(x, QStringLiteral("Options"))) != XCB_WINDOW_NONE; }));
    EXPECT_EQ(x.Place(window), moved);
    if (options != XCB_WINDOW_NONE) {
        // Shown by the compositor: most of its pixels are no longer what
        // was there.
        const QRect dialog = x.Geometry(options);
        QImage screen;
        EXPECT_TRUE(WaitFor([&] { return Changed(screen = compositor.Screenshot(), dragged, dialog) > Pixels(dialog) / 2; },
            30000));
        Keep(screen, session, "options");
        x.AskToClose(options);
        EXPECT_TRUE(WaitFor([&] { return ListedWindow(x, QStringLiteral("Options")) == XCB_WINDOW_NONE; }));
    }

    ASSERT_EQ(program.Close(), 0);
    EXPECT_EQ(settings.Disk()->value(screen).toString(), NormPos(QRect(moved, placed.size())));
    EXPECT_EQ(settings.Disk()->value(QStringLiteral("NormPos")).toString(), NormPos(QRect(moved, placed.size())));
}

INSTANTIATE_TEST_SUITE_P(Sessions, WaylandSessionTest, testing::ValuesIn(Sessions),
    [](const testing::TestParamInfo<TSession>& info) { return info.param.Kind == TKind::Gnome ? "Gnome" : "Kde"; });

} // namespace
