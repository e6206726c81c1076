/*
 * Words the line a late alarm notice shows, and cuts an open notice loose when its alarm is
 * destroyed.
 */
#include "clock/Alarm.h"

#include "alarms/FAlarm.h"
#include "platform/core/Conversions.h"

#include <QCoreApplication>
#include <QStringList>

TAlarm::~TAlarm()
{
    // A notice that outlives its alarm must not touch it.
    if (Dialog)
        Dialog->Unlink();
}

QString LateText(qint64 dueSecond, qint64 nowMSecs, const QTimeZone& zone)
{
    // Rounded down before 1970 too, where plain division rounds towards zero: -1 ms belongs to
    // second -1, not 0.
    const qint64 nowSecond = nowMSecs >= 0 ? nowMSecs / 1000 : (nowMSecs - 999) / 1000;
    const qint64 late = nowSecond - dueSecond;
    if (late <= 60)
        return {};
    // Whole minutes from here on, and a part that is zero is left out: 90,000 s late is 1,500
    // minutes, told as "1 day 1 h".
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
