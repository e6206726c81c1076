#pragma once

#include "alarm/Alarm.h"
#include "platform/core/FormatSettings.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One alarm as the settings hold it: its date in the short date format
// (empty for an alarm of no date), its time of day in the long time format,
// its message, for an alarm of chosen days of the week those days
// (WeekdaysToText; empty for every day), and the moment a Repeat left for
// once (whole seconds since 1970 UTC; empty for none).
struct TAlarmRecord {
    QString Date;
    QString Time;
    QString Text;
    QString Days = {};
    QString Once = {};

    TAlarmKind Kind() const;
    // The days it rings on: all seven where it names none or none that can
    // be read.
    TWeekdays Weekdays() const;

    bool operator==(const TAlarmRecord&) const = default;
};

// Days of the week as stored, in a form no region changes: their ISO
// numbers in ascending order, separated by commas ("1,2,3,4,5" is Monday to
// Friday); empty for all seven.
QString WeekdaysToText(TWeekdays days);
// The days such a text names, blanks around the numbers allowed and in any
// order; all seven for an empty text; none when it is not such a text or
// names no day.
std::optional<TWeekdays> WeekdaysFromText(const QString& text);

TAlarmRecord AlarmToRecord(const TAlarm& alarm, const TFormatSettings& formats);

// The alarm a record holds, its date and time read with the first of the
// formats that reads both; none when none does. Days that cannot be read,
// or that a one-day record names, leave the alarm without chosen days and
// are kept in its UnreadDays; a moment for once that is not a whole number
// in its UnreadOnce.
std::unique_ptr<TAlarm> RecordToAlarm(const TAlarmRecord& record, const std::vector<TFormatSettings>& formats);

// The formats alarm records are written with, as one text of their own:
// what reading their dates and times back depends on (the short date, long
// and short time formats, the separators, the AM and PM strings, the window
// of two-digit years, and the month and day names where the short date
// shows them). So records written under one region read the same under
// another.
QString RecordFormatsToText(const TFormatSettings& formats);
// The formats such a text names, the rest taken from `base`; none when the
// text names none (empty, or not written by RecordFormatsToText).
std::optional<TFormatSettings> RecordFormatsFromText(const QString& text, const TFormatSettings& base);
