#include "alarm/DueCheck.h"

#include "platform/core/Conversions.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

TDateTime StripMSec(TDateTime value)
{
    return CombineDateTime(DatePart(value), static_cast<double>(SecondOf(value).OfDay) / SecsPerDay);
}

namespace {

// Beyond this a day count is not on any calendar.
constexpr double MaxDays = 1e8;
constexpr qint64 MaxSeconds = static_cast<qint64>(MaxDays) * SecsPerDay;
// Every chosen day of the week comes again within a week and a day, also
// where a day begins an hour early or late.
constexpr qint64 DaysToLook = 9;

// The instant, in whole seconds, at which a local day reaches a second of
// the day.
qint64 MomentOf(qint64 day, qint64 secondOfDay, const QTimeZone& zone)
{
    return WholeSeconds(LocalToMSecsSinceEpoch(ComposeDateTime(day, secondOfDay * 1000), zone));
}

qint64 LocalDay(qint64 second, const QTimeZone& zone)
{
    return SplitDateTime(LocalDateTime(second * 1000, zone)).Day;
}

// The latest moment of a due alarm up to `now`: the one its notice tells.
qint64 LatestMoment(const TAlarm& alarm, qint64 now, const QTimeZone& zone)
{
    const TWholeSecond second = SecondOf(alarm.AlarmTime);
    if (second.Day != 0)
        return alarm.Next.At;
    // The moment of a chosen day, today's or one of the week before.
    const qint64 today = LocalDay(now, zone);
    for (qint64 day = today; day > today - DaysToLook; --day) {
        if (!alarm.Days.Has(IsoWeekday(day)))
            continue;
        if (const qint64 at = MomentOf(day, second.OfDay, zone); at <= now)
            return std::max(at, alarm.Next.At);
    }
    return alarm.Next.At;
}

} // namespace

quint64 TDueCheck::NextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

void TDueCheck::Plan(TAlarm& alarm, qint64 after, const QTimeZone& zone) const
{
    TNextDue& next = alarm.Next;
    const TWholeSecond second = SecondOf(alarm.AlarmTime);
    next.By = FSerial;
    next.For = alarm.AlarmTime;
    next.ForDays = alarm.Days;
    next.ForOnce = alarm.Once;
    if (second.Day != 0) {
        const qint64 at = MomentOf(second.Day, second.OfDay, zone);
        next.Day = second.Day;
        next.At = at > after ? at : TNextDue::NoMoment;
        return;
    }
    // The first chosen day whose moment is past `after`; with no day chosen
    // there is none.
    next.At = TNextDue::NoMoment;
    const qint64 first = LocalDay(after, zone);
    for (qint64 day = first; day < first + DaysToLook; ++day) {
        if (!alarm.Days.Has(IsoWeekday(day)))
            continue;
        if (const qint64 at = MomentOf(day, second.OfDay, zone); at > after) {
            next.Day = day;
            next.At = at;
            break;
        }
    }
    // A moment for once, on a day not chosen, comes first.
    if (alarm.Once && *alarm.Once > after && *alarm.Once < next.At) {
        next.Day = LocalDay(*alarm.Once, zone);
        next.At = *alarm.Once;
    }
}

std::vector<TDueAlarm> TDueCheck::DueAlarms(const TSafeList& alarms, qint64 nowMSecs, const QTimeZone& zone)
{
    const qint64 now = WholeSeconds(nowMSecs);
    // Moments after this one have not been looked at.
    const qint64 after = FLastSecond && *FLastSecond < now ? *FLastSecond : now - 1;
    FLastSecond = now;
    const bool zoneChanged = zone != FZone;
    const QTimeZone zoneBefore = FZone;
    FZone = zone;

    std::vector<TDueAlarm> due;
    const int count = alarms.Count();
    for (int i = 0; i < count; ++i) {
        auto* alarm = static_cast<TAlarm*>(alarms.Items(i));
        const TDateTime time = alarm->AlarmTime;
        if (!(time > -MaxDays && time < MaxDays))
            continue;
        // A moment for once keeps its local date and time too.
        if (zoneChanged && zoneBefore.isValid() && alarm->Once)
            alarm->Once = MomentOf(LocalDay(*alarm->Once, zoneBefore), SecondOf(time).OfDay, zone);
        TNextDue& next = alarm->Next;
        if (next.By != FSerial || next.For != time || next.ForDays != alarm->Days
            || next.ForOnce != alarm->Once)
            Plan(*alarm, after, zone);
        else if (zoneChanged && next.At != TNextDue::NoMoment)
            next.At = MomentOf(next.Day, SecondOf(time).OfDay, zone);
        // Come, or passed before the check looked: gone either way.
        if (alarm->Once && *alarm->Once <= now)
            alarm->Once.reset();
        if (next.At > now)
            continue;
        if (!alarm->Dialog)
            due.push_back({alarm, LatestMoment(*alarm, now, zone)});
        Plan(*alarm, now, zone);
    }
    std::stable_sort(due.begin(), due.end(), [](const TDueAlarm& a, const TDueAlarm& b) { return a.At < b.At; });
    return due;
}

