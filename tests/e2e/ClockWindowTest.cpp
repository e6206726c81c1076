// The clock window on a real X server: what the server holds of its shape,
// where the pointer goes, how it moves, and how the window manager sees it.
#include "TestClock.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "clock/FMain.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "options/FOptions.h"
#include "platform/core/Conversions.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

// What the server holds of the clock's window beyond what every test reads.
class TXWatch : public TXView {
public:
    bool Shaped(xcb_window_t window) const
    {
        auto* reply = xcb_shape_query_extents_reply(Connection(), xcb_shape_query_extents(Connection(), window), nullptr);
        const bool shaped = reply && reply->bounding_shaped;
        std::free(reply);
        return shaped;
    }

    // Every client's selection of events on the window.
    uint32_t AllEventMasks(xcb_window_t window) const { return Attributes(window).all_event_masks; }

    bool OverrideRedirect(xcb_window_t window) const { return Attributes(window).override_redirect; }

    QList<xcb_atom_t> AtomList(xcb_window_t window, const char* property) const
    {
        return Values(window, property, XCB_ATOM_ATOM);
    }

    // openbox takes the root window at once but manages new windows only
    // once it has finished starting, which it announces on the root.
    void AwaitWindowManager() const
    {
        for (int i = 0; i < 250; ++i) {
            if (!Values(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty()) {
                QTest::qWait(500);
                return;
            }
            QTest::qWait(20);
        }
        ADD_FAILURE() << "the window manager did not finish starting";
    }

private:
    xcb_get_window_attributes_reply_t Attributes(xcb_window_t window) const
    {
        auto* reply = xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), window), nullptr);
        const xcb_get_window_attributes_reply_t attributes = *reply;
        std::free(reply);
        return attributes;
    }
};

// Real pointer input through the XTEST extension.
void Pointer(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

QStringList At(QPoint point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

class ClockWindowTest : public testing::Test {
protected:
    TAlarmBook Alarms;
    ClockWindowTest() : Formats(EnglishUSFormats()), Clock(EncodeTime(12, 0, 0, 0))
    {
        DovrinForm = new TDovrinForm(Alarms);
        OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.DtFormat = u'T';
            o.Font.Name = QStringLiteral("Liberation Sans");
            o.Font.Size = 18;
            o.Font.Color = clBlack;
        });
    }

    ~ClockWindowTest() override
    {
        delete DovrinForm;
        DovrinForm = nullptr;
        OptionsDlg = nullptr;
    }

    xcb_window_t Window() const { return static_cast<xcb_window_t>(DovrinForm->winId()); }

    void Show()
    {
        DovrinForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(DovrinForm));
        QTest::qWait(100);
    }

    // The glyph region of the face for `text`, drawn afresh.
    QRegion FaceOf(const QString& text) const { return FaceShape(DovrinForm->Options().Font, text, DovrinForm->size()); }

    // A point on a glyph and one between glyphs, on the screen.
    // Where a point of the window is on the screen, by the X server: when the
    // window manager takes a window at the moment it starts, Qt can keep a
    // stale position for it.
    QPoint OnScreen(QPoint local) const { return X.Geometry(Window()).topLeft() + local; }

    QPoint OnGlyph() const
    {
        const QRegion shape = X.Shape(Window());
        if (shape.isEmpty()) {
            ADD_FAILURE() << "the window has no shape";
            return {};
        }
        return OnScreen(shape.begin()->center());
    }

    QPoint BetweenGlyphs() const
    {
        const QRegion shape = X.Shape(Window());
        const int y = shape.boundingRect().center().y();
        for (int x = shape.boundingRect().left(); x < DovrinForm->width(); ++x)
            if (!shape.contains(QPoint(x, y)) && !shape.contains(QPoint(x - 1, y)) && !shape.contains(QPoint(x + 1, y)))
                return OnScreen(QPoint(x, y));
        ADD_FAILURE() << "no gap in the face";
        return {};
    }

    TFormatScope Formats;
    TFixedClock Clock;
    TXWatch X;
};

