#pragma once

#include "alarm/Alarm.h"
#include "platform/core/DateTime.h"
#include "support/Class_SafeList.h"

#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

// The same moment without its milliseconds.
TDateTime StripMSec(TDateTime value);

// An alarm that falls due, and the latest of its moments that has come: the
// one its notice tells.
struct TDueAlarm {
    TAlarm* Alarm;
    qint64 At; // whole seconds since 1970 UTC

    bool operator==(const TDueAlarm&) const = default;
};

// Finds the alarms that fall due at a tick. Each alarm has one next moment, a
// real instant: its time of day on a local date (an alarm of every day, or
// of chosen days of the week: a date on one of them) or its date and time (a
// one-day alarm). An alarm whose next moment has come falls due once,
// however many of its moments passed since the last look; then an alarm of
// no date has its time on a later day of its own as its next moment, after
// the current second, and a one-day alarm has none. So a clock set back, or the hour that
// comes twice when summer time ends, does not ring an alarm again.
//
// An alarm of chosen days that a Repeat moved onto a day not chosen has that
// moment (TAlarm::Once) as its next one, once; then its days again.
//
// An alarm the check has not seen before, or whose time or days changed,
// gets the first moment after the last second looked at; on the first look,
// or when the clock went back, the current second is the first that counts.
// A change of time zone keeps each alarm's local date and time.
class TDueCheck {
public:
    // The alarms of the list without an open notice that fall due, earliest
    // moment first and in list order within a second. Moments that pass while
    // an alarm's notice is open are gone.
    std::vector<TDueAlarm> DueAlarms(const TSafeList& alarms, qint64 nowMSecs, const QTimeZone& zone);

    // The last second looked at, in seconds since 1970 UTC; set where the
    // clock looked last in an earlier run, so what passed since falls due.
    std::optional<qint64> LastLook() const { return FLastSecond; }
    void SetLastLook(qint64 second) { FLastSecond = second; }

    // The earliest second (since 1970 UTC) at which an alarm of the list can
    // fall due: its next moment, or for one not planned yet (new, or its
    // time or days changed) the second after the last one looked at.
    // NoMoment when none can.
    qint64 NextMoment(const TSafeList& alarms) const;

private:
    // Tells this check's plans in the alarms from another's.
    quint64 FSerial = NextSerial();
    std::optional<qint64> FLastSecond;
    QTimeZone FZone;

    static quint64 NextSerial();
    void Plan(TAlarm& alarm, qint64 after, const QTimeZone& zone) const;
};

// The line of a notice that rings late: when the alarm was due, in the
// user's formats (with the date when that was another day), and how long ago;
// empty when it rings within a minute of its moment. Seconds and
// milliseconds since 1970 UTC, shown in `zone`.
QString LateText(qint64 dueSecond, qint64 nowMSecs, const QTimeZone& zone);

// Whether a notice told at `nowMSecs` for a moment at `dueSecond` (seconds
// since 1970 UTC) rings late: more than a minute after that moment.
bool RingsLate(qint64 dueSecond, qint64 nowMSecs);

// An alarm's time moved on by `minutes`: an everyday alarm that passes
// midnight wraps to the time of day and stays an everyday alarm; a one-day
// alarm simply moves on.
TDateTime MovedOn(TDateTime alarmTime, int minutes);

// "Repeat" at `nowMSecs` on the notice of an alarm that rang for
// `dueSecond`: its time moved `minutes` on from that moment when the notice
// rang on time, from now when it rang late or when the moment so moved has
// passed while the notice stayed open. So a Repeat never leaves an alarm
// waiting for a moment already gone, one the due check would never ring; by
// 0 minutes it rings again at the next second. An alarm of chosen days whose
// moved moment falls on a day not chosen rings once at that moment (Once),
// then on its days at the moved time. Local times in `zone`.
void RepeatAlarm(TAlarm& alarm, int minutes, qint64 dueSecond, bool late, qint64 nowMSecs, const QTimeZone& zone);

// Whether a stored moment for once (TAlarm::Once, whole seconds since 1970
// UTC) is the alarm's own: the alarm rings on chosen days, the moment is
// still to come after `lastLook`, and in `zone` it is at the alarm's time of
// day. An older version that renumbers the records leaves such a value
// beside another alarm.
bool OnceBelongs(const TAlarm& alarm, qint64 once, std::optional<qint64> lastLook, const QTimeZone& zone);
