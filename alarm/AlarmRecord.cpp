/*
 * Turns alarms into stored text records and back, and does the same for the formats those records
 * are written with. AlarmToRecord writes dates so that they read back as the same day, and keeps
 * unreadable stored values as they were. RecordToAlarm tries a list of formats in order, since a
 * record does not say which one wrote it. RecordFormatsToText and RecordFormatsFromText carry the
 * formats themselves as JSON, with month and day names only where the short date needs them.
 */
#include "alarm/AlarmRecord.h"

#include "alarm/Alarm.h"
#include "platform/core/Conversions.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// Whether the short date format shows month names, day names.
struct TNamesShown {
    bool Months = false;
    bool Days = false;
};

TNamesShown NamesShown(const TFormatSettings& formats)
{
    TNamesShown shown;
    std::vector<TDateTimeSpan> spans;
    try {
        // Formats a sample date and looks at what each field became, which spares parsing the
        // format string here.
        const QString sample = FormatDateTime(QStringLiteral("ddddd"), EncodeDate(2025, 12, 24), formats, spans);
        for (const TDateTimeSpan& span : spans) {
            // A month written as a number starts with a digit, as in "12"; one that starts with
            // anything else is taken for a name.
            shown.Months |= span.Field == TDateTimeField::Month && !sample[span.Start].isDigit();
            shown.Days |= span.Field == TDateTimeField::DayName;
        }
    } catch (const EConvertError&) {
        // A format that cannot expand writes no date; keep every name.
        shown = {true, true};
    }
    return shown;
}

template <std::size_t N>
QJsonArray NamesToJson(const std::array<QString, N>& names)
{
    QJsonArray array;
    for (const QString& name : names)
        array.append(name);
    return array;
}

// Names where the object has them: N texts, or nothing at all.
template <std::size_t N>
bool NamesFromJson(const QJsonObject& object, QLatin1String key, std::array<QString, N>& names)
{
    // A missing key is no failure: the names already in the array, the caller's base, stay.
    if (!object.contains(key))
        return true;
    // A value that is not an array turns into an empty one here and fails the size check below.
    const QJsonArray array = object.value(key).toArray();
    if (array.size() != static_cast<qsizetype>(N))
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (!array[i].isString())
            return false;
        names[i] = array[i].toString();
    }
    return true;
}

bool TextFromJson(const QJsonObject& object, QLatin1String key, QString& text)
{
    const QJsonValue value = object.value(key);
    // Written even on failure, when it becomes empty; callers must go by the result.
    text = value.toString();
    return value.isString();
}

bool CharFromJson(const QJsonObject& object, QLatin1String key, QChar& c)
{
    QString text;
    if (!TextFromJson(object, key, text) || text.size() != 1)
        return false;
    c = text.front();
    return true;
}

// The short date format with every year of two digits written with four.
QString FourDigitYears(const QString& format)
{
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        // Quoted text is copied whole, so a y inside it is not taken for a year. A quote that is
        // never closed runs to the end of the format.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype next = end < 0 ? format.size() : end + 1;
            result += format.sliced(i, next - i);
            i = next;
            continue;
        }
        qsizetype run = i;
        while (run < format.size() && format[run] == c)
            ++run;
        // "dd.MM.yy" becomes "dd.MM.yyyy", and a single y grows to four as well; a run of three or
        // more stays as it is.
        const bool twoDigitYear = (c == u'y' || c == u'Y') && run - i <= 2;
        result += twoDigitYear ? QString(4, c) : format.sliced(i, run - i);
        i = run;
    }
    return result;
}

// The date in the short date format; with a four-digit year where the
// format's two digits would read back as another century.
QString DateText(TDateTime date, const TFormatSettings& formats)
{
    const QString text = DateToStr(date, formats);
    try {
        // With two-digit years, 1925 and 2025 are both written "25", and reading can give back
        // only one of them. The date that does not come back equal gets four digits below.
        if (StrToDate(text, formats) == date)
            return text;
    } catch (const EConvertError&) {
        // Does not read back at all.
    }
    TFormatSettings fourDigits = formats;
    fourDigits.ShortDateFormat = FourDigitYears(formats.ShortDateFormat);
    return DateToStr(date, fourDigits);
}

} // namespace

TAlarmKind TAlarmRecord::Kind() const
{
    // Any date text decides the kind, even one that later proves unreadable; the days count only
    // without it.
    if (!Date.isEmpty())
        return TAlarmKind::OneDay;
    return Weekdays().All() ? TAlarmKind::Everyday : TAlarmKind::Weekdays;
}

TWeekdays TAlarmRecord::Weekdays() const
{
    // Unreadable days count as all seven here, so such a record without a date is of the Everyday
    // kind.
    return WeekdaysFromText(Days).value_or(TWeekdays());
}

QString WeekdaysToText(TWeekdays days)
{
    if (days.All())
        return {};
    QStringList numbers;
    for (int day = 1; day <= 7; ++day)
        if (days.Has(day))
            numbers << QString::number(day);
    return numbers.join(QLatin1Char(','));
}

std::optional<TWeekdays> WeekdaysFromText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return TWeekdays();
    // Starts from no days, as a default TWeekdays already has all seven and the loop only adds.
    TWeekdays days = TWeekdays::None();
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString number = part.trimmed();
        // One bad part rejects the whole text: "1,,3" fails on its empty middle, "1,8" on the 8. A
        // repeated number is harmless, as it sets the same bit again.
        if (number.size() != 1 || number[0] < u'1' || number[0] > u'7')
            return std::nullopt;
        days = days.With(number[0].unicode() - u'0', true);
    }
    return days;
}

