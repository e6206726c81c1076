// Random masks, locale formats and texts through the formatter and the readers.
// Input: eight bytes of a date-time value, then fields separated by 0x01:
// the mask, the text to read, the short date format, the long time format.
#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/Exceptions.h"

#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

TFormatSettings BaseSettings()
{
    TFormatSettings s = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    s.EraName = QStringLiteral("A.D.");
    return s;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

template <class Step>
void Try(Step step)
{
    try {
        step();
    } catch (const EConvertError&) {
        // rejected input is fine; any other failure is a fault
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TFormatSettings base = BaseSettings();
    static const bool clockSet = [] {
        SetClockSource([] { return LocalToMSecsSinceEpoch(46188.5, LocalZone()); });
        return true;
    }();
    (void)clockSet;

    double value = 46086.5;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    const QStringList fields = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                                   .split(QChar(1));
    const auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };

    TFormatSettings s = base;
    if (fields.size() > 2)
        s.ShortDateFormat = field(2);
    if (fields.size() > 3)
        s.LongTimeFormat = field(3);
    if (fields.size() > 4 && !field(4).isEmpty()) {
        s.DateSeparator = field(4)[0];
        s.TimeSeparator = field(4).back();
    }

    Try([&] { Check(FormatDateTime(field(0), value, s).size() <= 256); });
    Try([&] { Check(FormatDateTime(field(0), std::fmod(std::fabs(value), 3e6), s).size() <= 256); });
    Try([&] { DateToStr(value, s); });
    Try([&] { TimeToStr(value, s); });
    Try([&] {
        const TDateTime date = StrToDate(field(1), s);
        Check(date == DatePart(date));
    });
    Try([&] {
        const TDateTime time = StrToTime(field(1), s);
        Check(time >= 0 && time < 1);
    });
    int number = 0;
    TryStrToInt(field(1), number);
    return 0;
}
