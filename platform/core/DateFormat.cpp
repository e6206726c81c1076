/*
 * Expands a date-time mask into text by walking it left to right and appending to one result
 * buffer. A token naming a locale format is expanded by running the same walk over that format,
 * one level deeper, into the same buffer, so span positions count from the start of the whole
 * text. The moment is split into date and time fields when a token first needs them. An hour has
 * to look ahead for an AM/PM token, because the marker usually stands after it.
 */
#include "platform/core/DateFormat.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// Counted in UTF-16 units, as QString counts its size.
constexpr qsizetype MaxLength = 256;
// The mask may name a locale format ("c", "ddddd", "t", ...); a locale format
// naming one more is still read, anything deeper raises (a format that names
// itself would never end).
constexpr int MaxLevel = 2;

char16_t Upper(char16_t c)
{
    // Other characters, accented letters included, pass unchanged, so the mask walk copies them as
    // literals.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Whether text at position i begins with token (upper-case ASCII), in any case.
bool StartsWithToken(QStringView text, qsizetype i, const char16_t* token)
{
    for (; *token; ++token, ++i)
        if (i >= text.size() || Upper(text[i].unicode()) != *token)
            return false;
    return true;
}

// Must accept the same markers that AppendA expands; otherwise an hour could be written on the
// twelve-hour clock with no marker after it.
bool StartsAmPmToken(QStringView text, qsizetype i)
{
    return StartsWithToken(text, i, u"AM/PM") || StartsWithToken(text, i, u"A/P") || StartsWithToken(text, i, u"AMPM");
}

// Whether the first "a" after position i, outside quotes and before any
// further "h", begins an AM/PM token.
bool AmPmFollows(QStringView mask, qsizetype i)
{
    char16_t quote = 0;
    for (; i < mask.size(); ++i) {
        const char16_t c = mask[i].unicode();
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'a' || c == u'A') {
            // The first "a" decides, whatever comes later: in "h aaa am/pm" it begins a day name,
            // so the hour stays on the 24-hour clock.
            return StartsAmPmToken(mask, i);
        } else if (c == u'h' || c == u'H') {
            // The later hour does its own look-ahead. At 15:00, "hh:nn hh:nn am/pm" gives "15:00
            // 03:00 pm".
            return false;
        }
    }
    return false;
}

// Serves one call: the mask and settings are held by reference and must outlive it, and Run
// appends to a result that is not cleared first.
class TFormatter {
public:
    TFormatter(const QString& mask, TDateTime value, const TFormatSettings& settings, std::vector<TDateTimeSpan>* spans)
        : FMask(mask), FValue(value), FSettings(settings), FSpans(spans)
    {
        FResult.reserve(64);
    }

    QString Run()
    {
        Append(FMask, 0);
        return FResult;
    }

private:
    const QString& FMask;
    TDateTime FValue;
    const TFormatSettings& FSettings;
    std::vector<TDateTimeSpan>* FSpans;
    QString FResult;
    // Until these are set, the numbers below are just zeros; a case must call NeedDate or NeedTime
    // before reading them.
    bool FHaveDate = false;
    bool FHaveTime = false;
    int FYear = 0, FMonth = 0, FDay = 0, FDayOfWeek = 0; // Sunday = 0
    int FHour = 0, FMinute = 0, FSecond = 0;

    bool Full() const { return FResult.size() >= MaxLength; }

    // Notes what the text written since `start` stands for.
    void Span(TDateTimeField field, qsizetype start)
    {
        // An empty name, or a field met when the result is full, leaves no span; a field cut at
        // the limit gets the length that was really written.
        if (FSpans && FResult.size() > start)
            FSpans->push_back({field, start, FResult.size() - start});
    }

    void Text(QStringView text)
    {
        // With 250 units written, a text of 10 gives its first 6.
        FResult.append(text.first(std::min(text.size(), MaxLength - FResult.size())));
        // Never leave half of a surrogate pair at the cut.
        if (Full() && FResult.back().isHighSurrogate())
            FResult.chop(1);
    }

    void Char(QChar c)
    {
        if (!Full())
            FResult.append(c);
    }

