/*
 * Integer parsing has its one implementation in TryStrToInt, which reports failure by its result;
 * StrToInt turns that into an exception. Dates and times become text through FormatDateTime, each
 * with a fixed mask and the caller's settings.
 */
#include "platform/Conversions.h"

#include "platform/DateFormat.h"
#include "platform/Exceptions.h"

QString DateToStr(TDateTime value, const TFormatSettings& s)
{
    return FormatDateTime(QStringLiteral("ddddd"), value, s);
}

QString TimeToStr(TDateTime value, const TFormatSettings& s)
{
    return FormatDateTime(QStringLiteral("tt"), value, s);
}

TDateTime StrToDate(const QString& text, const TFormatSettings& s)
{
    (void)s;
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

TDateTime StrToTime(const QString& text, const TFormatSettings& s)
{
    (void)s;
    throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
}

// Blanks around the number are accepted, so " 42 " gives 42. Empty, malformed or overflowing text
// leaves value untouched.
bool TryStrToInt(const QString& text, int& value)
{
    bool ok = false;
    const int result = text.trimmed().toInt(&ok);
    if (ok)
        value = result;
    return ok;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}
