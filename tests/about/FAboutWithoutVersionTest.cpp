// This program carries no version block of its own.
#include "about/FAbout.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

TEST(AboutBoxWithoutVersion, ShowsTheErrorAndStillOpensWithItsBlankVersion)
{
    // The recorder has to exist before the box, because the error is raised while the box is being
    // constructed.
    TErrorBoxRecorder errors;
    TAboutBox box;
    EXPECT_EQ(errors.Captions, QStringList({"Mirelle"}));
    EXPECT_EQ(errors.Messages,
        QStringList({QCoreApplication::applicationFilePath() + QStringLiteral(" has no version information.")}));
    // The label holds a single blank rather than an empty string, even though no version was
    // found.
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LVersion"))->text(), " ");
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
}
