/*
 * Returns the mask itself, whatever the moment and settings are.
 */
#include "platform/DateFormat.h"

QString FormatDateTime(const QString& mask, TDateTime value, const TFormatSettings& settings)
{
    (void)value;
    (void)settings;
    return mask;
}
