// The program itself at every scale and on screens that differ from the
// ones it was placed on, or change while it runs: where it shows and what
// it stores, read back from the X server.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <ostream>

namespace {

constexpr int Starts = 10;

// The screens as a user's settings or a docking station change them.
void Xrandr(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xrandr"), arguments), 0) << arguments.join(' ').toStdString();
}

// Gives the one screen another size, which must fit the server's.
void ScreenSize(int width, int height)
{
    const QString mode = QStringLiteral("%1x%2").arg(width).arg(height);
    // The timings are the server's to ignore.
    Xrandr({"--newmode", mode, "60", QString::number(width), QString::number(width + 1),
            QString::number(width + 2), QString::number(width + 3), QString::number(height),
            QString::number(height + 1), QString::number(height + 2), QString::number(height + 3)});
    Xrandr({"--addmode", "screen", mode});
    Xrandr({"--output", "screen", "--mode", mode, "--fb", mode});
}

// Two monitors side by side on the server's one screen: "Left" at
// 1280 x 1024, "Right" at 1024 x 768 beside it.
void TwoMonitors()
{
    Xrandr({"--setmonitor", "Left", "1280/339x1024/271+0+0", "screen"});
    Xrandr({"--setmonitor", "Right", "1024/271x768/203+1280+0", "none"});
}

QPoint Scaled(QPoint logical, qreal factor, QPoint origin = QPoint())
{
    return origin + (logical - origin) * factor;
}

struct TScale {
    const char* variable;
    const char* value;
    qreal factor;
    std::optional<WindowManager::TKind> manager;
};

std::string Name(const TScale& scale)
{
    std::string name = std::string(scale.variable) + "_" + scale.value + "_"
        + (!scale.manager ? "None" : *scale.manager == WindowManager::KWin ? "KWin" : "Openbox");
    for (char& c : name)
        if (c == '.')
            c = '_';
    return name;
}

void PrintTo(const TScale& scale, std::ostream* out)
{
    *out << Name(scale);
}

// The program's settings, its window and the window manager of one test.
class Screens {
protected:
    TSettingsFolder Folder;
    std::unique_ptr<WindowManager> Manager;

    void Store(const QByteArray& values) { WriteRaw(Folder.File(), "[Options]\n" + values); }
    QString Stored(const QString& name) { return Folder.Disk()->value(name).toString(); }

    // Starts the clock and waits until it shows, under the window manager
    // when there is one.
    std::unique_ptr<TProgram> Start(const TXView& server, const QProcessEnvironment& environment = {})
    {
        auto clock = std::make_unique<TProgram>(Folder.Path(), TStartup{.Environment = environment});
        const xcb_window_t window = clock->Window();
        EXPECT_NE(window, XCB_WINDOW_NONE) << "the clock's window was not created";
        if (!window)
            return clock;
        EXPECT_TRUE(WaitFor([&] { return server.Viewable(window); })) << "the clock never showed";
        if (Manager) {
            EXPECT_TRUE(WaitFor([&] { return server.TopLevel(window) != window; })) << "the clock was never managed";
        }
        return clock;
    }

    // Waits for the clock's frame to be at `place` on the screen and to
    // have taken in the clock's size (a window manager sizes its frame
    // after the clock has grown to its face).
    static void ExpectAt(const TXView& server, xcb_window_t window, QPoint place)
    {
        WaitFor([&] {
            const QRect frame = server.Frame(window);
            return frame.topLeft() == place && frame.size() == server.Geometry(window).size();
        });
        EXPECT_EQ(server.Frame(window).topLeft(), place);
    }
};

class ScaleFactor : public Screens, public testing::TestWithParam<TScale> {
protected:
    TXView Server;
};

} // namespace

