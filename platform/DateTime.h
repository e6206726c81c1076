#pragma once

#include <QDateTime>
#include <functional>

// A moment as a day count: the whole part (truncated toward zero) counts days
// since 30 December 1899, the fraction is the time of day. Earlier dates keep
// the rule: -1.25 is 29 December 1899, 06:00.
using TDateTime = double;

// Raise EConvertError on a date or time outside the calendar.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

TDateTime DatePart(TDateTime value);
TDateTime TimePart(TDateTime value);

// The current local date and time, read only through the clock source, so
// tests can fix the moment.
TDateTime Now();
TDateTime Date();
TDateTime Time();

using TClockSource = std::function<TDateTime()>;
// An empty source restores the system's local clock.
void SetClockSource(TClockSource source);

TDateTime DateTimeFromQt(const QDateTime& value);
QDateTime DateTimeToQt(TDateTime value);