TAlarmRecord AlarmToRecord(const TAlarm& alarm, const TFormatSettings& formats)
{
    const TDateTime date = DatePart(alarm.AlarmTime);
    const TAlarmKind kind = alarm.Kind();
    // In the order of TAlarmRecord's fields. Readable chosen days replace UnreadDays, and a set
    // Once replaces UnreadOnce; otherwise the unread text goes back unchanged.
    return {kind == TAlarmKind::OneDay ? DateText(date, formats) : QString(),
        TimeToStr(TimePart(alarm.AlarmTime), formats), alarm.Text,
        kind == TAlarmKind::Weekdays ? WeekdaysToText(alarm.Days) : alarm.UnreadDays,
        alarm.Once ? QString::number(*alarm.Once) : alarm.UnreadOnce};
}

std::unique_ptr<TAlarm> RecordToAlarm(const TAlarmRecord& record, const std::vector<TFormatSettings>& formats)
{
    for (const TFormatSettings& f : formats) {
        // A conversion error in either the time or the date drops this format and moves on to the
        // next, so both parts are read with the same one.
        try {
            TDateTime time = StrToTime(record.Time, f);
            if (record.Kind() == TAlarmKind::OneDay)
                time = CombineDateTime(StrToDate(record.Date, f), time);
            auto alarm = std::make_unique<TAlarm>();
            alarm->AlarmTime = time;
            alarm->Text = record.Text;
            const std::optional<TWeekdays> days = WeekdaysFromText(record.Days);
            // A one-day record naming "1,2" keeps that text in UnreadDays, while empty days count
            // as all seven and leave nothing unread.
            if (days && (record.Kind() != TAlarmKind::OneDay || days->All()))
                alarm->Days = *days;
            else
                alarm->UnreadDays = record.Days;
            if (!record.Once.isEmpty()) {
                bool whole = false;
                // The flag, not the number, tells success, since a failed conversion gives 0,
                // which is also a valid moment.
                if (const qint64 once = record.Once.toLongLong(&whole); whole)
                    alarm->Once = once;
                else
                    alarm->UnreadOnce = record.Once;
            }
            return alarm;
        } catch (const EConvertError&) {
            // Not written with these formats.
        }
    }
    // Reached as well when `formats` is empty.
    return nullptr;
}

QString RecordFormatsToText(const TFormatSettings& formats)
{
    QJsonObject object{
        {QLatin1String("ShortDate"), formats.ShortDateFormat},
        {QLatin1String("LongTime"), formats.LongTimeFormat},
        {QLatin1String("ShortTime"), formats.ShortTimeFormat},
        {QLatin1String("DateSeparator"), QString(formats.DateSeparator)},
        {QLatin1String("TimeSeparator"), QString(formats.TimeSeparator)},
        {QLatin1String("AM"), formats.TimeAMString},
        {QLatin1String("PM"), formats.TimePMString},
        {QLatin1String("TwoDigitYearWindow"), formats.TwoDigitYearCenturyWindow},
    };
    // Names the short date does not show are left out, and reading takes them from its base
    // instead.
    const TNamesShown shown = NamesShown(formats);
    if (shown.Months) {
        object.insert(QLatin1String("ShortMonths"), NamesToJson(formats.ShortMonthNames));
        object.insert(QLatin1String("LongMonths"), NamesToJson(formats.LongMonthNames));
    }
    if (shown.Days) {
        object.insert(QLatin1String("ShortDays"), NamesToJson(formats.ShortDayNames));
        object.insert(QLatin1String("LongDays"), NamesToJson(formats.LongDayNames));
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<TFormatSettings> RecordFormatsFromText(const QString& text, const TFormatSettings& base)
{
    if (text.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    TFormatSettings f = base;
    const QJsonValue window = object.value(QLatin1String("TwoDigitYearWindow"));
    // Gives 0 for a missing or non-number value; the isDouble check below, true for any JSON
    // number, rejects that case.
    f.TwoDigitYearCenturyWindow = window.toInt();
    // Stops at the first entry that fails, leaving `f` partly filled; it is then dropped whole, so
    // no mixture of stored and base formats gets out.
    const bool complete = TextFromJson(object, QLatin1String("ShortDate"), f.ShortDateFormat)
        && TextFromJson(object, QLatin1String("LongTime"), f.LongTimeFormat)
        && TextFromJson(object, QLatin1String("ShortTime"), f.ShortTimeFormat)
        && CharFromJson(object, QLatin1String("DateSeparator"), f.DateSeparator)
        && CharFromJson(object, QLatin1String("TimeSeparator"), f.TimeSeparator)
        && TextFromJson(object, QLatin1String("AM"), f.TimeAMString)
        && TextFromJson(object, QLatin1String("PM"), f.TimePMString) && window.isDouble()
        && NamesFromJson(object, QLatin1String("ShortMonths"), f.ShortMonthNames)
        && NamesFromJson(object, QLatin1String("LongMonths"), f.LongMonthNames)
        && NamesFromJson(object, QLatin1String("ShortDays"), f.ShortDayNames)
        && NamesFromJson(object, QLatin1String("LongDays"), f.LongDayNames);
    if (!complete)
        return std::nullopt;
    return f;
}