// What is stored is where the clock shows, in device-independent pixels,
// and what it stores again at close.
TEST_P(ScaleFactor, StartsWhereItWasAndStoresTheSamePlaceEveryTime)
{
    const TScale scale = GetParam();
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(scale.variable), QString::fromLatin1(scale.value));
    if (scale.manager)
        Manager = std::make_unique<WindowManager>(WindowManager::Ready, *scale.manager);
    const QPoint place(301, 201);
    Store("NormPos=\"301,201,422,232\"\n");
    // The screen's size in the same pixels as the place.
    const QString screen
        = QStringLiteral("NormPos(%1x%2)").arg(qRound(1280 / scale.factor)).arg(qRound(1024 / scale.factor));

    QString first;
    for (int start = 1; start <= Starts; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        auto clock = Start(Server, environment);
        const xcb_window_t window = clock->Window();
        ASSERT_NE(window, XCB_WINDOW_NONE);
        ExpectAt(Server, window, Scaled(place, scale.factor));
        ASSERT_EQ(clock->Close(), 0);
        const QString stored = Stored(QStringLiteral("NormPos"));
        EXPECT_EQ(stored.section(QLatin1Char(','), 0, 1), "301,201");
        EXPECT_EQ(Stored(screen), stored);
        if (start == 1)
            first = stored;
        EXPECT_EQ(stored, first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaleFactor,
    testing::ValuesIn([] {
        std::vector<TScale> rows;
        const TScale scales[] = {{"QT_SCALE_FACTOR", "1", 1, {}},    {"QT_SCALE_FACTOR", "1.25", 1.25, {}},
                                 {"QT_SCALE_FACTOR", "1.5", 1.5, {}}, {"QT_SCALE_FACTOR", "2", 2, {}},
                                 {"QT_SCREEN_SCALE_FACTORS", "1.5", 1.5, {}},
                                 {"QT_SCREEN_SCALE_FACTORS", "2", 2, {}}};
        for (const std::optional<WindowManager::TKind> manager :
             {std::optional<WindowManager::TKind>(), std::optional(WindowManager::Openbox),
              std::optional(WindowManager::KWin)})
            for (TScale scale : scales) {
                scale.manager = manager;
                rows.push_back(scale);
            }
        return rows;
    }()),
    [](const testing::TestParamInfo<TScale>& info) { return Name(info.param); });

namespace {

// A screen of its own, 1024 x 768, for a clock last placed on a larger one.
class SmallerScreen : public Screens, public testing::TestWithParam<qreal> {
protected:
    TOwnDisplay Display{QStringLiteral("1024x768x24")};
    TXView Server;
};

} // namespace

TEST_P(SmallerScreen, AClockStoredOffItShowsInItsCornerAndTheLargerScreensPlaceStays)
{
    const qreal factor = GetParam();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
    Store("NormPos(1920x1080)=\"1700,950,1821,981\"\nNormPos=\"1700,950,1821,981\"\n");
    QRect shown;
    {
        auto clock = Start(Server, environment);
        const xcb_window_t window = clock->Window();
        ASSERT_NE(window, XCB_WINDOW_NONE);
        // The nearest corner: the bottom right.
        WaitFor([&] { return Server.Geometry(window).bottomRight() == QPoint(1023, 767); });
        shown = Server.Geometry(window);
        EXPECT_EQ(shown.bottomRight(), QPoint(1023, 767)) << shown.x() << ',' << shown.y();
        ASSERT_EQ(clock->Close(), 0);
    }
    const QRect logical(shown.topLeft() / factor, shown.size() / factor);
    const QString screen
        = QStringLiteral("NormPos(%1x%2)").arg(qRound(1024 / factor)).arg(qRound(768 / factor));
    EXPECT_EQ(Stored(screen), NormPos(logical));
    EXPECT_EQ(Stored(QStringLiteral("NormPos(1920x1080)")), "1700,950,1821,981");

    // Where it was moved to is where it starts now.
    auto clock = Start(Server, environment);
    ASSERT_NE(clock->Window(), XCB_WINDOW_NONE);
    ExpectAt(Server, clock->Window(), shown.topLeft());
}

INSTANTIATE_TEST_SUITE_P(Scales, SmallerScreen, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             return info.param == 1.0 ? std::string("Scale1") : std::string("Scale2");
                         });