TEST_F(ClockWindowTest, TheServersShapeIsTheGlyphRegionAndFollowsTheFace)
{
    Show();
    const QRegion first = X.Shape(Window());
    EXPECT_TRUE(SameArea(first, FaceOf(QStringLiteral("12:00:00 PM"))));

    // The next ticks come from the timer, as they do for the user.
    Clock.Set(EncodeTime(15, 47, 38, 0));
    QTest::qWait(1200);
    const QRegion later = X.Shape(Window());
    EXPECT_FALSE(SameArea(later, first));
    EXPECT_TRUE(SameArea(later, FaceOf(QStringLiteral("3:47:38 PM"))));
}

TEST_F(ClockWindowTest, TheServerPaintsEveryPixelANewShapeShows)
{
    // The colour comes from the settings, read as the window first shows.
    TSettingsFolder settings;
    WriteRaw(settings.File(), QByteArrayLiteral("[Options]\nFontName=Liberation Sans\nFontColor=65280\n"));
    Show();
    struct TPaintCounter : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            Count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    DovrinForm->installEventFilter(&paints);
    // While it is shown nobody asks to hear of parts of it coming into view.
    EXPECT_FALSE(X.AllEventMasks(Window()) & XCB_EVENT_MASK_EXPOSURE);

    for (const double time : {EncodeTime(15, 47, 38, 0), EncodeTime(8, 8, 8, 0)}) {
        Clock.Set(time);
        QTest::qWait(1200);
        const QRegion shape = X.Shape(Window());
        ASSERT_TRUE(SameArea(shape, FaceOf(TimeToStr(time))));
        EXPECT_TRUE(SameArea(Showing(X.Screen(X.Geometry(Window())), qRgb(0, 255, 0)), shape));
    }
    EXPECT_EQ(paints.Count, 0);

    // Hidden and shown again, Qt still learns that it is shown.
    DovrinForm->hide();
    QTest::qWait(200);
    DovrinForm->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(DovrinForm));
    EXPECT_FALSE(X.AllEventMasks(Window()) & XCB_EVENT_MASK_EXPOSURE);

    // A new colour reaches every pixel at once.
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) { o.Font.Color = clYellow; });
    QTest::qWait(1200);
    EXPECT_TRUE(SameArea(Showing(X.Screen(X.Geometry(Window())), qRgb(255, 255, 0)), X.Shape(Window())));
}

TEST_F(ClockWindowTest, BlanksShowTheWholeRectangle)
{
    Show();
    ASSERT_TRUE(X.Shaped(Window()));
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
        o.DtFormat = u'C';
        o.DtFormatMask = QStringLiteral("   ");
    });
    QTest::qWait(1200);
    EXPECT_FALSE(X.Shaped(Window()));
}

TEST_F(ClockWindowTest, TheWindowIsShapedBeforeItIsFirstMapped)
{
    // Watch the window from its creation: the server reports shape changes
    // and the map in the order it carried them out.
    const xcb_window_t window = Window();
    const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(X.Connection(), window, XCB_CW_EVENT_MASK, &structure);
    xcb_shape_select_input(X.Connection(), window, 1);
    xcb_flush(X.Connection());
    X.Geometry(window); // a round trip: the selection is in place

    Show();
    const uint8_t shapeNotify = xcb_get_extension_data(X.Connection(), &xcb_shape_id)->first_event + XCB_SHAPE_NOTIFY;
    bool shapedAtMap = false;
    bool mapped = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(X.Connection())) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == shapeNotify && !mapped)
            shapedAtMap = reinterpret_cast<xcb_shape_notify_event_t*>(event)->shaped;
        if (type == XCB_MAP_NOTIFY && !mapped) {
            mapped = true;
            EXPECT_TRUE(shapedAtMap) << "mapped unshaped";
        }
        std::free(event);
    }
    EXPECT_TRUE(mapped);
    EXPECT_TRUE(SameArea(X.Shape(window), FaceOf(QStringLiteral("12:00:00 PM"))));
}

