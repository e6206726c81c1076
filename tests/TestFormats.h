#pragma once

// Regional format settings and a clock that tests pass explicitly, so no test
// depends on the machine's locale, time zone or clock.
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// English (United States): "m/d/yyyy", "h:nn:ss AMPM".
TFormatSettings EnglishUSFormats();
// German: "dd.mm.yyyy", "hh:nn:ss".
TFormatSettings GermanFormats();
// 24-hour with "." separators and a two-digit year: "dd.mm.yy", "hh.nn.ss".
TFormatSettings DottedFormats();
// Letters between the fields: "yyyy"年"m"月"d"日"", "h"時"nn"分"ss"秒"".
TFormatSettings LetteredFormats();
// No separators: "yyyymmdd", "hhnnss".
TFormatSettings CompactFormats();

// Fixes Now() for the lifetime of the object; the system clock comes back after.
class TFixedClock {
public:
    explicit TFixedClock(TDateTime now);
    ~TFixedClock();
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;

    void Set(TDateTime now) { FNow = now; }
    void Advance(int msec);
    TDateTime Get() const { return FNow; }

private:
    TDateTime FNow;
};

// Makes FormatSettings() the given settings for the lifetime of the object.
class TFormatScope {
public:
    explicit TFormatScope(const TFormatSettings& settings);
    ~TFormatScope();
    TFormatScope(const TFormatScope&) = delete;
    TFormatScope& operator=(const TFormatScope&) = delete;

private:
    TFormatSettings FSaved;
};
