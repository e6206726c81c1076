#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <array>

// Regional formats; the four date and time formats are in the mask language
// of FormatDateTime.
struct TFormatSettings {
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QChar DateSeparator;
    QChar TimeSeparator;
    QString TimeAMString;
    QString TimePMString;
    std::array<QString, 7> ShortDayNames; // Sunday first
    std::array<QString, 7> LongDayNames;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    // Where the user's week starts: Monday in most of Europe, Sunday in the
    // United States.
    Qt::DayOfWeek FirstDayOfWeek = Qt::Monday;
    QString EraName;
    // A two-digit year lands within this many years of the current year;
    // 0 puts it in the current century.
    int TwoDigitYearCenturyWindow = 50;

    static TFormatSettings FromLocale(const QLocale& locale);
};

// The user's regional settings, built from the system locale on first use.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);
