// Further clocks of the real program, as the X server holds them: added by
// `dovrin --add-clock` to the clock that runs, each shows the time of its
// zone across New York's change to daylight saving time under a faked wall
// clock, and after a drag and a restart each is back where it was left.
#include "TestFaces.h"
#include "TestSettings.h"
#include "e2e/Program.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/core/FormatSettings.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

void Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// The clocks of the test, each by the zone it shows and its face's mask
// around the time ("'Tokyo' hh:nn").
struct TZoneFace {
    QString Name;
    QTimeZone Zone;
    QString City;
};

class FurtherClocksTest : public testing::Test {
protected:
    // The wall clock of the program stands at `at` from now on and runs on
    // from there; read by the program at every look.
    void SetWallClock(const QDateTime& at)
    {
        const std::optional<qint64> ahead = SetFakeWallClock(Dir.filePath(QStringLiteral("faketime")), at);
        ASSERT_TRUE(ahead);
        Offset = *ahead;
    }

    qint64 ProgramNow() const { return QDateTime::currentMSecsSinceEpoch() + Offset; }

    // The program in German, in Berlin, under the faked clock; with
    // `arguments`, a second start that hands them to the first.
    TStartup Startup(const QStringList& arguments = {}) const
    {
        QProcessEnvironment environment;
        FakeWallClock(environment, Dir.filePath(QStringLiteral("faketime")));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        return TStartup{.Environment = environment, .Arguments = arguments};
    }

    QString Config() const { return Dir.filePath(QStringLiteral("config")); }

    // The face a clock shows at `msecs`: its city, if any, before the time
    // in the German short format.
    QString FaceText(const TZoneFace& clock, qint64 msecs) const
    {
        const QString time = QDateTime::fromMSecsSinceEpoch(msecs, clock.Zone).toString(QStringLiteral("HH:mm"));
        return clock.City.isEmpty() ? time : clock.City + QLatin1Char(' ') + time;
    }

    // Which clock `window` shows now, by its shape against each clock's face
    // of this minute or the one before; empty for none.
    QString Showing(xcb_window_t window) const
    {
        const qint64 now = ProgramNow();
        const QSize size = X.Geometry(window).size();
        const QRegion shape = X.Shape(window);
        for (const TZoneFace& clock : Clocks)
            for (const qint64 at : {now, now - 60000})
                if (SameArea(shape, FaceShape(Font, FaceText(clock, at), size)))
                    return clock.Name;
        return {};
    }

    // Where each clock of the program shows, by the clock it shows.
    std::map<QString, QPoint> Places(const TProgram& program) const
    {
        std::map<QString, QPoint> places;
        for (const xcb_window_t window : program.Windows("dovrin"))
            places[Showing(window)] = X.Place(window);
        return places;
    }

    // The window of the program that shows `name`'s clock.
    xcb_window_t WindowOf(const TProgram& program, const QString& name) const
    {
        for (const xcb_window_t window : program.Windows("dovrin"))
            if (Showing(window) == name)
                return window;
        return XCB_WINDOW_NONE;
    }

    QTemporaryDir Dir;
    qint64 Offset = 0;
    TXView X;
    TFont Font{QStringLiteral("Liberation Sans"), 18, {}, 0};
    std::vector<TZoneFace> Clocks{{QStringLiteral("main"), QTimeZone("Europe/Berlin"), {}},
        {QStringLiteral("Tokyo"), QTimeZone("Asia/Tokyo"), QStringLiteral("Tokyo")},
        {QStringLiteral("New York"), QTimeZone("America/New_York"), QStringLiteral("New York")}};
};