    // Writes at least `digits` digits and does not shorten longer numbers: 7 with two digits gives
    // "07", 2024 with one gives "2024".
    void Number(int value, int digits)
    {
        char16_t buffer[12];
        int length = 0;
        // Negating as unsigned also works for the smallest int, whose positive value does not fit
        // an int.
        unsigned n = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        do {
            buffer[length++] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n);
        while (length < digits)
            buffer[length++] = u'0';
        if (value < 0)
            buffer[length++] = u'-';
        for (int i = length - 1; i >= 0; --i)
            Char(QChar(buffer[i]));
    }

    void NeedDate()
    {
        if (FHaveDate)
            return;
        DecodeDate(FValue, FYear, FMonth, FDay);
        // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0, the first index
        // of the day names.
        FDayOfWeek = QDate(FYear, FMonth, FDay).dayOfWeek() % 7;
        FHaveDate = true;
    }

    void NeedTime()
    {
        if (FHaveTime)
            return;
        int msec = 0;
        // Decoding rounds to the millisecond and carries as DecodeDate does, so 23:59:59.9996
        // shows as 00:00:00 along with the next day's date.
        DecodeTime(FValue, FHour, FMinute, FSecond, msec);
        FHaveTime = true;
    }

    void Nested(const QString& format, int level)
    {
        // The outermost mask is at level 0, so two nested expansions pass and the third raises,
        // quoting the caller's mask rather than the locale format.
        if (level >= MaxLevel)
            throw EConvertError(QCoreApplication::translate("DateFormat", "'%1' is not a valid date-time format").arg(FMask));
        Append(format, level + 1);
    }

    void Append(QStringView mask, int level)
    {
        // Kept per level: an AM/PM marker inside a nested format does not change hours in the mask
        // around it.
        bool twelveHour = false;
        char16_t lastLetter = 0;
        qsizetype i = 0;
        while (i < mask.size() && !Full()) {
            const char16_t starter = mask[i].unicode();
            char16_t token = Upper(starter);
            if (token == u'"' || token == u'\'') {
                const qsizetype start = ++i;
                // The other kind of quote may stand inside; a quote left open takes the rest of
                // the mask.
                while (i < mask.size() && mask[i].unicode() != starter)
                    ++i;
                Text(mask.sliced(start, i - start));
                if (i < mask.size())
                    ++i;
                continue;
            }
            if (token == u'A') {
                i = AppendA(mask, i, twelveHour);
                lastLetter = u'A';
                continue;
            }
            if (token < u'A' || token > u'Z') {
                if (starter == u'/')
                    Char(FSettings.DateSeparator);
                else if (starter == u':')
                    Char(FSettings.TimeSeparator);
                else if (QChar::isHighSurrogate(starter) && i + 1 < mask.size())
                    Text(mask.sliced(i++, 2));
                else
                    Char(QChar(starter));
                ++i;
                continue;
            }
            const qsizetype start = i;
            // Compares the exact case, so "dD" is two tokens and writes the day twice.
            while (i < mask.size() && mask[i].unicode() == starter)
                ++i;
            const qsizetype count = i - start;
            // "m" right after an hour means minutes, with literals between them ignored. In "hh:mm
            // mm" the second "mm" is the month, since the last letter is by then "n".
            if (token == u'M' && count <= 2 && lastLetter == u'H')
                token = u'N';
            lastLetter = token;
            switch (token) {
            case u'C':
                Nested(FSettings.ShortDateFormat, level);
                NeedTime();
                // Midnight shows the date alone, even with some milliseconds past it.
                if (FHour != 0 || FMinute != 0 || FSecond != 0) {
                    Char(QLatin1Char(' '));
                    Nested(FSettings.LongTimeFormat, level);
                }
                break;
            case u'D':
                if (count <= 2) {
                    NeedDate();
                    const qsizetype at = FResult.size();
                    Number(FDay, static_cast<int>(count));
                    Span(TDateTimeField::Day, at);
                } else if (count <= 4) {
                    NeedDate();
                    const qsizetype at = FResult.size();
                    Text(count == 3 ? FSettings.ShortDayNames[FDayOfWeek] : FSettings.LongDayNames[FDayOfWeek]);
                    Span(TDateTimeField::DayName, at);
                } else {
                    Nested(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat, level);
                }
                break;
            case u'M': {
                NeedDate();
                const qsizetype at = FResult.size();
                if (count <= 2)
                    Number(FMonth, static_cast<int>(count));
                else
                    Text(count == 3 ? FSettings.ShortMonthNames[FMonth - 1] : FSettings.LongMonthNames[FMonth - 1]);
                Span(TDateTimeField::Month, at);
                break;
            }
            case u'Y': {
                NeedDate();
                const qsizetype at = FResult.size();
                // One or two letters give two digits, 2005 as "05"; more give at least four, 87 as
                // "0087".
                if (count <= 2)
                    Number(FYear % 100, 2);
                else
                    Number(FYear, 4);
                Span(TDateTimeField::Year, at);
                break;
            }
            case u'E': {
                NeedDate();
                const qsizetype at = FResult.size();
                // Unlike "yy", "ee" keeps the whole year: 2024 stays "2024".
                Number(FYear, count >= 2 ? 2 : 1);
                Span(TDateTimeField::Year, at);
                break;
            }
            case u'G':
                Text(FSettings.EraName);
                break;
            case u'H': {
                if (!twelveHour)
                    twelveHour = AmPmFollows(mask, i);
                NeedTime();
                int hour = FHour;
                // 0 becomes 12, 12 stays, 15 becomes 3.
                if (twelveHour)
                    hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
                const qsizetype at = FResult.size();
                Number(hour, count >= 2 ? 2 : 1);
                Span(twelveHour ? TDateTimeField::Hour12 : TDateTimeField::Hour, at);
                break;
            }
            case u'N': {
                NeedTime();
                const qsizetype at = FResult.size();
                Number(FMinute, count >= 2 ? 2 : 1);
                Span(TDateTimeField::Minute, at);
                break;
            }
            case u'S': {
                NeedTime();
                const qsizetype at = FResult.size();
                Number(FSecond, count >= 2 ? 2 : 1);
                Span(TDateTimeField::Second, at);
                break;
            }
            case u'T':
                Nested(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level);
                break;
            default:
                Text(mask.sliced(start, count));
                break;
            }
        }
    }

