#pragma once

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <QString>

// Text conversions in the regional formats; failures raise EConvertError
// quoting the text.
QString DateToStr(TDateTime value, const TFormatSettings& s = FormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings& s = FormatSettings());
TDateTime StrToDate(const QString& text, const TFormatSettings& s = FormatSettings());
TDateTime StrToTime(const QString& text, const TFormatSettings& s = FormatSettings());

int StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int& value);
