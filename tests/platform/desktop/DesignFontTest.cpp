/*
 * Checks the substitute families and pixel size of a design font, and the conversion from points
 * to pixels.
 */
#include "platform/desktop/DesignFont.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(DesignFont, StandsInWithFacesOfTheSameWidths)
{
    const QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 11);
    EXPECT_EQ(font.families(), (QStringList{"MS Sans Serif", "Liberation Sans", "Arial"}));
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
}

TEST(DesignFont, PointsBecomePixelsRounded)
{
    // A point is 1/72 inch: 8 points at 96 dpi are 8 * 96 / 72 = 10.67, rounded to 11, and at 120
    // dpi 13.33 gives 13.
    const struct {
        int points;
        int dpi;
        int pixels;
    } cases[] = {{8, 96, 11}, {8, 72, 8}, {8, 120, 13}, {8, 144, 16}, {10, 96, 13}, {0, 96, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PointsToPixels(c.points, c.dpi), c.pixels) << c.points << " at " << c.dpi;
}
