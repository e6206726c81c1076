/*
 * Turns dates, times and whole numbers into text and back. Writing goes through FormatDateTime
 * with a fixed mask. Reading first tries TScanner, which expects numbers with the settings'
 * separators between them, and when that fails TFormatReader, which follows the layout of the
 * format itself. A reader that does not understand the text returns false, so the next can start
 * afresh on it; StrToDate and StrToTime raise EConvertError once all have refused. A missing year,
 * or one of one or two digits, is completed from the current date, so such results depend on the
 * clock.
 */
#include "platform/core/Conversions.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Reads text left to right the way the platform's date and time readers do:
// blanks between the parts are allowed, nothing may be left over.
class TScanner {
public:
    explicit TScanner(QStringView text) : FText(text) {}

    bool AtEnd()
    {
        SkipBlanks();
        return FPos == FText.size();
    }

    // Up to four digits; Digits tells how many were read.
    bool Number(int& value, int& digits)
    {
        SkipBlanks();
        value = 0;
        digits = 0;
        while (FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9') {
            // A fifth digit fails the whole read instead of starting a new number, so text without
            // separators such as "20250314" is refused here and left to TFormatReader.
            if (++digits > 4)
                return false;
            value = value * 10 + (FText[FPos].unicode() - u'0');
            ++FPos;
        }
        return digits > 0;
    }

    bool Number(int& value)
    {
        int digits = 0;
        return Number(value, digits);
    }

