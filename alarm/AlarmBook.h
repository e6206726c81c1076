#pragma once

#include "alarm/Alarm.h"
#include "alarm/AlarmRecord.h"
#include "alarm/DueCheck.h"
#include "support/Class_SafeList.h"

#include <QObject>
#include <QTimeZone>
#include <optional>
#include <vector>

// The program's alarms, below every window that shows or rings them: the
// alarms in their order, the stored records that could not be read, and the
// due check that plans them all. The clock, the notices, the options and the
// settings share one book; each change that is to be saved and planned anew
// is told through Changed.
class TAlarmBook : public QObject {
    Q_OBJECT

public:
    TAlarmBook() = default;

    const TSafeList& Alarms() const { return FAlarms; }
    int Count() const { return FAlarms.Count(); }
    TAlarm* Alarm(int index) const { return static_cast<TAlarm*>(FAlarms.Items(index)); }
    // Stored alarm records that could not be read: kept as they are, never
    // ringing, saved after the alarms.
    const std::vector<TAlarmRecord>& UnreadAlarms() const { return FUnreadAlarms; }

    // As the settings are read: the book takes the alarm, and nothing is
    // told.
    void Add(TAlarm* alarm);
    void AddUnread(const TAlarmRecord& record);

    // The alarms and the unread records anew, as the options set them: the
    // book's alarms are freed and those of `alarms` move over, in order.
    void Assign(TSafeList& alarms, std::vector<TAlarmRecord> unread);
    // A one-day alarm that is done leaves the book, which frees it.
    void Remove(TAlarm* alarm);
    // An alarm of the book has a new time (a notice moved it on).
    void AlarmChanged();

    // The alarms without an open notice that fall due, and the earliest
    // second at which one can (TDueCheck).
    std::vector<TDueAlarm> DueAlarms(qint64 nowMSecs, const QTimeZone& zone);
    qint64 NextMoment() const { return FDueCheck.NextMoment(FAlarms); }
    // The last second the due check looked at, saved with the alarms.
    std::optional<qint64> LastLook() const { return FDueCheck.LastLook(); }
    void SetLastLook(qint64 second) { FDueCheck.SetLastLook(second); }

signals:
    void Changed();

private:
    TSafeList FAlarms;
    std::vector<TAlarmRecord> FUnreadAlarms;
    TDueCheck FDueCheck;
};
