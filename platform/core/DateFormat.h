#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QString>
#include <vector>

// Formats a moment by a mask ("c", "dddddd", "hh:nn AMPM", ...); the result is
// cut after 256 characters. Raises EConvertError when a mask cannot expand.
QString FormatDateTime(const QString& mask, TDateTime value, const TFormatSettings& settings = FormatSettings());

// The parts of a moment that a formatted text shows one by one. Hour12 is an
// hour shown on the twelve-hour clock; the era's name is no field.
enum class TDateTimeField { Year, Month, Day, DayName, Hour, Hour12, Minute, Second, AmPm };

// Where a field stands in a formatted text.
struct TDateTimeSpan {
    TDateTimeField Field;
    qsizetype Start;
    qsizetype Length;
    bool operator==(const TDateTimeSpan&) const = default;
};

// The same text, and in `spans` where each field it shows stands, in order.
QString FormatDateTime(const QString& mask, TDateTime value, const TFormatSettings& settings, std::vector<TDateTimeSpan>& spans);
