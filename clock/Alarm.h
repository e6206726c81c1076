#pragma once

#include "platform/DateTime.h"
#include "platform/Persistent.h"

#include <QString>
#include <limits>

class TAlarmDlg;

// When a due check has an alarm next fall due: worked out by that check
// (By, 0 for none) from the alarm's time as it was then, on a local date, as
// a whole second since 1 January 1970 UTC (NoMoment once a one-day alarm has
// had its moment).
struct TNextDue {
    static constexpr qint64 NoMoment = std::numeric_limits<qint64>::max();
    quint64 By = 0;
    TDateTime For = 0;
    qint64 Day = 0;
    qint64 At = NoMoment;
};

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
    TNextDue Next;               // kept by the due check
};

// The line of a notice that rings late: when the alarm was due, in the
// user's formats (with the date when that was another day), and how long ago;
// empty when it rings within a minute of its moment. Seconds and
// milliseconds since 1970 UTC, shown in `zone`.
QString LateText(qint64 dueSecond, qint64 nowMSecs, const QTimeZone& zone);

// What a notice asks of the clock that holds the alarm list: a one-day alarm
// that is done leaves the list (which frees it); an alarm moved on is saved
// with the list; a notice that closes brings the clock back on top. None
// does anything without a clock window.
void RemoveFromClock(TAlarm* alarm);
void ClockAlarmsChanged();
void RaiseClock();
