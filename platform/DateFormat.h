#pragma once

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <QString>

// Formats a moment by a mask ("c", "dddddd", "hh:nn AMPM", ...); the result is
// cut after 256 characters. Raises EConvertError when a mask cannot expand.
QString FormatDateTime(const QString& mask, TDateTime value, const TFormatSettings& settings = FormatSettings());
