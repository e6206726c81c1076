#include "platform/core/DateTime.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <cmath>
#include <ctime>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Day 0 is 30 December 1899.
const qint64 DayZero = QDate(1899, 12, 30).toJulianDay();
// The calendar covers the years 1 to 9999.
const qint64 FirstDay = QDate(1, 1, 1).toJulianDay() - DayZero;
const qint64 LastDay = QDate(9999, 12, 31).toJulianDay() - DayZero;

TClockSource& ClockSource()
{
    static TClockSource source;
    return source;
}

// Whole part and fraction, rounded to the millisecond; a fraction that rounds
// up to a whole day carries into the next calendar day.
TDayMSec Split(TDateTime value, bool forDate)
{
    if (!std::isfinite(value) || value < FirstDay - 1 || value > LastDay + 1)
        throw EConvertError(forDate ? QCoreApplication::translate("DateTime", "Invalid argument to date decode")
                                    : QCoreApplication::translate("DateTime", "Invalid argument to time decode"));
    TDayMSec split = SplitDateTime(value);
    if (split.MSec == MSecsPerDay) {
        ++split.Day;
        split.MSec = 0;
    }
    return split;
}

}

TDateTime EncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw EConvertError(QCoreApplication::translate("DateTime", "Invalid argument to date encode"));
    return static_cast<double>(QDate(year, month, day).toJulianDay() - DayZero);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError(QCoreApplication::translate("DateTime", "Invalid argument to time encode"));
    return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    const QDate date = QDate::fromJulianDay(Split(value, true).Day + DayZero);
    date.getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    const qint64 ms = Split(value, false).MSec;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime DatePart(TDateTime value)
{
    return std::trunc(value);
}

TDateTime TimePart(TDateTime value)
{
    return std::fabs(value - std::trunc(value));
}

TDateTime AddToTimeOfDay(TDateTime time, qint64 msec)
{
    return static_cast<double>(WrapIntoDay(SplitDateTime(time).MSec + msec, MSecsPerDay)) / MSecsPerDay;
}

namespace {

// 1 January 1970, where instants count from.
constexpr qint64 EpochDay = 25569;

std::optional<QTimeZone>& ZoneSet()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

// The user may change the time zone while the clock runs. Looking it up
// costs more than all the rest, so it is done every few seconds (the clock
// asks from one thread only).
std::optional<qint64>& SystemZoneLookedUp()
{
    static std::optional<qint64> lookedUp;
    return lookedUp;
}

const QTimeZone& SystemZone(qint64 msecs)
{
    constexpr qint64 ZoneLookupPeriod = 10 * 1000;
    std::optional<qint64>& lookedUp = SystemZoneLookedUp();
    static QTimeZone zone;
    if (!lookedUp || msecs < *lookedUp || msecs - *lookedUp >= ZoneLookupPeriod) {
#ifdef _WIN32
        _tzset();
#else
        tzset();
#endif
        zone = QTimeZone::systemTimeZone();
        lookedUp = msecs;
    }
    return zone;
}

// The local time of the system's zone by the C library, which is quicker
// than Qt's look-up.
TDateTime SystemLocal(qint64 msecs)
{
    const qint64 seconds = WholeSeconds(msecs);
    const auto time = static_cast<std::time_t>(seconds);
    SystemZone(msecs);
    std::tm local{};
#ifdef _WIN32
    const bool converted = localtime_s(&local, &time) == 0;
#else
    const bool converted = localtime_r(&time, &local) != nullptr;
#endif
    if (!converted)
        return LocalDateTime(msecs, QTimeZone::systemTimeZone());
    const qint64 day = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).toJulianDay() - DayZero;
    // A leap second counts as the last one of its minute.
    const qint64 second = (local.tm_hour * 60 + local.tm_min) * 60 + qMin(local.tm_sec, 59);
    return ComposeDateTime(day, second * 1000 + msecs - seconds * 1000);
}

// Seconds east of UTC that the clock of `zone` is at an instant.
qint64 OffsetAt(const QTimeZone& zone, qint64 msecs)
{
    return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
}

} // namespace

TDateTime Now()
{
    return LocalDateTime(NowMSecsSinceEpoch());
}

TDateTime Date()
{
    return DatePart(Now());
}

TDateTime Time()
{
    // Rebuilt from its parts, so it equals EncodeTime of the same time exactly.
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(Now(), hour, minute, second, msec);
    return EncodeTime(hour, minute, second, msec);
}

qint64 NowMSecsSinceEpoch()
{
    const TClockSource& source = ClockSource();
    return source ? source() : QDateTime::currentMSecsSinceEpoch();
}

void SetClockSource(TClockSource source)
{
    ClockSource() = std::move(source);
}

bool SystemClock()
{
    return !ClockSource();
}

void LookUpSystemZoneAgain()
{
    SystemZoneLookedUp().reset();
}

QTimeZone LocalZone()
{
    return ZoneSet() ? *ZoneSet() : SystemZone(QDateTime::currentMSecsSinceEpoch());
}

void SetLocalZone(const QTimeZone& zone)
{
    if (zone.isValid())
        ZoneSet() = zone;
    else
        ZoneSet().reset();
}

TDateTime LocalDateTime(qint64 msecsSinceEpoch)
{
    return ZoneSet() ? LocalDateTime(msecsSinceEpoch, *ZoneSet()) : SystemLocal(msecsSinceEpoch);
}

TDateTime LocalDateTime(qint64 msecsSinceEpoch, const QTimeZone& zone)
{
    const qint64 local = msecsSinceEpoch + OffsetAt(zone, msecsSinceEpoch) * 1000;
    const qint64 days = local >= 0 ? local / MSecsPerDay : (local + 1) / MSecsPerDay - 1;
    return ComposeDateTime(days + EpochDay, local - days * MSecsPerDay);
}

qint64 LocalToMSecsSinceEpoch(TDateTime local, const QTimeZone& zone)
{
    const TDayMSec split = SplitDateTime(local);
    const qint64 asUtc = (split.Day - EpochDay) * MSecsPerDay + split.MSec;
    // The offsets a day before and a day after: the local time is one of
    // them, or it is skipped by the change between the two.
    const qint64 before = asUtc - OffsetAt(zone, asUtc - MSecsPerDay) * 1000;
    const qint64 after = asUtc - OffsetAt(zone, asUtc + MSecsPerDay) * 1000;
    const bool beforeShows = asUtc - before == OffsetAt(zone, before) * 1000;
    const bool afterShows = asUtc - after == OffsetAt(zone, after) * 1000;
    if (beforeShows && afterShows)
        return std::min(before, after);
    if (beforeShows)
        return before;
    if (afterShows)
        return after;
    const QTimeZone::OffsetData skip = zone.nextTransition(QDateTime::fromMSecsSinceEpoch(std::min(before, after), Qt::UTC));
    return skip.atUtc.isValid() ? skip.atUtc.toMSecsSinceEpoch() : before;
}

TDateTime DateTimeFromQt(const QDateTime& value)
{
    return ComposeDateTime(value.date().toJulianDay() - DayZero, value.time().msecsSinceStartOfDay());
}

QDateTime DateTimeToQt(TDateTime value)
{
    const TDayMSec split = Split(value, true);
    return QDateTime(QDate::fromJulianDay(split.Day + DayZero), QTime::fromMSecsSinceStartOfDay(static_cast<int>(split.MSec)));
}
