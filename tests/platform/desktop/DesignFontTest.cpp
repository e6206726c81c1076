/*
 * Checks the font, unit and geometry helpers that carry a form designed in fixed pixels over to
 * the present screen. The layout test builds a small widget tree, scales it once and compares each
 * rectangle, which shows both the rounding and where the descent stops.
 */
#include "platform/desktop/DesignFont.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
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
    const struct {
        int points;
        // Points times dpi over 72, to the nearest pixel: 8 at 96 is 10.67 and gives 11, 8 at 120
        // is 13.33 and gives 13.
        int dpi;
        int pixels;
    } cases[] = {{8, 96, 11}, {8, 72, 8}, {8, 120, 13}, {8, 144, 16}, {10, 96, 13}, {0, 96, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PointsToPixels(c.points, c.dpi), c.pixels) << c.points << " at " << c.dpi;
}

TEST(DesignFont, TheLayoutScalesIntoGroupBoxesPanelsAndPagesButNotIntoOtherControls)
{
    QWidget form;
    auto* box = new QGroupBox(&form);
    box->setGeometry(4, 8, 100, 60);
    auto* inBox = new QPushButton(box);
    inBox->setGeometry(10, 20, 30, 21);
    auto* panel = new QFrame(&form);
    panel->setGeometry(0, 70, 50, 50);
    auto* inPanel = new QLabel(panel);
    inPanel->setGeometry(2, 3, 20, 13);
    // A label is a frame too, but what it holds is its own.
    auto* label = new QLabel(&form);
    label->setGeometry(110, 0, 80, 40);
    auto* inLabel = new QWidget(label);
    inLabel->setGeometry(1, 1, 5, 5);
    auto* pages = new QTabWidget(&form);
    pages->setGeometry(200, 0, 100, 80);
    auto* page = new QWidget;
    pages->addTab(page, QStringLiteral("Page"));
    auto* onPage = new QCheckBox(page);
    onPage->setGeometry(8, 10, 40, 17);
    ScaleLayout(form, 1.5);
    EXPECT_EQ(box->geometry(), QRect(6, 12, 150, 90));
    // Halves round up: the height 21 becomes 31.5 and so 32.
    EXPECT_EQ(inBox->geometry(), QRect(15, 30, 45, 32));
    EXPECT_EQ(panel->geometry(), QRect(0, 105, 75, 75));
    EXPECT_EQ(inPanel->geometry(), QRect(3, 5, 30, 20));
    EXPECT_EQ(label->geometry(), QRect(165, 0, 120, 60));
    EXPECT_EQ(inLabel->geometry(), QRect(1, 1, 5, 5));
    EXPECT_EQ(pages->geometry(), QRect(300, 0, 150, 120));
    EXPECT_EQ(onPage->geometry(), QRect(12, 15, 60, 26));
    // The factor applies to the geometry as it stands, not to the designed one, so 1.0 must leave
    // the scaled box alone.
    ScaleLayout(form, 1.0);
    EXPECT_EQ(box->geometry(), QRect(6, 12, 150, 90));
}
