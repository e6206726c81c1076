/*
 * Tells which kind of alarm a time and a set of days make, and words that schedule for lists and
 * screen readers. ScheduleTexts asks Kind first, then builds the short text through DayText and
 * the spoken one with whole day names; both day lists come from WeekdaysText, which joins
 * neighbouring days into runs.
 */
#include "alarm/Alarm.h"

#include "platform/core/Conversions.h"

#include <QCoreApplication>
#include <QStringList>

TAlarm::~TAlarm()
{
    // A notice that outlives its alarm must not touch it.
    if (Dialog)
        Dialog->Unlink();
}

QString WeekdaysText(TWeekdays days, Qt::DayOfWeek firstDay, const std::array<QString, 7>& names)
{
    // ISO Sunday, 7, wraps to index 0, where the names begin.
    const auto name = [&](int isoDay) { return names[isoDay % 7]; };
    QStringList parts;
    const auto addRun = [&](int from, int count) {
        if (count >= 3) {
            // The last day wraps past Sunday: from 6 with a count of 3 gives (6 - 1 + 3 - 1) % 7 +
            // 1 = 1, Saturday to Monday.
            parts << QCoreApplication::translate("Alarm", "%1–%2", "a run of days of the week, first to last")
                         .arg(name(from), name((from - 1 + count - 1) % 7 + 1));
            return;
        }
        for (int i = 0; i < count; ++i)
            parts << name((from - 1 + i) % 7 + 1);
    };
    int runStart = 0;
    int runLength = 0;
    for (int place = 0; place < 7; ++place) {
        // For a week that starts on Sunday (7), places 0, 1 and 2 give days 7, 1 and 2.
        const int isoDay = (firstDay - 1 + place) % 7 + 1;
        if (days.Has(isoDay)) {
            if (runLength++ == 0)
                runStart = isoDay;
            continue;
        }
        addRun(runStart, runLength);
        runLength = 0;
    }
    // A run that reaches the week's last place has no unchosen day after it to close it. A length
    // of 0 adds nothing.
    addRun(runStart, runLength);
    if (parts.isEmpty())
        return {};
    QString text = parts.front();
    for (qsizetype i = 1; i < parts.size(); ++i)
        text = QCoreApplication::translate("Alarm", "%1, %2", "days of the week one by one").arg(text, parts[i]);
    return text;
}

QString DayText(TAlarmKind kind, const QString& date, TWeekdays days)
{
    switch (kind) {
    case TAlarmKind::Everyday:
        return QCoreApplication::translate("Alarm", "Everyday");
    case TAlarmKind::Weekdays: {
        const TFormatSettings& formats = FormatSettings();
        return WeekdaysText(days, formats.FirstDayOfWeek, formats.ShortDayNames);
    }
    case TAlarmKind::OneDay:
        break;
    }
    return date;
}

void TAlarm::Reschedule(TDateTime time, TWeekdays days)
{
    // Compared before the new values are stored; setting the same time and days again keeps the
    // pending moment.
    if (time != AlarmTime || days != Days) {
        Once.reset();
        UnreadOnce.clear();
    }
    AlarmTime = time;
    Days = days;
}

TAlarmKind TAlarm::Kind() const
{
    // A date outranks the days, whatever Days holds.
    if (DatePart(AlarmTime) != 0)
        return TAlarmKind::OneDay;
    return Days.All() ? TAlarmKind::Everyday : TAlarmKind::Weekdays;
}

TScheduleTexts TAlarm::ScheduleTexts() const
{
    const QString time = TimeToStr(AlarmTime);
    switch (Kind()) {
    case TAlarmKind::Everyday:
        return {DayText(TAlarmKind::Everyday, {}),
            QCoreApplication::translate("Alarm", "Due %1 every day").arg(time)};
    case TAlarmKind::Weekdays: {
        // Heard, not seen: the days' whole names.
        const TFormatSettings& formats = FormatSettings();
        return {DayText(TAlarmKind::Weekdays, {}, Days),
            QCoreApplication::translate("Alarm", "Due %1 on %2", "days of the week")
                .arg(time, WeekdaysText(Days, formats.FirstDayOfWeek, formats.LongDayNames))};
    }
    case TAlarmKind::OneDay:
        break;
    }
    const QString date = DateToStr(AlarmTime);
    return {DayText(TAlarmKind::OneDay, date), QCoreApplication::translate("Alarm", "Due %1 on %2").arg(time, date)};
}
