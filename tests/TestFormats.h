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

// Fixes the clock at a real instant (milliseconds since 1970 UTC) and the
// local time zone (an IANA name such as "Europe/Berlin") for the lifetime of
// the object; the system's clock and zone come back after.
class TZoneClock {
public:
    TZoneClock(const char* zone, qint64 msecs);
    ~TZoneClock();
    TZoneClock(const TZoneClock&) = delete;
    TZoneClock& operator=(const TZoneClock&) = delete;

    void Set(qint64 msecs) { FNow = msecs; }
    void Advance(qint64 msecs) { FNow += msecs; }
    qint64 Get() const { return FNow; }
    void SetZone(const char* zone);

private:
    qint64 FNow;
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
