/*
 * Builds complete regional settings in code and puts clocks, zones and formats in force for the
 * life of an object. The format functions return fresh values that a test may change freely; three
 * of them start from another and replace some fields. The scope classes work on settings shared by
 * the whole program: constructors install, destructors put back, so two clock objects must not
 * overlap.
 */
#include "TestFormats.h"

#include <stdexcept>

namespace {

// Day names start with Sunday at index 0, also in the German settings, where FirstDayOfWeek is
// Monday.
const std::array<QString, 7> EnglishShortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::array<QString, 7> EnglishLongDays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const std::array<QString, 12> EnglishShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<QString, 12> EnglishLongMonths{"January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December"};

}

TFormatSettings EnglishUSFormats()
{
    TFormatSettings s;
    s.ShortDateFormat = QStringLiteral("m/d/yyyy");
    s.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    s.ShortTimeFormat = QStringLiteral("h:nn AMPM");
    s.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    s.DateSeparator = QLatin1Char('/');
    s.TimeSeparator = QLatin1Char(':');
    s.TimeAMString = QStringLiteral("AM");
    s.TimePMString = QStringLiteral("PM");
    s.ShortDayNames = EnglishShortDays;
    s.LongDayNames = EnglishLongDays;
    s.ShortMonthNames = EnglishShortMonths;
    s.LongMonthNames = EnglishLongMonths;
    s.FirstDayOfWeek = Qt::Sunday;
    s.EraName = QStringLiteral("A.D.");
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

TFormatSettings GermanFormats()
{
    TFormatSettings s;
    s.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    s.LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    s.ShortTimeFormat = QStringLiteral("hh:nn");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    s.DateSeparator = QLatin1Char('.');
    s.TimeSeparator = QLatin1Char(':');
    s.TimeAMString = QString();
    s.TimePMString = QString();
    s.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    s.LongDayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    s.ShortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    s.LongMonthNames = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
        "November", "Dezember"};
    s.FirstDayOfWeek = Qt::Monday;
    s.EraName = QStringLiteral("n. Chr.");
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

TFormatSettings DottedFormats()
{
    // Names of days and months, the era and the first weekday stay English.
    TFormatSettings s = EnglishUSFormats();
    // '/' and ':' in a format stand for the separators set below, so this reads as "dd.mm.yy" and
    // the long time as "hh.nn.ss".
    s.ShortDateFormat = QStringLiteral("dd/mm/yy");
    s.LongDateFormat = QStringLiteral("d mmmm yyyy");
    s.ShortTimeFormat = QStringLiteral("hh:nn");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    s.DateSeparator = QLatin1Char('.');
    s.TimeSeparator = QLatin1Char('.');
    s.TimeAMString = QStringLiteral("am");
    s.TimePMString = QStringLiteral("pm");
    return s;
}

TFormatSettings LetteredFormats()
{
    TFormatSettings s = GermanFormats();
    // Quoted parts are literal text. The '/' set below does not occur in this format, so the two
    // disagree on what stands between the fields.
    s.ShortDateFormat = QString::fromUtf8("yyyy\"年\"m\"月\"d\"日\"");
    s.LongTimeFormat = QString::fromUtf8("h\"時\"nn\"分\"ss\"秒\"");
    s.DateSeparator = QLatin1Char('/');
    return s;
}

TFormatSettings CompactFormats()
{
    TFormatSettings s = GermanFormats();
    s.ShortDateFormat = QStringLiteral("yyyymmdd");
    s.LongTimeFormat = QStringLiteral("hhnnss");
    s.DateSeparator = QLatin1Char('-');
    return s;
}

TFixedClock::TFixedClock(TDateTime now)
    : FNow(now)
{
    // The source reads FNow at each call, so Set and Advance take effect at once. It holds a
    // pointer to this object, which is why the class cannot be copied and the destructor must
    // clear the source.
    SetClockSource([this] { return LocalToMSecsSinceEpoch(FNow, LocalZone()); });
}

TFixedClock::~TFixedClock()
{
    SetClockSource({});
}

void TFixedClock::Advance(int msec)
{
    // By the calendar, so that values before day zero move forward too.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(FNow, year, month, day);
    DecodeTime(FNow, hour, minute, second, ms);
    // UTC has no clock changes, so the step is exact: 23:59:59.500 plus 1000 ms gives 00:00:00.500
    // on the next day. The fields are local time all the same; UTC serves only for the sum.
    const QDateTime moment = QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC).addMSecs(msec);
    const TDateTime date = EncodeDate(moment.date().year(), moment.date().month(), moment.date().day());
    const TDateTime time = EncodeTime(moment.time().hour(), moment.time().minute(), moment.time().second(), moment.time().msec());
    FNow = CombineDateTime(date, time);
}

TFormatScope::TFormatScope(const TFormatSettings& settings)
    : FSaved(FormatSettings())
{
    // FSaved already holds its own copy of the old settings, so replacing them here does not touch
    // it.
    SetFormatSettings(settings);
}

TFormatScope::~TFormatScope()
{
    SetFormatSettings(FSaved);
}

TZoneClock::TZoneClock(const char* zone, qint64 msecs)
    : FNow(msecs)
{
    // The zone comes first because it may throw: the destructor does not run then, and a clock
    // source installed earlier would point to a dead object.
    SetZone(zone);
    SetClockSource([this] { return FNow; });
}

TZoneClock::~TZoneClock()
{
    SetClockSource({});
    // An invalid zone stands for the system's own.
    SetLocalZone(QTimeZone());
}

void TZoneClock::SetZone(const char* zone)
{
    const QTimeZone local(zone);
    // Checked before anything changes, so an unknown name leaves the zone in force as it was.
    if (!local.isValid())
        throw std::invalid_argument(zone);
    SetLocalZone(local);
}