namespace {

class ChangingScreens : public Screens, public testing::TestWithParam<bool> {
protected:
    // Wide enough for two monitors side by side.
    TOwnDisplay Display{QStringLiteral("2304x1024x24")};
    TXView Server;

    void SetUp() override
    {
        if (GetParam())
            Manager = std::make_unique<WindowManager>();
    }
    // Before its display goes.
    void TearDown() override { Manager.reset(); }

    // Waits until the clock is at `place`, and tells how long that took.
    void ExpectMovedTo(xcb_window_t window, const std::function<bool(QRect)>& place)
    {
        QElapsedTimer moving;
        moving.start();
        EXPECT_TRUE(WaitFor([&] { return place(Server.Frame(window)); }))
            << "at " << Server.Frame(window).x() << ',' << Server.Frame(window).y();
        RecordProperty("moved_after_ms", static_cast<int>(moving.elapsed()));
    }
};

} // namespace

TEST_P(ChangingScreens, AScreenThatShrinksUnderTheClockBringsItBackOntoWhatIsLeft)
{
    Store("NormPos=\"1900,900,2021,931\"\n");
    auto clock = Start(Server);
    const xcb_window_t window = clock->Window();
    ASSERT_NE(window, XCB_WINDOW_NONE);
    ExpectAt(Server, window, QPoint(1900, 900));

    ASSERT_NO_FATAL_FAILURE(ScreenSize(1024, 768));
    ExpectMovedTo(window, [](QRect at) { return at.bottomRight() == QPoint(1023, 767); });
}

TEST_P(ChangingScreens, AClockOnTheSecondMonitorStartsThereAndComesOntoTheFirstWhenItGoes)
{
    ASSERT_NO_FATAL_FAILURE(TwoMonitors());
    Store("NormPos=\"1500,300,1621,331\"\n");
    {
        auto clock = Start(Server);
        ASSERT_NE(clock->Window(), XCB_WINDOW_NONE);
        ExpectAt(Server, clock->Window(), QPoint(1500, 300));
        ASSERT_EQ(clock->Close(), 0);
    }
    EXPECT_EQ(Stored(QStringLiteral("NormPos")).section(QLatin1Char(','), 0, 1), "1500,300");

    auto clock = Start(Server);
    const xcb_window_t window = clock->Window();
    ASSERT_NE(window, XCB_WINDOW_NONE);
    ExpectAt(Server, window, QPoint(1500, 300));
    ASSERT_NO_FATAL_FAILURE(Xrandr({"--delmonitor", "Right"}));
    ExpectMovedTo(window, [](QRect at) { return at.right() == 1279 && at.y() == 300; });
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ChangingScreens, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("None");
                         });

namespace {

// Two monitors, the second at twice the first's scale.
class MixedScales : public Screens, public testing::Test {
protected:
    TOwnDisplay Display{QStringLiteral("2304x1024x24")};
    TXView Server;
};

} // namespace

TEST_F(MixedScales, AClockOnTheSecondMonitorStartsThereEveryTime)
{
    ASSERT_NO_FATAL_FAILURE(TwoMonitors());
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("Left=1;Right=2"));
    const QPoint place(1400, 100);
    Store("NormPos=\"1400,100,1521,131\"\n");
    QString first;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        auto clock = Start(Server, environment);
        ASSERT_NE(clock->Window(), XCB_WINDOW_NONE);
        // From the second monitor's corner, at its scale.
        ExpectAt(Server, clock->Window(), Scaled(place, 2, QPoint(1280, 0)));
        ASSERT_EQ(clock->Close(), 0);
        const QString stored = Stored(QStringLiteral("NormPos"));
        EXPECT_EQ(stored.section(QLatin1Char(','), 0, 1), "1400,100");
        if (start == 1)
            first = stored;
        EXPECT_EQ(stored, first);
    }
}
