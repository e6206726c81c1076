/*
 * Keeps one set of regional formats for the whole program. It is filled from the system locale at
 * the first read, unless SetFormatSettings has stored one before; then the locale is not asked.
 */
#include "platform/FormatSettings.h"

#include <optional>

namespace {

std::optional<TFormatSettings>& Current()
{
    static std::optional<TFormatSettings> settings;
    return settings;
}

}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale)
{
    TFormatSettings s;
    s.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.LongDateFormat = locale.dateFormat(QLocale::LongFormat);
    s.ShortTimeFormat = locale.timeFormat(QLocale::ShortFormat);
    s.LongTimeFormat = locale.timeFormat(QLocale::LongFormat);
    s.DateSeparator = QLatin1Char('/');
    s.TimeSeparator = QLatin1Char(':');
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    for (int i = 0; i < 7; ++i) {
        // Index 0 is Sunday, Qt's day 7; 1 to 6 are Monday to Saturday in both.
        const int qtDay = i == 0 ? 7 : i; // Qt counts from Monday
        s.ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    for (int i = 0; i < 12; ++i) {
        s.ShortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
        s.LongMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
    }
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

// The reference is to the shared object, so a later SetFormatSettings changes what its holders
// see.
const TFormatSettings& FormatSettings()
{
    std::optional<TFormatSettings>& settings = Current();
    if (!settings)
        settings = TFormatSettings::FromLocale(QLocale::system());
    return *settings;
}

void SetFormatSettings(const TFormatSettings& settings)
{
    Current() = settings;
}