TEST_F(ClockWindowTest, AClickBetweenGlyphsReachesTheWindowBelow)
{
    QWidget below;
    below.setGeometry(250, 200, 400, 200);
    int belowPresses = 0;
    struct TPressCounter : QObject {
        int* Count;
        explicit TPressCounter(int* count) : Count(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++*Count;
            return false;
        }
    } counter(&belowPresses);
    below.installEventFilter(&counter);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    Show();

    Pointer(At(BetweenGlyphs()) << QStringLiteral("click") << QStringLiteral("1"));
    QTest::qWait(200);
    EXPECT_EQ(belowPresses, 1);

    const QPoint before = DovrinForm->pos();
    Pointer(At(OnGlyph()) << QStringLiteral("click") << QStringLiteral("1"));
    QTest::qWait(200);
    EXPECT_EQ(belowPresses, 1);
    EXPECT_EQ(DovrinForm->pos(), before); // a click is no drag
}

// Press on a glyph, move by (60, 40) in steps, release.
void Drag(QPoint from)
{
    Pointer(At(from) << QStringLiteral("mousedown") << QStringLiteral("1"));
    for (int step = 1; step <= 4; ++step) {
        Pointer(At(from + QPoint(15 * step, 10 * step)));
        QTest::qWait(50);
    }
    // A hand on the mouse is never quite still: a window manager that took
    // the move over after the last step follows at the next motion.
    const QPoint end = from + QPoint(60, 40);
    Pointer(At(end + QPoint(1, 0)));
    Pointer(At(end));
    QTest::qWait(50);
    Pointer({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(300);
}

TEST_F(ClockWindowTest, ADragMovesTheWindowWithoutAWindowManager)
{
    Show();
    const QRect before = X.Geometry(Window());
    Drag(OnGlyph());
    EXPECT_EQ(X.Geometry(Window()).topLeft(), before.topLeft() + QPoint(60, 40));
    EXPECT_EQ(DovrinForm->pos(), before.topLeft() + QPoint(60, 40));
}

TEST_F(ClockWindowTest, ADragMovesTheWindowUnderAWindowManager)
{
    WindowManager wm;
    X.AwaitWindowManager();
    Show();
    const QRect before = X.Geometry(Window());
    Drag(OnGlyph());
    // The glyph taken stays under the pointer, to the pixel, also though
    // the window manager takes the move over only a step after the press.
    const QPoint moved = X.Geometry(Window()).topLeft() - before.topLeft();
    EXPECT_EQ(moved, QPoint(60, 40)) << moved.x() << "," << moved.y();
    EXPECT_EQ(DovrinForm->pos(), X.Geometry(Window()).topLeft());
}

TEST_F(ClockWindowTest, ADoubleClickOpensTheOptionsWhileTheClockTicks)
{
    WindowManager wm;
    X.AwaitWindowManager();
    Show();
    bool opened = false;
    bool modal = false;
    bool ticked = false;
    const QRegion face = X.Shape(Window());
    Pointer(At(OnGlyph()) << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
                          << QStringLiteral("--delay") << QStringLiteral("80") << QStringLiteral("1"));
    // The clicks are queued now. Once the dialog's modal loop runs: look,
    // let a tick pass, close it.
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!OptionsDlg->isVisible())
            return;
        look.stop();
        opened = true;
        modal = OptionsDlg->isModal();
        Clock.Set(EncodeTime(15, 47, 38, 0));
        QTimer::singleShot(1300, [&] {
            ticked = !SameArea(X.Shape(Window()), face);
            OptionsDlg->reject();
        });
    });
    look.start();
    QTest::qWait(3000);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(OptionsDlg->isVisible());
}

TEST_F(ClockWindowTest, TheWindowIsManagedAndStaysAboveNormalWindows)
{
    WindowManager wm;
    X.AwaitWindowManager();
    Show();
    EXPECT_FALSE(X.OverrideRedirect(Window()));
    // Managed: the window manager framed it.
    EXPECT_NE(X.TopLevel(Window()), Window());
    EXPECT_TRUE(X.AtomList(Window(), "_NET_WM_STATE").contains(X.Atom("_NET_WM_STATE_ABOVE")));

    QWidget normal;
    normal.setGeometry(200, 150, 500, 300);
    normal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&normal));
    normal.raise();
    normal.activateWindow();
    QTest::qWait(300);
    const std::vector<xcb_window_t> stacking = X.Stacking();
    const auto clock = std::find(stacking.begin(), stacking.end(), X.TopLevel(Window()));
    const auto other = std::find(stacking.begin(), stacking.end(), X.TopLevel(static_cast<xcb_window_t>(normal.winId())));
    ASSERT_NE(clock, stacking.end());
    ASSERT_NE(other, stacking.end());
    EXPECT_GT(clock, other);
}

