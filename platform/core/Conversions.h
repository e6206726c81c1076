#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QString>

// Text conversions in the regional formats; failures raise EConvertError
// quoting the text. A date or time is read as numbers between separators;
// a text that does not read so is read field by field as the short date or
// long (else short) time format writes it, so what is written reads back.
QString DateToStr(TDateTime value, const TFormatSettings& s = FormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings& s = FormatSettings());
TDateTime StrToDate(const QString& text, const TFormatSettings& s = FormatSettings());
TDateTime StrToTime(const QString& text, const TFormatSettings& s = FormatSettings());

int StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int& value);
