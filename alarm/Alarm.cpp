#include "alarm/Alarm.h"

#include "platform/core/Conversions.h"

#include <QCoreApplication>

TAlarm::~TAlarm()
{
    // A notice that outlives its alarm must not touch it.
    if (Dialog)
        Dialog->Unlink();
}

QString DayText(TAlarmKind kind, const QString& date)
{
    return kind == TAlarmKind::Everyday ? QCoreApplication::translate("Alarm", "Everyday") : date;
}

TAlarmKind TAlarm::Kind() const
{
    return DatePart(AlarmTime) == 0 ? TAlarmKind::Everyday : TAlarmKind::OneDay;
}

TScheduleTexts TAlarm::ScheduleTexts() const
{
    const QString time = TimeToStr(AlarmTime);
    if (Kind() == TAlarmKind::Everyday)
        return {DayText(TAlarmKind::Everyday, {}),
            QCoreApplication::translate("Alarm", "Due %1 every day").arg(time)};
    const QString date = DateToStr(AlarmTime);
    return {DayText(TAlarmKind::OneDay, date), QCoreApplication::translate("Alarm", "Due %1 on %2").arg(time, date)};
}
