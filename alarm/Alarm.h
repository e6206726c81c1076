#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Persistent.h"

#include <QString>
#include <array>
#include <limits>
#include <optional>

// The days of the week an alarm of no date rings on, by ISO number (1 is
// Monday, 7 Sunday): all seven unless fewer are chosen.
class TWeekdays {
public:
    constexpr TWeekdays() = default;
    static constexpr TWeekdays None() { return TWeekdays(0); }

    constexpr bool Has(int isoDay) const { return isoDay >= 1 && isoDay <= 7 && (FBits >> (isoDay - 1) & 1) != 0; }
    // The same days with `isoDay` (1 to 7) chosen or not.
    constexpr TWeekdays With(int isoDay, bool chosen) const
    {
        const auto bit = static_cast<quint8>(1u << (isoDay - 1));
        return TWeekdays(static_cast<quint8>(chosen ? FBits | bit : FBits & ~bit));
    }
    constexpr bool All() const { return FBits == AllBits; }
    constexpr bool Empty() const { return FBits == 0; }

    bool operator==(const TWeekdays&) const = default;

private:
    static constexpr quint8 AllBits = 0x7F;
    quint8 FBits = AllBits;

    explicit constexpr TWeekdays(quint8 bits)
        : FBits(bits)
    {
    }
};

// The ISO day of the week (1 Monday to 7 Sunday) of a local date, as a day
// count.
constexpr int IsoWeekday(qint64 day)
{
    // Day 0, 30 December 1899, was a Saturday.
    return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

// When a due check has an alarm next fall due: worked out by that check
// (By, 0 for none) from the alarm's time as it was then, on a local date, as
// a whole second since 1 January 1970 UTC (NoMoment once a one-day alarm has
// had its moment).
struct TNextDue {
    static constexpr qint64 NoMoment = std::numeric_limits<qint64>::max();
    quint64 By = 0;
    TDateTime For = 0;
    TWeekdays ForDays;
    std::optional<qint64> ForOnce;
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

// When an alarm rings: at its time of day on every day, on chosen days of
// the week, or once, at its date and time.
enum class TAlarmKind { Everyday, Weekdays, OneDay };

// The texts that show when an alarm rings, in the user's language and
// formats: Day in the alarm list's date column and the notice's date box
// ("Everyday", "Mon–Fri", or the date), Due what a screen reader hears of a
// notice that rings on time ("Due 07:30:00 every day").
struct TScheduleTexts {
    QString Day;
    QString Due;
};

// Chosen days in the order of the user's week, with their names given
// Sunday first: a run of three or more as its first and last ("Mon–Fri"),
// the others one by one ("Sat, Sun").
QString WeekdaysText(TWeekdays days, Qt::DayOfWeek firstDay, const std::array<QString, 7>& names);

// The date column's text for an alarm of a kind whose date reads `date`, on
// `days` where it rings on chosen days.
QString DayText(TAlarmKind kind, const QString& date, TWeekdays days = {});

// One alarm: a time of day (whole part 0, every day or on chosen days of the
// week) or a date and a time (one day only), with its message.
class TAlarm : public TPersistent {
    MIRELLE_CLASS_NAME(TAlarm)

public:
    TAlarm() = default;
    ~TAlarm() override;

    TAlarmKind Kind() const;
    TScheduleTexts ScheduleTexts() const;

    // The time and days the user sets: new ones take the place of a moment
    // a Repeat left for once, which was for the old ones.
    void Reschedule(TDateTime time, TWeekdays days);

    TDateTime AlarmTime = 0;
    // Where the alarm has no date: the days it rings on.
    TWeekdays Days;
    // Stored days that could not be read: the alarm rings every day, and
    // they are stored again as they were until its days are set.
    QString UnreadDays;
    // Where "Repeat" moved an alarm of chosen days onto a day not chosen:
    // that moment, in whole seconds since 1970 UTC, rung once before its
    // days again; gone once it has come.
    std::optional<qint64> Once;
    // Such a moment stored where it could not be read: stored again as it
    // was until the alarm's time or days change.
    QString UnreadOnce;
    QString Text;
    TAlarmNotice* Dialog = nullptr; // the open notice, not owned
    TNextDue Next;                  // kept by the due check
};
