#include "platform/core/FormatSettings.h"

#include <optional>

namespace {

std::optional<TFormatSettings>& Current()
{
    static std::optional<TFormatSettings> settings;
    return settings;
}

// The first separator of a Qt pattern: the first character outside quotes
// that is neither a letter, a blank nor an invisible direction mark.
QChar FirstSeparator(const QString& pattern, QChar fallback)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace() && c.category() != QChar::Other_Format)
            return c;
    }
    return fallback;
}

// Builds a mask from a Qt date or time pattern. Qt's letters map to the
// mask's; every literal that the mask would read as a specifier is quoted.
class TPatternTranslator {
public:
    TPatternTranslator(QChar dateSeparator, QChar timeSeparator)
        : FDateSeparator(dateSeparator), FTimeSeparator(timeSeparator)
    {
    }

    QString Translate(const QString& pattern)
    {
        FMask.clear();
        FLiteral.clear();
        qsizetype i = 0;
        while (i < pattern.size()) {
            const QChar c = pattern[i];
            if (c == u'\'') {
                i = QuotedText(pattern, i + 1);
                continue;
            }
            qsizetype count = 1;
            while (i + count < pattern.size() && pattern[i + count] == c)
                ++count;
            if ((c == u'a' || c == u'A') && count == 1 && i + 1 < pattern.size() && pattern[i + 1].toLower() == u'p')
                count = 2; // "AP" and "ap" are one marker
            if (c == u't') {
                i = DropTimeZone(pattern, i, count);
                continue;
            }
            if (Field(c, count)) {
                i += count;
            } else {
                Literal(c);
                ++i;
            }
        }
        Flush();
        return FMask.trimmed();
    }

private:
    QChar FDateSeparator;
    QChar FTimeSeparator;
    QString FMask;
    QString FLiteral; // literal text waiting to be written in quotes

    void Flush()
    {
        if (FLiteral.isEmpty())
            return;
        FMask += u'"' + FLiteral + u'"';
        FLiteral.clear();
    }

    void Specifier(const QString& specifier)
    {
        Flush();
        FMask += specifier;
    }

    void Literal(QChar c)
    {
        if (c == u'"') {
            Flush();
            FMask += QStringLiteral("'\"'");
        } else if (c.isLetter() || (c == u'/' && c != FDateSeparator) || (c == u':' && c != FTimeSeparator) || c == u'\'') {
            FLiteral += c;
        } else {
            Flush();
            FMask += c;
        }
    }

    // Text in single quotes, '' standing for one quote; returns the position after it.
    qsizetype QuotedText(const QString& pattern, qsizetype i)
    {
        if (i < pattern.size() && pattern[i] == u'\'') {
            Literal(QLatin1Char('\''));
            return i + 1;
        }
        while (i < pattern.size()) {
            if (pattern[i] == u'\'') {
                if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                    Literal(QLatin1Char('\''));
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            Literal(pattern[i++]);
        }
        return i;
    }

    // The time-zone name has no mask letter ("t" is the short time format
    // there): drop it with the blanks before it, or with the brackets around it.
    qsizetype DropTimeZone(const QString& pattern, qsizetype i, qsizetype count)
    {
        Flush();
        const qsizetype after = i + count;
        if (FMask.endsWith(u'(') && after < pattern.size() && pattern[after] == u')') {
            FMask.chop(1);
            return after + 1;
        }
        while (FMask.endsWith(u' '))
            FMask.chop(1);
        return after;
    }

    // One run of a Qt pattern letter; false when the character is a literal.
    bool Field(QChar c, qsizetype count)
    {
        const auto repeat = [](char letter, qsizetype n) { return QString(n, QLatin1Char(letter)); };
        switch (c.unicode()) {
        case u'd':
            Specifier(repeat('d', std::min<qsizetype>(count, 4)));
            return true;
        case u'M':
            Specifier(repeat('m', std::min<qsizetype>(count, 4)));
            return true;
        case u'y':
            Specifier(count >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"));
            return true;
        case u'h':
        case u'H':
            Specifier(repeat('h', std::min<qsizetype>(count, 2)));
            return true;
        case u'm':
            Specifier(repeat('n', std::min<qsizetype>(count, 2)));
            return true;
        case u's':
            Specifier(repeat('s', std::min<qsizetype>(count, 2)));
            return true;
        case u'z':
            return true; // the mask has no milliseconds
        case u'a':
        case u'A':
            Specifier(QStringLiteral("AMPM"));
            return true;
        default:
            return false;
        }
    }
};

}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale)
{
    TFormatSettings s;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    s.DateSeparator = FirstSeparator(shortDate, QLatin1Char('/'));
    s.TimeSeparator = FirstSeparator(shortTime, QLatin1Char(':'));
    TPatternTranslator translator(s.DateSeparator, s.TimeSeparator);
    s.ShortDateFormat = translator.Translate(shortDate);
    s.LongDateFormat = translator.Translate(locale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = translator.Translate(shortTime);
    s.LongTimeFormat = translator.Translate(locale.timeFormat(QLocale::LongFormat));
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts from Monday
        s.ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    s.FirstDayOfWeek = locale.firstDayOfWeek();
    for (int i = 0; i < 12; ++i) {
        s.ShortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
        s.LongMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
    }
    return s;
}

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