    // The tokens that begin with "a"; returns the position after the token.
    qsizetype AppendA(QStringView mask, qsizetype i, bool& twelveHour)
    {
        const qsizetype at = FResult.size();
        if (StartsWithToken(mask, i, u"AM/PM")) {
            NeedTime();
            // The marker is copied from the mask and so keeps its case: offset 0 is the "am" half,
            // offset 3 the "pm" half.
            Text(mask.sliced(FHour < 12 ? i : i + 3, 2));
            Span(TDateTimeField::AmPm, at);
            // Hours after the marker use the twelve-hour clock too.
            twelveHour = true;
            return i + 5;
        }
        if (StartsWithToken(mask, i, u"A/P")) {
            NeedTime();
            Text(mask.sliced(FHour < 12 ? i : i + 2, 1));
            Span(TDateTimeField::AmPm, at);
            twelveHour = true;
            return i + 3;
        }
        if (StartsWithToken(mask, i, u"AMPM")) {
            NeedTime();
            Text(FHour < 12 ? FSettings.TimeAMString : FSettings.TimePMString);
            Span(TDateTimeField::AmPm, at);
            twelveHour = true;
            return i + 4;
        }
        // Tested before "AAA", which would otherwise match its first three letters.
        if (StartsWithToken(mask, i, u"AAAA")) {
            NeedDate();
            Text(FSettings.LongDayNames[FDayOfWeek]);
            Span(TDateTimeField::DayName, at);
            return i + 4;
        }
        if (StartsWithToken(mask, i, u"AAA")) {
            NeedDate();
            Text(FSettings.ShortDayNames[FDayOfWeek]);
            Span(TDateTimeField::DayName, at);
            return i + 3;
        }
        Char(mask[i]);
        return i + 1;
    }
};

}

QString FormatDateTime(const QString& mask, TDateTime value, const TFormatSettings& settings)
{
    return TFormatter(mask, value, settings, nullptr).Run();
}

QString FormatDateTime(const QString& mask, TDateTime value, const TFormatSettings& settings, std::vector<TDateTimeSpan>& spans)
{
    // The formatter appends, so spans from an earlier call must go first; if formatting raises,
    // those noted so far remain.
    spans.clear();
    return TFormatter(mask, value, settings, &spans).Run();
}
