// Uses a unit of each of the platform's two libraries: a date in a fixed
// format, and a colour.
#include "platform/core/DateFormat.h"
#include "platform/desktop/Graphics.h"

#include <cstdio>

int main()
{
    TFormatSettings formats = FormatSettings();
    formats.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    formats.DateSeparator = QLatin1Char('-');
    const QString date = FormatDateTime(QStringLiteral("ddddd"), EncodeDate(2024, 2, 29), formats);
    const bool ok = date == QLatin1String("2024-02-29") && ColorToQColor(clRed) == QColor(255, 0, 0);
    std::printf("%s\n", qPrintable(date));
    return ok ? 0 : 1;
}
