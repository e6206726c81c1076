// Where the clock window appears and what it stores, as the X server sees it.
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "clock/FMain.h"
#include "e2e/XServer.h"
#include "e2e/XView.h"
#include "platform/desktop/FormStorage.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// A connection of its own, watching every top-level window come and go.
class TRootWatch : public TXView {
public:
    TRootWatch()
    {
        // Substructure events on the root cover only its direct children and only from now on, so
        // a watch has to exist before the window it is asked about.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(Connection(), Root(), XCB_CW_EVENT_MASK, &mask);
        // xcb only queues requests; without the flush the mask could reach the server after
        // another connection has created its window.
        xcb_flush(Connection());
    }

    // Where the window was when it was first mapped; null when it was not.
    std::optional<QPoint> PlaceWhenMapped(xcb_window_t window)
    {
        Sync();
        // Far off the screen, and returned only if the map event comes with no create or configure
        // event before it.
        QPoint place(-100000, -100000);
        while (xcb_generic_event_t* event = xcb_poll_for_event(Connection())) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            // The high bit marks events another client sent with SendEvent; the rest is the event
            // type.
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (e->window == window)
                    place = QPoint(e->x, e->y);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                if (e->window == window)
                    place = QPoint(e->x, e->y);
                break;
            }
            case XCB_MAP_NOTIFY:
                // The events up to this one are used up, so asking again about the same window
                // does not find its first mapping.
                if (reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window)
                    return place;
                break;
            }
        }
        return std::nullopt;
    }

private:
    // Every event the server sent so far has arrived.
    void Sync() const { std::free(xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr)); }
};

class Placement : public testing::Test {
protected:
    TAlarmBook Alarms;
    std::unique_ptr<TDovrinForm> Start()
    {
        auto form = std::make_unique<TDovrinForm>(Alarms);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    TQuietAboutMasks Quiet;
    TSettingsFolder Folder;
    TFormatScope Formats{EnglishUSFormats()};
    TFixedClock Clock{EncodeTime(12, 0, 0, 0)};
};

void Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

} // namespace

TEST_F(Placement, TheStoredPositionIsWhereTheWindowIsFirstMapped)
{
    EXPECT_EQ(TFormStorage::ScreenSuffix(), "(1280x1024)");
    EXPECT_EQ(TFormStorage::PixelsPerInch(), 96);
    // The two entries differ so that the result tells which was read: the one for this screen size
    // has to win over the plain one.
    WriteRaw(Folder.File(), "[Options]\nNormPos(1280x1024)=\"700,500,821,531\"\nNormPos=\"5,5,126,36\"\n");
    TRootWatch watch;
    auto form = Start();
    EXPECT_EQ(watch.PlaceWhenMapped(form->winId()), QPoint(700, 500));
    EXPECT_EQ(watch.Place(form->winId()), QPoint(700, 500));
}

TEST_F(Placement, ADraggedClockStoresItsNewPlaceAndStartsThereNextTime)
{
    WindowManager wm;
    TRootWatch watch;
    WriteRaw(Folder.File(), "[Options]\nNormPos=\"300,200,421,231\"\n");
    auto form = Start();
    ASSERT_EQ(watch.Place(form->winId()), QPoint(300, 200));

    // Press on a glyph and drag it 150 right and 120 down.
    const auto window = static_cast<xcb_window_t>(form->winId());
    const QRegion shape = watch.Shape(window);
    ASSERT_FALSE(shape.isEmpty());
    // Shape rectangles count from the window's corner, so its place on the screen is added. A
    // press between the glyphs would miss the shaped window.
    const QPoint glyph = watch.Place(window) + shape.begin()->center();
    Xdotool({"mousemove", QString::number(glyph.x()), QString::number(glyph.y()), "mousedown", "1"});
    QTest::qWait(100);
    // Ten steps of 15 and 12 pixels make 150 and 120, so 300,200 ends at 450,320. The form lives
    // in this process: qWait lets it handle each move, which a plain sleep would not.
    for (int step = 1; step <= 10; ++step) {
        Xdotool({"mousemove", QString::number(glyph.x() + 15 * step), QString::number(glyph.y() + 12 * step)});
        QTest::qWait(30);
    }
    Xdotool({"mouseup", "1"});
    QTRY_COMPARE_WITH_TIMEOUT(watch.Place(form->winId()), QPoint(450, 320), 5000);
    // The form learns of the move by an event from the server, so its own position is awaited too
    // before closing stores it.
    QTRY_COMPARE_WITH_TIMEOUT(form->pos(), QPoint(450, 320), 5000);

    ASSERT_TRUE(form->close());
    form.reset();
    // Read from the plain entry, the place is now stored under the name with the screen size. Only
    // left and top are compared.
    EXPECT_EQ(Folder.Disk()->value(QStringLiteral("NormPos(1280x1024)")).toString().section(QLatin1Char(','), 0, 1),
              "450,320");

    auto next = Start();
    EXPECT_EQ(watch.Place(next->winId()), QPoint(450, 320));
}
