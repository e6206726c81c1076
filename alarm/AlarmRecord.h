#pragma once

#include "alarm/Alarm.h"
#include "platform/core/FormatSettings.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One alarm as the settings hold it: its date in the short date format
// (empty for an alarm of every day), its time of day in the long time
// format, and its message.
struct TAlarmRecord {
    QString Date;
    QString Time;
    QString Text;

    TAlarmKind Kind() const { return Date.isEmpty() ? TAlarmKind::Everyday : TAlarmKind::OneDay; }

    bool operator==(const TAlarmRecord&) const = default;
};

TAlarmRecord AlarmToRecord(const TAlarm& alarm, const TFormatSettings& formats);

// The alarm a record holds, its date and time read with the first of the
// formats that reads both; none when none does.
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
