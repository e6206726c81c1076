/*
 * Pins down a date scheme where the whole part of a double counts days from 30 December 1899 and
 * the fraction is the time of day, counted forward even for negative numbers. Tables and full
 * sweeps check encoding and decoding against each other, with QDate and QDateTime as an outside
 * reference. The clock tests put a TFixedClock in place of the system clock for one scope, then
 * check that the real clock is back afterwards.
 */
#include "TestFormats.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Written out here: the day length the tests check against.
constexpr double DayInMSecs = 86400000.0;

struct TDateCase {
    int Year, Month, Day;
    double Value;
};

}

// From 2 for 1 January 1900, adding 31 and 28 days gives 61 for 1 March. Each row is also decoded,
// so both directions must agree out to the first and last years, 1 and 9999.
TEST(EncodeDate, CountsDaysFromTheLastDaysOf1899)
{
    const TDateCase cases[] = {
        {1899, 12, 30, 0},
        {1899, 12, 31, 1},
        {1900, 1, 1, 2},
        {1899, 12, 29, -1},
        {1900, 3, 1, 61}, // 1900 is not a leap year
        {2000, 1, 1, 36526},
        {2024, 2, 29, 45351},
        {2026, 3, 5, 46086},
        {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const TDateCase& c : cases) {
        SCOPED_TRACE(QDate(c.Year, c.Month, c.Day).toString(Qt::ISODate).toStdString());
        EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Value);
        int year = 0, month = 0, day = 0;
        DecodeDate(c.Value, year, month, day);
        EXPECT_EQ(year, c.Year);
        EXPECT_EQ(month, c.Month);
        EXPECT_EQ(day, c.Day);
    }
}

TEST(EncodeDate, RejectsDatesOutsideTheCalendar)
{
    const TDateCase cases[] = {
        {2023, 2, 29, 0}, {2024, 4, 31, 0}, {2024, 13, 1, 0}, {2024, 0, 1, 0},
        {2024, 1, 0, 0}, {0, 1, 1, 0}, {10000, 1, 1, 0}, {-5, 1, 1, 0},
    };
    for (const TDateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
        // Without ADD_FAILURE a call that returned normally would pass unnoticed; catching by hand
        // also lets the message be compared.
        try {
            EncodeDate(c.Year, c.Month, c.Day);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "Invalid argument to date encode");
        }
    }
}

TEST(EncodeDate, EveryDayFrom1900To2100FollowsTheDayBefore)
{
    double previous = EncodeDate(1899, 12, 31);
    for (QDate date(1900, 1, 1); date.year() <= 2100; date = date.addDays(1)) {
        const double value = EncodeDate(date.year(), date.month(), date.day());
        ASSERT_EQ(value, previous + 1) << date.toString(Qt::ISODate).toStdString();
        int year = 0, month = 0, day = 0;
        // Adding 0.75 makes it 18:00, which catches a decoder that rounds to the nearest day
        // instead of taking the whole part.
        DecodeDate(value + 0.75, year, month, day);
        ASSERT_EQ(QDate(year, month, day), date);
        previous = value;
    }
}

TEST(EncodeTime, IsTheFractionOfTheDay)
{
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0.0);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), (DayInMSecs - 1) / DayInMSecs);
}

TEST(EncodeTime, RejectsPartsOutOfRange)
{
    const int cases[][4] = {
        {24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, -1, 0, 0},
        {0, 0, 60, 0}, {0, 0, -1, 0}, {0, 0, 0, 1000}, {0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ":" << c[1] << ":" << c[2] << "." << c[3]);
        try {
            EncodeTime(c[0], c[1], c[2], c[3]);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "Invalid argument to time encode");
        }
    }
}

// Near 46086 a double moves in steps of about 0.0006 ms, so a decoder that cut off instead of
// rounding could come back one millisecond short. Second 50829, for example, splits into 14, 7 and
// 9.
TEST(DecodeTime, EverySecondOfTheDayComesBack)
{
    for (int second = 0; second < 86400; ++second) {
        for (const int msec : {0, 999}) {
            const double value = EncodeTime(second / 3600, second / 60 % 60, second % 60, msec);
            int h = 0, m = 0, s = 0, ms = 0;
            DecodeTime(46086 + value, h, m, s, ms);
            ASSERT_EQ((h * 60 + m) * 60 + s, second);
            ASSERT_EQ(ms, msec);
        }
    }
}

TEST(DecodeTime, AFractionThatRoundsToAWholeDayIsMidnightOfTheNextDay)
{
    // A value 0.2 ms short of a full day rounds up to 86400000 ms, so the date must carry too:
    // 46086 becomes 46087, and day -1 becomes day 0. If only the time rolled over, the result
    // would be midnight a day early.
    const double almost = (DayInMSecs - 0.2) / DayInMSecs;
    for (const auto& [value, expected] : {std::pair{46086 + almost, QDate(2026, 3, 6)},
             std::pair{-1 - almost, QDate(1899, 12, 30)}}) {
        int year = 0, month = 0, day = 0, h = 0, m = 0, s = 0, ms = 0;
        DecodeDate(value, year, month, day);
        DecodeTime(value, h, m, s, ms);
        EXPECT_EQ(QDate(year, month, day), expected);
        EXPECT_EQ(h + m + s + ms, 0);
    }
}

