// Once the program has begun to end, ticks that still arrive do nothing.
// A program of its own: terminating cannot be undone.
#include "TestClock.h"
#include "TestFormats.h"
#include "clock/FMain.h"
#include "platform/desktop/Application.h"

#include <gtest/gtest.h>

TEST(TerminatingTest, ATickDrawsNothing)
{
    TFixedClock clock(EncodeTime(13, 5, 9, 0));
    TAlarmBook alarms;
    TDovrinForm form(alarms);
    ChangeOptions(form, [&](TClockOptions& o) { o.Font.Size = 40; });
    const QSize size = form.size();
    Application().Terminate();
    form.UpdateClock();
    EXPECT_EQ(form.size(), size);
    EXPECT_TRUE(form.mask().isEmpty());
    EXPECT_EQ(form.Color, clRed);
}
