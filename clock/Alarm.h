#pragma once

#include "platform/DateTime.h"
#include "platform/Persistent.h"

#include <QString>

class TAlarmDlg;

// One alarm: a time of day (whole part 0, every day) or a date and a time
// (one day only), with its message.
class TAlarm : public TPersistent {
    MIRELLE_CLASS_NAME(TAlarm)

public:
    TAlarm() = default;
    ~TAlarm() override;

    TDateTime AlarmTime = 0;
    QString Text;
    TAlarmDlg* Dialog = nullptr; // the open notice, not owned
};

// What a notice asks of the clock that holds the alarm list: a one-day alarm
// that is done leaves the list (which frees it); an alarm moved on is saved
// with the list; a notice that closes brings the clock back on top. None
// does anything without a clock window.
void RemoveFromClock(TAlarm* alarm);
void ClockAlarmsChanged();
void RaiseClock();
