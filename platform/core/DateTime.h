#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <functional>

// A moment as a day count: the whole part (truncated toward zero) counts days
// since 30 December 1899, the fraction is the time of day. Earlier dates keep
// the rule: -1.25 is 29 December 1899, 06:00.
using TDateTime = double;

constexpr qint64 SecsPerDay = 24 * 60 * 60;
constexpr qint64 MSecsPerDay = SecsPerDay * 1000;

// A moment as its day (the whole part) and the milliseconds into that day,
// rounded; MSec is MSecsPerDay where the time of day rounds up to a whole
// day. No range check: the caller knows the value is on the calendar.
struct TDayMSec {
    qint64 Day;
    qint64 MSec;
};

// Written without calls: the due check splits every alarm on every tick.
inline TDayMSec SplitDateTime(TDateTime value)
{
    const auto day = static_cast<qint64>(value);
    const double fraction = value < 0 ? static_cast<double>(day) - value : value - static_cast<double>(day);
    return {day, static_cast<qint64>(fraction * MSecsPerDay + 0.5)};
}

// A date (a whole day count) and a time of day (a fraction) as one moment.
// Before day zero the time of day counts away from zero, so the whole part
// stays the date.
inline TDateTime CombineDateTime(TDateTime date, TDateTime time)
{
    return std::signbit(date) ? date - time : date + time;
}

// The whole second (since 1970 UTC) an instant in milliseconds since 1970
// lies in, rounded down also before 1970.
inline qint64 WholeSeconds(qint64 msecs)
{
    return msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
}

// A day and the milliseconds into it as a moment.
inline TDateTime ComposeDateTime(qint64 day, qint64 msec)
{
    return CombineDateTime(static_cast<double>(day), static_cast<double>(msec) / MSecsPerDay);
}

// The whole second a moment lies in: its day and the second of that day. A
// time of day that rounds up to a whole day stays in the last second of its
// own date.
struct TWholeSecond {
    qint64 Day;
    qint64 OfDay;

    // Seconds counted from day zero, in calendar order for days from zero on.
    qint64 FromDayZero() const { return Day * SecsPerDay + OfDay; }
};

inline TWholeSecond SecondOf(TDateTime value)
{
    const TDayMSec split = SplitDateTime(value);
    return {split.Day, (split.MSec < MSecsPerDay ? split.MSec : MSecsPerDay - 1) / 1000};
}

// A count of seconds (or of `perDay` units a day) wrapped into one day:
// past midnight it starts again from 0, below 0 it counts back from the end.
constexpr qint64 WrapIntoDay(qint64 count, qint64 perDay = SecsPerDay)
{
    const qint64 rest = count % perDay;
    return rest < 0 ? rest + perDay : rest;
}

// A time of day moved on by `msec` milliseconds, wrapping at midnight; the
// result has whole part 0.
TDateTime AddToTimeOfDay(TDateTime time, qint64 msec);

// Raise EConvertError on a date or time outside the calendar.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

TDateTime DatePart(TDateTime value);
TDateTime TimePart(TDateTime value);

// The current local date and time, read only through the clock source, so
// tests can fix the moment.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// The current moment as a real instant: milliseconds since 1 January 1970,
// 00:00 UTC, read through the clock source.
qint64 NowMSecsSinceEpoch();

// The clock source gives the instant; the local time follows from the local
// time zone. An empty source restores the system's clock.
using TClockSource = std::function<qint64()>;
void SetClockSource(TClockSource source);
// Whether the instant comes from the system's clock, the one that other
// programs on this system (the window system, say) keep time by.
bool SystemClock();

// The time zone that local times are in: the one set, else the system's,
// looked up again every few seconds so a change of the system's zone is
// followed. An invalid zone restores the system's.
QTimeZone LocalZone();
void SetLocalZone(const QTimeZone& zone);
// The system's zone has changed: the next look at it reads it again.
void LookUpSystemZoneAgain();

// The local date and time of an instant, in the local time zone or in `zone`.
TDateTime LocalDateTime(qint64 msecsSinceEpoch);
TDateTime LocalDateTime(qint64 msecsSinceEpoch, const QTimeZone& zone);
// The first instant at which the clock of `zone` shows a local date and time;
// a time that the clock skips (when summer time begins) maps to the instant
// of the skip, where the clock shows the first time after it.
qint64 LocalToMSecsSinceEpoch(TDateTime local, const QTimeZone& zone);

TDateTime DateTimeFromQt(const QDateTime& value);
QDateTime DateTimeToQt(TDateTime value);