TEST_F(FurtherClocksTest, TwoAddedClocksShowTheirZonesTimeAcrossADaylightSavingChangeAndKeepTheirPlaces)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    ASSERT_EQ(TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE"))).ShortTimeFormat, "hh:nn");
    WindowManager wm;
    // New York's clocks go from 2:00 to 3:00 at 7:00 UTC.
    const qint64 change = QDateTime(QDate(2027, 3, 14), QTime(7, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    SetWallClock(QDateTime::fromMSecsSinceEpoch(change - 25000, QTimeZone::utc()));
    WriteRaw(Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")),
        "[Options]\nFontName=Liberation Sans\nFontSize=18\nFontColor=65280\nDtFormat=C\nDtFormatMask=hh:nn\n"
        "NormPos=\"100,100,160,131\"\n");
    TProgram program(Config(), Startup());
    ASSERT_NE(program.Window(), XCB_WINDOW_NONE);
    std::size_t shown = 1;
    for (const char* zone : {"Asia/Tokyo", "America/New_York"}) {
        TProgram second(Config(), Startup({QStringLiteral("--add-clock"), QString::fromLatin1(zone)}));
        EXPECT_TRUE(second.WaitForEnd());
        EXPECT_EQ(second.ExitCode(), 0);
        // One at a time, as a user adds them: the window manager has placed
        // each before the next looks for room below it.
        ++shown;
        ASSERT_TRUE(WaitFor([&] { return program.Windows("dovrin").size() == shown; }));
        QTest::qWait(300);
    }

    // Before the change: 07:59 in Berlin, 15:59 in Tokyo, 01:59 in New York.
    ASSERT_TRUE(WaitFor([&] { return Places(program).size() == 3 && !Places(program).contains(QString()); }, 10000));
    ASSERT_LT(ProgramNow(), change - 1000) << "the clocks showed too late to see the change";
    EXPECT_TRUE(SameArea(X.Shape(WindowOf(program, QStringLiteral("New York"))),
        FaceShape(Font, QStringLiteral("New York 01:59"), X.Geometry(WindowOf(program, QStringLiteral("New York"))).size())));
    EXPECT_TRUE(SameArea(X.Shape(WindowOf(program, QStringLiteral("Tokyo"))),
        FaceShape(Font, QStringLiteral("Tokyo 15:59"), X.Geometry(WindowOf(program, QStringLiteral("Tokyo"))).size())));

    // After it, New York skips an hour and the others move on a minute.
    const auto shows = [&](const QString& name, const QString& text) {
        const xcb_window_t window = WindowOf(program, name);
        return window != XCB_WINDOW_NONE && SameArea(X.Shape(window), FaceShape(Font, text, X.Geometry(window).size()));
    };
    QTest::qWait(static_cast<int>(std::max<qint64>(0, change - ProgramNow())));
    EXPECT_TRUE(WaitFor([&] { return shows(QStringLiteral("New York"), QStringLiteral("New York 03:00")); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return shows(QStringLiteral("Tokyo"), QStringLiteral("Tokyo 16:00")); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return shows(QStringLiteral("main"), QStringLiteral("08:00")); }, 10000));

    // None covers another: each new one below the last.
    std::map<QString, QPoint> places = Places(program);
    ASSERT_EQ(places.size(), 3U);
    ASSERT_FALSE(places.contains(QString()));
    EXPECT_EQ(places.at(QStringLiteral("Tokyo")).x(), places.at(QStringLiteral("main")).x());
    EXPECT_GT(places.at(QStringLiteral("Tokyo")).y(),
        places.at(QStringLiteral("main")).y() + X.Geometry(program.Window()).height());
    EXPECT_GT(places.at(QStringLiteral("New York")).y(),
        places.at(QStringLiteral("Tokyo")).y() + X.Geometry(WindowOf(program, QStringLiteral("Tokyo"))).height());

    // Tokyo dragged by a glyph 150 right and 120 down.
    const xcb_window_t tokyo = WindowOf(program, QStringLiteral("Tokyo"));
    const QPoint glyph = X.Place(tokyo) + X.Shape(tokyo).begin()->center();
    Xdotool({"mousemove", QString::number(glyph.x()), QString::number(glyph.y()), "mousedown", "1"});
    QTest::qWait(100);
    for (int step = 1; step <= 10; ++step) {
        Xdotool({"mousemove", QString::number(glyph.x() + 15 * step), QString::number(glyph.y() + 12 * step)});
        QTest::qWait(30);
    }
    Xdotool({"mouseup", "1"});
    const QPoint dragged = places.at(QStringLiteral("Tokyo")) + QPoint(150, 120);
    EXPECT_TRUE(WaitFor([&] { return X.Place(tokyo) == dragged; }, 5000)) << X.Place(tokyo).x() << "," << X.Place(tokyo).y();
    places[QStringLiteral("Tokyo")] = dragged;
    EXPECT_EQ(program.Close(), 0);

    TProgram again(Config(), Startup());
    ASSERT_TRUE(WaitFor([&] { return again.Windows("dovrin").size() == 3; }));
    std::map<QString, QPoint> placesAgain;
    EXPECT_TRUE(WaitFor([&] { return (placesAgain = Places(again)) == places; }, 10000));
    for (const auto& [name, place] : places)
        EXPECT_EQ(placesAgain[name], place) << name.toStdString();
}

} // namespace
