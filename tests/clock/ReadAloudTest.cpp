// The clock as a screen reader reads it, on Qt's offscreen platform with a
// fixed clock: its face as its name, and Enter for the options. (How often
// a change is told needs a reader listening: tests/e2e/AccessibilityTest.)
#include "TestAccessibility.h"
#include "TestClock.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "clock/FMain.h"
#include "options/FOptions.h"

#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ReadAloudTest : public testing::Test {
protected:
    TAlarmBook Alarms;
    ReadAloudTest()
    {
        DovrinForm = new TDovrinForm(Alarms);
        ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
            o.Font = TFont{QStringLiteral("Liberation Sans"), 18, 0, clBlack};
            o.DtFormat = u'T';
        });
    }
    ~ReadAloudTest() override
    {
        delete OptionsDlg;
        OptionsDlg = nullptr;
        delete DovrinForm;
        DovrinForm = nullptr;
    }

    TFormatScope Formats{EnglishUSFormats()};
    TFixedClock Clock{EncodeDate(2027, 1, 1) + EncodeTime(10, 0, 50, 0)};
    TQuietAboutMasks Quiet;
};

// A status bar with a value, not a label: Orca speaks the new value of the
// object it rests on, and no label's change.
TEST_F(ReadAloudTest, TheClockReadsAsAStatusBarNamedByTheFaceItShowsNow)
{
    EXPECT_EQ(AccessibleRole(DovrinForm), "StatusBar");
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(DovrinForm);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->valueInterface(), nullptr);
    EXPECT_EQ(AccessibleName(DovrinForm), "10:00:50 AM");
    // Between ticks too: the window system may show the coming faces by
    // itself.
    Clock.Advance(2000);
    EXPECT_EQ(AccessibleName(DovrinForm), "10:00:52 AM");
    ChangeOptions(*DovrinForm, [&](TClockOptions& o) {
        o.DtFormat = u'C';
        o.DtFormatMask = QStringLiteral("hh:nn");
    });
    EXPECT_EQ(AccessibleName(DovrinForm), "10:00");
}

TEST_F(ReadAloudTest, EnterOnTheClockOpensTheOptions)
{
    OptionsDlg = new TOptionsDlg(DovrinForm->Alarms(), DovrinForm);
    DovrinForm->show();
    EXPECT_EQ(DovrinForm->focusPolicy(), Qt::StrongFocus);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        bool shown = false;
        QTimer::singleShot(0, OptionsDlg, [&] {
            shown = OptionsDlg->isVisible();
            OptionsDlg->reject();
        });
        QTest::keyClick(DovrinForm, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_TRUE(shown) << key;
    }
    // Other keys, and Enter with a modifier, open nothing.
    bool shown = false;
    QTimer::singleShot(0, OptionsDlg, [&] { shown = OptionsDlg->isVisible(); });
    QTest::keyClick(DovrinForm, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(DovrinForm, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(OptionsDlg->isVisible());
}

} // namespace