    bool Char(QChar c)
    {
        const qsizetype start = FPos;
        SkipBlanks();
        // When the separator is itself a blank, SkipBlanks has already consumed it, so what counts
        // is whether the position moved.
        if (c == QLatin1Char(' '))
            return FPos > start;
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    bool Word(const QString& word)
    {
        SkipBlanks();
        // An empty word must not match: settings without an AM text would otherwise make every
        // time a morning one.
        if (word.isEmpty() || !FText.sliced(FPos).startsWith(word, Qt::CaseInsensitive))
            return false;
        FPos += word.size();
        return true;
    }

private:
    // A view, not a copy: the text must outlive the scanner.
    QStringView FText;
    qsizetype FPos = 0;

    // Blanks, and the invisible direction marks of right-to-left formats.
    void SkipBlanks()
    {
        while (FPos < FText.size() && (FText[FPos] == u' ' || FText[FPos].category() == QChar::Other_Format))
            ++FPos;
    }
};

enum class TDateOrder { MDY, DMY, YMD };

// The order of day, month and year in the short date format: the first of
// them that appears outside quotes decides, as the platform does.
TDateOrder DateOrder(const QString& format)
{
    QChar quote;
    for (const QChar c : format) {
        // Inside quotes only the same quote character ends the literal, so a letter in quoted text
        // never decides the order.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'd' || c == u'D')
            return TDateOrder::DMY;
        else if (c == u'y' || c == u'Y')
            return TDateOrder::YMD;
        else if (c == u'm' || c == u'M')
            return TDateOrder::MDY;
    }
    return TDateOrder::MDY;
}

// A two-digit year lands within the window's years of this year; a window
// of 0 keeps it in this century.
int FullYear(int year, int currentYear, const TFormatSettings& s)
{
    // With a window of 50 in 2025 the base is 1975: 80 becomes 1980 and stays, while 30 becomes
    // 1930, lies before the base and moves to 2030. With a window of 0 the base is 2025 and 80
    // becomes 2080.
    const int window = s.TwoDigitYearCenturyWindow;
    const int base = currentYear - window;
    year += base / 100 * 100;
    if (window > 0 && year < base)
        year += 100;
    return year;
}

bool ScanDate(const QString& text, const TFormatSettings& s, TDateTime& result)
{
    TScanner scanner(text);
    std::array<int, 3> n{};
    std::array<int, 3> digits{};
    if (!scanner.Number(n[0], digits[0]) || !scanner.Char(s.DateSeparator) || !scanner.Number(n[1], digits[1]))
        return false;
    // A second separator commits the text to a third number: "3/14" goes on without a year, while
    // "3/14/" fails here.
    const bool withYear = scanner.Char(s.DateSeparator);
    if (withYear && !scanner.Number(n[2], digits[2]))
        return false;
    // Some formats end with the separator ("yy. m. d.").
    if (s.ShortDateFormat.trimmed().endsWith(s.DateSeparator))
        scanner.Char(s.DateSeparator);
    if (!scanner.AtEnd())
        return false;

    int currentYear = 0, currentMonth = 0, currentDay = 0;
    DecodeDate(Date(), currentYear, currentMonth, currentDay);
    // Without a year the two numbers are month and day in the format's order.
    const TDateOrder order = DateOrder(s.ShortDateFormat);
    // Only a leading year shifts month and day by one place. "2025-03-14" in YMD order takes them
    // from n[1] and n[2]; "03-14" has no year and takes them from n[0] and n[1].
    const int first = withYear && order == TDateOrder::YMD ? 1 : 0;
    int month = n[first], day = n[first + 1];
    if (order == TDateOrder::DMY)
        std::swap(month, day);
    // Four digits are assumed for the current year so that FullYear leaves it alone.
    int year = currentYear, yearDigits = 4;
    if (withYear) {
        const int at = order == TDateOrder::YMD ? 0 : 2;
        year = n[at];
        yearDigits = digits[at];
    }
    // The digits typed decide, not the value: "25" is completed to a year near the present, "0025"
    // stays the year 25.
    if (yearDigits <= 2)
        year = FullYear(year, currentYear, s);
    // The scanner accepts any numbers, so a month 13 or a 30 February is caught only here. It
    // becomes false, which gives the format's own reader its turn.
    try {
        result = EncodeDate(year, month, day);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

bool ScanTime(const QString& text, const TFormatSettings& s, TDateTime& result)
{
    TScanner scanner(text);
    auto scanHalf = [&](int& base) {
        if (scanner.Word(s.TimeAMString) || scanner.Word(QStringLiteral("AM")))
            base = 0;
        else if (scanner.Word(s.TimePMString) || scanner.Word(QStringLiteral("PM")))
            base = 12;
    };
    // -1 means that no half of the day was given and the hour counts from 0 to 23. The half may
    // stand before or after the time, but not both: it is looked for at the end only if none was
    // found at the start, and a second one then fails AtEnd.
    int base = -1;
    scanHalf(base);
    int hour = 0, minute = 0, second = 0;
    if (!scanner.Number(hour) || !scanner.Char(s.TimeSeparator) || !scanner.Number(minute))
        return false;
    if (scanner.Char(s.TimeSeparator) && !scanner.Number(second))
        return false;
    if (base < 0)
        scanHalf(base);
    if (!scanner.AtEnd())
        return false;
    // With a half of the day the hour must be 1 to 12. The remainder turns 12 into 0 first, so 12
    // AM gives 0, 12 PM gives 12 and 5 PM gives 17.
    if (base >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        hour = hour % 12 + base;
    }
    try {
        result = EncodeTime(hour, minute, second, 0);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

// The fields read from a text by the format that wrote it; -1 where the
// format has none.
struct TFieldValues {
    int Year = -1, YearDigits = 4, Month = -1, Day = -1;
    int Hour = -1, Minute = -1, Second = -1, HalfBase = -1;
    bool TwelveHour = false;
};

// Reads a text field by field where the format puts its fields, its literal
// text as it stands (a run of blanks matching any run of blanks). This reads
// what the platform's rule cannot: formats with letters in them ("14時05分33秒",
// "14 h 05 min 33 s", "14.03.25 г.") or with no separators ("20250314").
class TFormatReader {
public:
    TFormatReader(const QString& text, const TFormatSettings& s) : FText(text), FSettings(s) {}

    bool Read(const QString& mask, TFieldValues& values)
    {
        // Any moment shows the format's literal text; its names are fields.
        std::vector<TDateTimeSpan> spans;
        const QString sample = FormatDateTime(mask, EncodeDate(2025, 12, 24) + EncodeTime(23, 58, 57, 0), FSettings, spans);
        FPos = 0;
        qsizetype at = 0;
        // What lies between two spans of the sample is literal text. For a sample "24.12.2025"
        // with fields at 0, 3 and 6 the steps are an empty literal, the day, ".", the month, "."
        // and the year. The slices rely on spans that are in order and do not overlap.
        for (const TDateTimeSpan& span : spans) {
            if (!Literal(QStringView(sample).sliced(at, span.Start - at)) || !Field(span, sample, values))
                return false;
            at = span.Start + span.Length;
        }
        // The text must be used up as well, or leftovers after a complete match would be ignored.
        return Literal(QStringView(sample).sliced(at)) && FPos == FText.size();
    }

private:
    // References: the reader is meant for use within one expression and must not outlive its
    // arguments.
    const QString& FText;
    const TFormatSettings& FSettings;
    qsizetype FPos = 0;

    bool Blank(qsizetype i) const { return i < FText.size() && FText[i].isSpace(); }

    // Compares ignoring case. Blanks in the literal are optional in the text, so "14h05" also fits
    // a format written "14 h 05". Blanks around the literal are skipped even where the format has
    // none, but one inside an unbroken word fails.
    bool Literal(QStringView literal)
    {
        qsizetype i = 0;
        while (Blank(FPos))
            ++FPos;
        while (i < literal.size()) {
            if (literal[i].isSpace()) {
                ++i;
                continue;
            }
            if (FPos >= FText.size() || FText[FPos].toCaseFolded() != literal[i].toCaseFolded())
                return false;
            ++FPos;
            ++i;
            if (i < literal.size() && literal[i].isSpace())
                while (Blank(FPos))
                    ++FPos;
        }
        while (Blank(FPos))
            ++FPos;
        return true;
    }

    // Stops at maxDigits and leaves further digits for the next field; this is how "20250314"
    // splits into 2025, 03 and 14.
    bool Number(int maxDigits, int& value, int& digits)
    {
        value = 0;
        digits = 0;
        while (digits < maxDigits && FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9') {
            value = value * 10 + (FText[FPos++].unicode() - u'0');
            ++digits;
        }
        return digits > 0;
    }

    // The longest of the words that the text goes on with; its index, or -1.
    template <class Words>
    int Word(const Words& words)
    {
        int found = -1;
        qsizetype length = 0;
        for (int i = 0; i < static_cast<int>(std::size(words)); ++i) {
            const QString& word = words[i];
            // Being strictly longer than the best so far rules out empty words and lets the
            // earlier of two equal ones win. Without a match the position stays put, so callers
            // can try another list.
            if (word.size() > length && QStringView(FText).sliced(FPos).startsWith(word, Qt::CaseInsensitive)) {
                found = i;
                length = word.size();
            }
        }
        FPos += length;
        return found;
    }

    bool Field(const TDateTimeSpan& span, const QString& sample, TFieldValues& values)
    {
        int digits = 0;
        switch (span.Field) {
        case TDateTimeField::Year: {
            // A four-digit field also accepts fewer digits. The count is passed on, so "25" is
            // still completed to a full year by the caller.
            const bool read = Number(span.Length <= 2 ? 2 : 4, values.Year, digits);
            values.YearDigits = digits;
            return read;
        }
        case TDateTimeField::Month:
            // The sample shows whether the format writes the month as a number or a name. Long
            // names go first, because taking "Mar" from "March" would leave "ch" to break the next
            // literal.
            if (sample[span.Start].isDigit())
                return Number(2, values.Month, digits);
            if (const int month = Word(FSettings.LongMonthNames); month >= 0)
                values.Month = month + 1;
            else if (const int month = Word(FSettings.ShortMonthNames); month >= 0)
                values.Month = month + 1;
            return values.Month > 0;
        case TDateTimeField::Day:
            return Number(2, values.Day, digits);
        case TDateTimeField::DayName:
            // The name is read past but not compared with the date, so a wrong weekday does not
            // make the text invalid.
            return Word(FSettings.LongDayNames) >= 0 || Word(FSettings.ShortDayNames) >= 0;
        case TDateTimeField::Hour:
        case TDateTimeField::Hour12:
            values.TwelveHour = span.Field == TDateTimeField::Hour12;
            return Number(2, values.Hour, digits);
        case TDateTimeField::Minute:
            return Number(2, values.Minute, digits);
        case TDateTimeField::Second:
            return Number(2, values.Second, digits);
        case TDateTimeField::AmPm: {
            // Morning and afternoon texts must alternate: an even index gives 0, an odd one 12.
            // "PM" at index 3 wins over "P" at 5 by its length, and both give 12.
            const QString halves[] = {FSettings.TimeAMString, FSettings.TimePMString, QStringLiteral("AM"),
                QStringLiteral("PM"), QStringLiteral("A"), QStringLiteral("P")};
            const int half = Word(halves);
            values.HalfBase = half < 0 ? -1 : half % 2 * 12;
            return half >= 0;
        }
        }
        return false;
    }
};

bool ScanDateByFormat(const QString& text, const TFormatSettings& s, TDateTime& result)
{
    TFieldValues v;
    // Month and day are required; only the year may be absent from the format.
    if (!TFormatReader(text, s).Read(QStringLiteral("ddddd"), v) || v.Month < 0 || v.Day < 0)
        return false;
    int currentYear = 0, currentMonth = 0, currentDay = 0;
    DecodeDate(Date(), currentYear, currentMonth, currentDay);
    int year = v.Year < 0 ? currentYear : v.Year;
    if (v.Year >= 0 && v.YearDigits <= 2)
        year = FullYear(year, currentYear, s);
    try {
        result = EncodeDate(year, v.Month, v.Day);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

bool ScanTimeByFormat(const QString& text, const QString& mask, const TFormatSettings& s, TDateTime& result)
{
    TFieldValues v;
    if (!TFormatReader(text, s).Read(mask, v) || v.Hour < 0)
        return false;
    int hour = v.Hour;
    // A half of the day counts only beside a twelve-hour field; beside a 24-hour one it is read
    // and ignored.
    if (v.TwelveHour && v.HalfBase >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        hour = hour % 12 + v.HalfBase;
    }
    try {
        // Minutes or seconds the format does not have are still -1 and count as zero.
        result = EncodeTime(hour, std::max(v.Minute, 0), std::max(v.Second, 0), 0);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

}

QString DateToStr(TDateTime value, const TFormatSettings& s)
{
    // ScanDateByFormat reads by this same mask, which lets StrToDate take back what is written
    // here; change both together.
    return FormatDateTime(QStringLiteral("ddddd"), value, s);
}

QString TimeToStr(TDateTime value, const TFormatSettings& s)
{
    return FormatDateTime(QStringLiteral("tt"), value, s);
}

TDateTime StrToDate(const QString& text, const TFormatSettings& s)
{
    TDateTime result = 0;
    if (!ScanDate(text, s, result) && !ScanDateByFormat(text, s, result))
        throw EConvertError(QCoreApplication::translate("Conversions", "'%1' is not a valid date").arg(text));
    return result;
}

TDateTime StrToTime(const QString& text, const TFormatSettings& s)
{
    TDateTime result = 0;
    // Each attempt must account for the whole text, so a time without seconds can fail by the
    // first mask and still be read by the second.
    if (!ScanTime(text, s, result) && !ScanTimeByFormat(text, QStringLiteral("tt"), s, result)
        && !ScanTimeByFormat(text, QStringLiteral("t"), s, result))
        throw EConvertError(QCoreApplication::translate("Conversions", "'%1' is not a valid time").arg(text));
    return result;
}

bool TryStrToInt(const QString& text, int& value)
{
    // Leading blanks and a sign are allowed, as the platform allows them;
    // anything after the digits is not.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Empty text, blanks alone or a lone sign hold no number.
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // 2147483648 itself passes, since with a minus sign it is the smallest int; without one it
        // is refused below.
        if (magnitude > qint64(1) << 31)
            return false;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max())
        return false;
    // Written only on success: after a failure the caller's value is unchanged.
    value = static_cast<int>(result);
    return true;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QCoreApplication::translate("Conversions", "'%1' is not a valid integer value").arg(text));
    return value;
}
