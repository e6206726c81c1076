#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Persistent.h"

#include <QString>
#include <limits>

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

// An alarm's open notice, as far as the alarm knows it: an alarm freed while
// its notice is open breaks the link on both sides, so the notice never
// touches it again.
class TAlarmNotice {
public:
    virtual void Unlink() = 0;

protected:
    ~TAlarmNotice() = default;
};

// When an alarm rings: at its time of day on every day, or once, at its date
// and time.
enum class TAlarmKind { Everyday, OneDay };

// The texts that show when an alarm rings, in the user's language and
// formats: Day in the alarm list's date column and the notice's date box
// ("Everyday", or the date), Due what a screen reader hears of a notice that
// rings on time ("Due 07:30:00 every day").
struct TScheduleTexts {
    QString Day;
    QString Due;
};

// The date column's text for an alarm of a kind whose date reads `date`.
QString DayText(TAlarmKind kind, const QString& date);

// One alarm: a time of day (whole part 0, every day) or a date and a time
// (one day only), with its message.
class TAlarm : public TPersistent {
    MIRELLE_CLASS_NAME(TAlarm)

public:
    TAlarm() = default;
    ~TAlarm() override;

    TAlarmKind Kind() const;
    TScheduleTexts ScheduleTexts() const;

    TDateTime AlarmTime = 0;
    QString Text;
    TAlarmNotice* Dialog = nullptr; // the open notice, not owned
    TNextDue Next;                  // kept by the due check
};