// ---- The program on a scaled screen ----------------------------------------

// How much detail a shape has: its rectangles (the server's region is
// always cut the same way for the same pixels) and its pixels.
struct TShapeDetail {
    int Rectangles = 0;
    qint64 Pixels = 0;
};

TShapeDetail Detail(const QRegion& shape)
{
    TShapeDetail detail{static_cast<int>(shape.rectCount()), 0};
    for (const QRect& rect : shape)
        detail.Pixels += qint64(rect.width()) * rect.height();
    return detail;
}

// The shape the server holds of the program's clock on a screen scaled by
// `scale`, showing a fixed text in the font size given in points.
TShapeDetail ProgramShape(const char* scale, int points)
{
    TSettingsFolder settings;
    WriteRaw(settings.File(),
        QStringLiteral("[Options]\nDtFormat=C\nDtFormatMask=\"'12:00:00 PM'\"\nFontName=Liberation Sans\nFontSize=%1\nFontColor=0\n")
            .arg(points)
            .toUtf8());
    QProcessEnvironment scaled;
    scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    TProgram program(settings.Path(), {.Environment = scaled});
    const TXView x;
    const xcb_window_t window = program.Window();
    if (!window) {
        ADD_FAILURE() << "the clock did not show at scale " << scale;
        return {};
    }
    // Shown shaped already; the shape of a text that stays is the same at
    // every tick.
    QRegion shape;
    EXPECT_TRUE(WaitFor([&] { return !(shape = x.Shape(window)).isEmpty(); }));
    return Detail(shape);
}

struct TScaleCase {
    const char* Scale;
    int Points;
    // The same glyphs at a scale of 1: the font size times the scale.
    int ScaledPoints;
};

void PrintTo(const TScaleCase& scale, std::ostream* out)
{
    *out << "scale " << scale.Scale << ", " << scale.Points << " pt";
}

class ScaledShapeTest : public testing::TestWithParam<TScaleCase> {};

TEST_P(ScaledShapeTest, HasTheDetailOfTheGlyphsDrawnAsLargeOnAnUnscaledScreen)
{
    const TShapeDetail scaled = ProgramShape(GetParam().Scale, GetParam().Points);
    const TShapeDetail large = ProgramShape("1", GetParam().ScaledPoints);
    std::printf("scale %s, %d pt: %d rectangles, %lld pixels; scale 1, %d pt: %d rectangles, %lld pixels\n",
        GetParam().Scale, GetParam().Points, scaled.Rectangles, static_cast<long long>(scaled.Pixels),
        GetParam().ScaledPoints, large.Rectangles, static_cast<long long>(large.Pixels));
    ASSERT_GT(large.Rectangles, 0);
    // Hinting and the rounding of glyph places differ a little between the
    // two, most at fractional scales, where edges fall between pixels: the
    // rectangles within 10 percent, the pixels within 5. A shape scaled up
    // from a smaller one has a third or half fewer rectangles.
    EXPECT_GE(scaled.Rectangles, large.Rectangles * 90 / 100);
    EXPECT_LE(scaled.Rectangles, large.Rectangles * 110 / 100);
    EXPECT_GE(scaled.Pixels, large.Pixels * 95 / 100);
    EXPECT_LE(scaled.Pixels, large.Pixels * 105 / 100);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledShapeTest,
    testing::Values(TScaleCase{"1", 18, 18}, TScaleCase{"1.5", 18, 27}, TScaleCase{"2", 18, 36}, TScaleCase{"2", 30, 60}),
    [](const testing::TestParamInfo<TScaleCase>& info) {
        return QString::fromLatin1("Scale%1At%2Points").arg(QString::fromLatin1(info.param.Scale).remove('.')).arg(info.param.Points).toStdString();
    });

} // namespace