TEST(DateTime, NegativeValuesCountTheTimeForward)
{
    // This is day -1 at 06:00, not six hours before day -1: the sign belongs to the day, and the
    // fraction is a positive time within it.
    const double value = -1.25;
    EXPECT_EQ(DatePart(value), -1.0);
    EXPECT_EQ(TimePart(value), 0.25);
    int year = 0, month = 0, day = 0, h = 0, m = 0, s = 0, ms = 0;
    DecodeDate(value, year, month, day);
    DecodeTime(value, h, m, s, ms);
    EXPECT_EQ(QDate(year, month, day), QDate(1899, 12, 29));
    EXPECT_EQ(h, 6);
    EXPECT_EQ(m, 0);
    // Less than a day before day zero is still 30 December.
    DecodeDate(-0.75, year, month, day);
    // The whole part of -0.75 is 0, so it means 18:00 on day zero, the same moment as 0.75.
    EXPECT_EQ(QDate(year, month, day), QDate(1899, 12, 30));
    EXPECT_EQ(DatePart(-0.75), 0.0);
    EXPECT_EQ(TimePart(-0.75), 0.75);
}

TEST(DateTime, ValuesBeyondTheCalendarDoNotDecode)
{
    // 9999-12-31 is 2958465, so the last value lies two days past it. NaN compares false with
    // everything, so a plain check for too small or too large would let it through.
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity(), 1e10, -1e10, 2958467.0}) {
        int a = 0, b = 0, c = 0, d = 0;
        EXPECT_THROW(DecodeDate(value, a, b, c), EConvertError) << value;
        EXPECT_THROW(DecodeTime(value, a, b, c, d), EConvertError) << value;
        EXPECT_THROW(DateTimeToQt(value), EConvertError) << value;
    }
}

TEST(DateTime, ConvertsToAndFromQtLocalTimes)
{
    // Afternoon times exist in every time zone on every day.
    const QDateTime afternoon(QDate(2026, 3, 5), QTime(14, 7, 9, 250));
    const double value = 46086 + EncodeTime(14, 7, 9, 250);
    EXPECT_EQ(DateTimeFromQt(afternoon), value);
    EXPECT_EQ(DateTimeToQt(value), afternoon);

    const QDateTime before(QDate(1899, 12, 29), QTime(18, 0));
    EXPECT_EQ(DateTimeFromQt(before), -1.75);
    EXPECT_EQ(DateTimeToQt(-1.75), before);
    EXPECT_EQ(DateTimeToQt(-1.75).timeSpec(), Qt::LocalTime);
}

TEST(Clock, NowDateAndTimeComeFromTheClockSource)
{
    const double moment = 46086 + EncodeTime(14, 7, 9, 0);
    TFixedClock clock(moment);
    EXPECT_EQ(Now(), moment);
    EXPECT_EQ(Date(), 46086.0);
    EXPECT_EQ(Time(), EncodeTime(14, 7, 9, 0));

    clock.Advance(1000);
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Now(), h, m, s, ms);
    EXPECT_EQ(s, 10);
    clock.Set(-1.25);
    EXPECT_EQ(Date(), -1.0);
    EXPECT_EQ(Time(), 0.25);
    // Plain addition would give -1.25 + 0.75 = -0.5, noon on 30 December. The clock has to move
    // through real time to reach 0.0, and one millisecond back then lands on day -1 again.
    clock.Advance(18 * 3600 * 1000); // to midnight: 30 December
    EXPECT_EQ(Now(), 0.0);
    clock.Advance(-1);
    EXPECT_EQ(Date(), -1.0);
    EXPECT_EQ(Time(), EncodeTime(23, 59, 59, 999));
}

TEST(Clock, AnEmptySourceIsTheSystemClockAgain)
{
    {
        // A moment centuries away, so a source left behind after the scope would fail the
        // comparison below.
        TFixedClock clock(-600000);
    }
    const double system = DateTimeFromQt(QDateTime::currentDateTime());
    EXPECT_NEAR(Now(), system, 60.0 / 86400);
}

// The system clock in local time, as Qt has it, in zones east and west, with
// and without summer time.
TEST(Clock, TheSystemClockIsInTheLocalTimeZone)
{
    const QByteArray zone = qgetenv("TZ");
    for (const char* tz : {"UTC0", "<+0530>-5:30", "<-0930>9:30", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
        qputenv("TZ", tz);
        // Makes the C library read TZ again; without it local time could still follow the previous
        // zone.
        tzset();
        const double system = DateTimeFromQt(QDateTime::currentDateTime());
        EXPECT_NEAR(Now(), system, 5.0 / 86400) << tz;
    }
    qputenv("TZ", zone);
    tzset();
}