qint64 TDueCheck::NextMoment(const TSafeList& alarms) const
{
    qint64 next = TNextDue::NoMoment;
    for (int i = 0; i < alarms.Count(); ++i) {
        const auto* alarm = static_cast<const TAlarm*>(alarms.Items(i));
        const TDateTime time = alarm->AlarmTime;
        if (!(time > -MaxDays && time < MaxDays))
            continue;
        const TNextDue& planned = alarm->Next;
        const bool known = planned.By == FSerial && planned.For == time && planned.ForDays == alarm->Days
            && planned.ForOnce == alarm->Once;
        next = std::min(next, known ? planned.At : FLastSecond.value_or(0) + 1);
    }
    return next;
}

bool RingsLate(qint64 dueSecond, qint64 nowMSecs)
{
    return WholeSeconds(nowMSecs) - dueSecond > 60;
}

TDateTime MovedOn(TDateTime alarmTime, int minutes)
{
    if (DatePart(alarmTime) != 0)
        return alarmTime + static_cast<double>(minutes) * 60000 / MSecsPerDay;
    return AddToTimeOfDay(alarmTime, qint64(minutes) * 60000);
}

namespace {

// Where a Repeat moves an alarm, and the local day that moment falls on.
struct TRepeated {
    TDateTime Time;
    qint64 Day;
};

TRepeated Repeated(TDateTime alarmTime, int minutes, qint64 dueSecond, bool late, qint64 nowMSecs, const QTimeZone& zone)
{
    const qint64 now = WholeSeconds(nowMSecs);
    const qint64 interval = qint64(minutes) * 60;
    if (!late && dueSecond + interval > now) {
        const TDateTime moved = MovedOn(alarmTime, minutes);
        if (DatePart(alarmTime) != 0)
            return {moved, SecondOf(moved).Day};
        // The day it rang on, or one after where the time passed midnight.
        const qint64 msec = SplitDateTime(alarmTime).MSec + interval * 1000;
        return {moved, LocalDay(dueSecond, zone) + msec / MSecsPerDay};
    }
    // From the current second; at least the next, which the due check has
    // still to look at.
    const TDateTime at = LocalDateTime((now + std::max<qint64>(interval, 1)) * 1000, zone);
    return {DatePart(alarmTime) != 0 ? at : TimePart(at), SecondOf(at).Day};
}

} // namespace

void RepeatAlarm(TAlarm& alarm, int minutes, qint64 dueSecond, bool late, qint64 nowMSecs, const QTimeZone& zone)
{
    const TRepeated repeated = Repeated(alarm.AlarmTime, minutes, dueSecond, late, nowMSecs, zone);
    alarm.AlarmTime = repeated.Time;
    alarm.Once.reset();
    alarm.UnreadOnce.clear();
    // Its days would ring the moved time first on a later chosen day: the
    // Repeat asked for is kept as a moment of its own.
    if (alarm.Kind() == TAlarmKind::Weekdays && !alarm.Days.Has(IsoWeekday(repeated.Day)))
        alarm.Once = MomentOf(repeated.Day, SecondOf(repeated.Time).OfDay, zone);
}

bool OnceBelongs(const TAlarm& alarm, qint64 once, std::optional<qint64> lastLook, const QTimeZone& zone)
{
    if (alarm.Kind() != TAlarmKind::Weekdays || !(once > -MaxSeconds && once < MaxSeconds))
        return false;
    if (lastLook && once <= *lastLook)
        return false;
    // The alarm's time of day on the moment's local date; on a date that
    // skips that time, the instant the schedule rings it.
    return MomentOf(LocalDay(once, zone), SecondOf(alarm.AlarmTime).OfDay, zone) == once;
}

QString LateText(qint64 dueSecond, qint64 nowMSecs, const QTimeZone& zone)
{
    if (!RingsLate(dueSecond, nowMSecs))
        return {};
    const qint64 late = WholeSeconds(nowMSecs) - dueSecond;
    const qint64 minutes = late / 60;
    QStringList parts;
    if (const qint64 days = minutes / (24 * 60))
        parts << (days == 1 ? QCoreApplication::translate("Alarm", "1 day") : QCoreApplication::translate("Alarm", "%1 days").arg(days));
    if (const qint64 hours = minutes / 60 % 24)
        parts << QCoreApplication::translate("Alarm", "%1 h").arg(hours);
    if (const qint64 rest = minutes % 60)
        parts << QCoreApplication::translate("Alarm", "%1 min").arg(rest);
    const TDateTime due = LocalDateTime(dueSecond * 1000, zone);
    QString at = TimeToStr(due);
    if (DatePart(due) != DatePart(LocalDateTime(nowMSecs, zone)))
        at = DateToStr(due) + QLatin1Char(' ') + at;
    return QCoreApplication::translate("Alarm", "Due at %1, %2 ago").arg(at, parts.join(QLatin1Char(' ')));
}
