// The program in a Wayland session, under compositors of the test's own that
// run headless in a private runtime folder: through XWayland, read back from
// its X server and from the compositor's screenshots; and with no X server.
#include "TestFaces.h"
#include "TestSettings.h"
#include "e2e/Compositor.h"
#include "e2e/Program.h"
#include "e2e/XView.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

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
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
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
    FakeWallClock(environment, stamp);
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
