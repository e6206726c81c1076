/*
 * Keeps the alarms beside the records that could not be read, and hands due checks to FDueCheck
 * with the current list.
 */
#include "alarm/AlarmBook.h"

#include <utility>

void TAlarmBook::Add(TAlarm* alarm)
{
    FAlarms.Add(alarm);
}

void TAlarmBook::AddUnread(const TAlarmRecord& record)
{
    FUnreadAlarms.push_back(record);
}

void TAlarmBook::Assign(TSafeList& alarms, std::vector<TAlarmRecord> unread)
{
    FAlarms.Assign(&alarms);
    FUnreadAlarms = std::move(unread);
    // Told last, so listeners find both lists already replaced.
    emit Changed();
}

void TAlarmBook::Remove(TAlarm* alarm)
{
    FAlarms.Remove(alarm);
    emit Changed();
}

void TAlarmBook::AlarmChanged()
{
    emit Changed();
}

std::vector<TDueAlarm> TAlarmBook::DueAlarms(qint64 nowMSecs, const QTimeZone& zone)
{
    return FDueCheck.DueAlarms(FAlarms, nowMSecs, zone);
}
