#include "TestSettings.h"

#include "platform/Screens.h"

#include <gtest/gtest.h>

void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace {

// A laptop's screen and, right of it, a larger one whose top 40 pixels
// are a panel's.
const QList<QRect> Laptop{QRect(0, 0, 1024, 768)};
const QList<QRect> Docked{QRect(0, 0, 1024, 768), QRect(1024, 40, 1920, 1040)};

} // namespace

TEST(OnScreen, KeepsAWindowThatIsMostlyOnAScreen)
{
    const struct {
        QList<QRect> areas;
        QRect window;
    } cases[] = {
        {Laptop, {100, 100, 121, 31}},
        // Exactly half outside, right and below.
        {Laptop, {964, 300, 120, 30}},
        {Laptop, {300, 753, 120, 30}},
        // Half on each of two screens.
        {Docked, {964, 300, 120, 30}},
        // Larger than the screen, half of it on it.
        {Laptop, {-512, 0, 2048, 768}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnScreen(c.window, c.areas), c.window);
}

TEST(OnScreen, MovesAWindowThatIsMostlyOffTheShortestWayOntoTheNearestScreen)
{
    const struct {
        QList<QRect> areas;
        QRect window;
        QPoint expected;
    } cases[] = {
        // Stored on a larger screen, shown on a small one.
        {Laptop, {1700, 950, 121, 31}, {903, 737}},
        // More than half off, on each side.
        {Laptop, {965, 300, 120, 30}, {904, 300}},
        {Laptop, {-61, 300, 120, 30}, {0, 300}},
        {Laptop, {300, -16, 120, 30}, {300, 0}},
        {Laptop, {300, 754, 120, 30}, {300, 738}},
        // Beyond a corner.
        {Laptop, {-500, -500, 120, 30}, {0, 0}},
        // Larger than the screen: its top-left corner stays on it.
        {Laptop, {-1200, 500, 2048, 100}, {0, 500}},
        {Laptop, {3000, 3000, 2048, 1000}, {0, 0}},
        // Under the panel of the screen it is nearest to: below the panel.
        {Docked, {1500, 0, 120, 30}, {1500, 40}},
        // Off the right of the large screen, nearest to it, not the first one.
        {Docked, {3000, 500, 120, 30}, {2824, 500}},
        // Nearest to the small one, below it.
        {Docked, {100, 900, 120, 30}, {100, 738}},
    };
    for (const auto& c : cases) {
        const QRect placed = OnScreen(c.window, c.areas);
        EXPECT_EQ(placed.topLeft(), c.expected) << c.window.x() << ',' << c.window.y();
        EXPECT_EQ(placed.size(), c.window.size());
    }
}

TEST(OnScreen, LeavesAWindowAloneWithNoScreen)
{
    EXPECT_EQ(OnScreen(QRect(5000, 5000, 121, 31), {}), QRect(5000, 5000, 121, 31));
}
