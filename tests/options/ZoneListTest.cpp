// The list of zones a further clock is added for, as the keyboard works it.
#include "TestAccessibility.h"

#include "options/FZone.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

TEST(ZoneList, WhatIsTypedKeepsTheRowsThatHoldItAndEnterTakesTheFirst)
{
    TZoneDlg chooser;
    chooser.show();
    EXPECT_EQ(AccessibleName(chooser.Zones), "Time zones");
    chooser.Find->setFocus();
    // The id has an underscore where the typed text has a blank, and capitals where it has none,
    // so a plain comparison with the id would not find New York.
    QTest::keyClicks(chooser.Find, QStringLiteral("new y"));
    EXPECT_EQ(chooser.Zone(), "America/New_York");
    // Typed keys are added to what the field holds, which makes it "new yzzz"; no row holds that,
    // so the zone is empty.
    QTest::keyClicks(chooser.Find, QStringLiteral("zzz"));
    EXPECT_EQ(chooser.Zone(), "");
    // Without this the next keys would follow "new yzzz" and again find nothing.
    chooser.Find->clear();
    QTest::keyClicks(chooser.Find, QStringLiteral("asia/tokyo"));
    EXPECT_EQ(chooser.Zone(), "Asia/Tokyo");
    QTest::keyClick(chooser.Find, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.Zone(), "Asia/Tokyo");
}

TEST(ZoneList, RowsShowTheCityTheLocalisedNameAndTheId)
{
    const QList<TZoneRow> rows = ZoneRows(QLocale(QLocale::German, QLocale::Germany));
    // Looked up by id, since the text changes with the locale.
    const auto tokyo = std::find_if(rows.begin(), rows.end(), [](const TZoneRow& row) { return row.Id == "Asia/Tokyo"; });
    ASSERT_NE(tokyo, rows.end());
    EXPECT_TRUE(tokyo->Text.startsWith("Tokyo - ")) << tokyo->Text.toStdString();
    EXPECT_TRUE(tokyo->Text.endsWith(" (Asia/Tokyo)")) << tokyo->Text.toStdString();
}

TEST(ZoneList, EveryRowShowsWholeInEachLanguage)
{
    // Put back at the end for the tests that run later in this process.
    const QByteArray was = qgetenv("LC_ALL");
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "ja_JP.UTF-8"}) {
        qputenv("LC_ALL", locale);
        TZoneDlg chooser;
        chooser.show();
        const int widest = chooser.Zones->sizeHintForColumn(0);
        // The longest names are French and German ones of North Dakota's
        // zones, about 550 px.
        EXPECT_GT(widest, 400) << locale;
        // The widest row needs no sideways scrolling, yet the dialog must still fit the screen.
        EXPECT_GE(chooser.Zones->viewport()->width(), widest) << locale;
        EXPECT_LE(chooser.frameGeometry().width(), chooser.screen()->availableGeometry().width()) << locale;
    }
    qputenv("LC_ALL", was);
}
