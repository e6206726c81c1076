#include "clock/Settings.h"

#include "alarm/AlarmBook.h"
#include "alarm/AlarmRecord.h"
#include "clock/ClockOptions.h"
#include "clock/FMain.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/desktop/FormStorage.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// In the order they are written; reading finds each anywhere, case counts.
constexpr std::pair<TFontStyle, char16_t> StyleLetters[] = {
    {fsBold, u'B'}, {fsItalic, u'I'}, {fsUnderline, u'U'}, {fsStrikeOut, u'S'}};

QString StyleToLetters(TFontStyles style)
{
    QString letters;
    for (const auto& [bit, letter] : StyleLetters)
        if (style & bit)
            letters += QChar(letter);
    return letters;
}

TFontStyles LettersToStyle(const QString& letters)
{
    TFontStyles style = 0;
    for (const auto& [bit, letter] : StyleLetters)
        if (letters.contains(QChar(letter)))
            style |= bit;
    return style;
}

bool Flag(int value)
{
    return (value & 0xFF) != 0;
}

// The index in the name of a value of an alarm record, "Alarm<index>_<field>"
// with the index written plainly (no sign, no leading zero); -1 for any other
// name. Read by hand: a regular expression costs the program its engine's
// memory for this one look at the names.
int AlarmRecordIndex(const QString& name, QLatin1String field)
{
    const QLatin1String prefix("Alarm");
    const QString suffix = u'_' + field;
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return -1;
    const QStringView digits = QStringView(name).sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == u'0'))
        return -1;
    for (const QChar digit : digits)
        if (digit < u'0' || digit > u'9')
            return -1;
    bool ok = false;
    const int index = digits.toInt(&ok);
    return ok ? index : -1;
}

constexpr QLatin1String RecordFields[] = {
    Setting::AlarmDate, Setting::AlarmTime, Setting::AlarmText, Setting::AlarmDays, Setting::AlarmOnce};

// Values of a record that an older version neither reads nor moves.
bool Added(QLatin1String field)
{
    return field == Setting::AlarmDays || field == Setting::AlarmOnce;
}

// The record indices below the count that hold any of a record's values, in
// order, found without counting up to a stored count that may be huge. Days
// or a moment alone are no record: what an older version left where it
// renumbered.
QList<int> StoredAlarms(const QStringList& names, int count)
{
    QList<int> indices;
    for (const QString& name : names)
        for (const QLatin1String field : RecordFields)
            if (const int index = Added(field) ? -1 : AlarmRecordIndex(name, field);
                index >= 0 && index < count)
                indices << index;
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

} // namespace

QString AlarmSettingName(int index, QLatin1String field)
{
    return QStringLiteral("Alarm%1_%2").arg(index).arg(field);
}

TFormStorage& TClockSettings::Storage() const
{
    return *FForm.FS;
}

int TClockSettings::Read(const TNumberSetting& setting)
{
    try {
        const int value = Storage().ReadInteger(setting.Name, setting.Default);
        if (Storage().WasRead(setting.Name))
            return value;
    } catch (const Exception&) {
        // Of another type in the registry.
    }
    Unreadable(setting.Name);
    return setting.Default;
}

QString TClockSettings::Read(const TTextSetting& setting)
{
    try {
        return Storage().ReadString(setting.Name, setting.Default);
    } catch (const Exception&) {
        Unreadable(setting.Name);
        return setting.Default;
    }
}

void TClockSettings::Unreadable(const QString& name)
{
    std::fputs(QCoreApplication::translate("Settings",
                   "Mirelle: the value %1 in the settings could not be read: the default is used, and the value is "
                   "kept as stored\n")
                   .arg(name)
                   .toLocal8Bit()
                   .constData(),
        stderr);
    std::fflush(stderr);
}

bool TClockSettings::Known(QLatin1String name) const
{
    return FEdited || Storage().WasRead(name);
}

void TClockSettings::Write(const TNumberSetting& setting, int value)
{
    if (Known(setting.Name))
        Storage().WriteInteger(setting.Name, value);
}

void TClockSettings::Write(const TTextSetting& setting, const QString& value)
{
    if (Known(setting.Name))
        Storage().WriteString(setting.Name, value);
}

void TClockSettings::Restore()
{
    // A value that cannot be read stops nothing: its default stands in.
    TClockOptions& options = FOptions;
    if (!FForm.Further()) {
        options.AlarmSound = Flag(Read(Setting::AlarmSound));
        options.AlarmsOnTop = Flag(Read(Setting::AlarmsOnTop));
    }
    options.SmartDraw = Flag(Read(Setting::SmartDraw));
    options.AllWorkspaces = Flag(Read(Setting::AllWorkspaces));
    options.InTaskBar = Flag(Read(Setting::InTaskBar));
    options.Notifications = Flag(Read(Setting::Notifications));
    const QString format = Read(Setting::DtFormat);
    options.DtFormat = format.isEmpty() ? QChar(Setting::DtFormat.Default.front()) : format.front();
    options.DtFormatMask = Read(Setting::DtFormatMask);
    options.Font.Name = Read(Setting::FontName);
    options.Font.Style = LettersToStyle(Read(Setting::FontStyle));
    options.Font.Size = Read(Setting::FontSize);
    options.Font.Color = Read(Setting::FontColor);
    if (FForm.Further())
        return;
    RestoreAlarms();
    bool ok = false;
    const qint64 lastCheck = Read(Setting::LastCheck).toLongLong(&ok);
    if (ok)
        FAlarms.SetLastLook(lastCheck);
    // A moment for once that is not its alarm's is not the user's: dropped,
    // it is not written again.
    for (int i = 0; i < FAlarms.Count(); ++i) {
        TAlarm* alarm = FAlarms.Alarm(i);
        if (alarm->Once && !OnceBelongs(*alarm, *alarm->Once, FAlarms.LastLook(), LocalZone()))
            alarm->Once.reset();
    }
}

void TClockSettings::RestoreAlarms()
{
    // Records this version wrote say in which formats; each is read in
    // those first, so a change of region moves no alarm. Then in the
    // current ones, for records written before the formats were named.
    std::vector<TFormatSettings> formats;
    if (auto written = RecordFormatsFromText(Read(Setting::AlarmFormats), FormatSettings()))
        formats.push_back(*std::move(written));
    formats.push_back(FormatSettings());
    // A count that is missing or cannot be read counts every record there is.
    int count = -1;
    try {
        if (!TryStrToInt(Storage().ReadString(Setting::Alarms.Name, QString()), count))
            count = -1;
    } catch (const Exception&) {
        // Of another type in the registry.
    }
    if (count < 0)
        count = std::numeric_limits<int>::max();
    for (const int i : StoredAlarms(Storage().ValueNames(), count)) {
        TKeptRecord kept;
        TAlarmRecord& record = kept.Record;
        try {
            record.Date = Storage().ReadString(AlarmSettingName(i, Setting::AlarmDate), QString());
            record.Time = Storage().ReadString(AlarmSettingName(i, Setting::AlarmTime), QString());
            record.Text = Storage().ReadString(AlarmSettingName(i, Setting::AlarmText), QString());
        } catch (const Exception&) {
            // A registry value of another type: nothing of the record reads.
            continue;
        }
        const QString daysName = AlarmSettingName(i, Setting::AlarmDays);
        try {
            record.Days = Storage().ReadString(daysName, QString());
        } catch (const Exception&) {
            // A registry value of another type: no days that can be read.
            UnreadableDays(daysName);
        }
        const QString onceName = AlarmSettingName(i, Setting::AlarmOnce);
        try {
            record.Once = Storage().ReadString(onceName, QString());
        } catch (const Exception&) {
            // A registry value of another type: no moment that can be read.
            Unreadable(onceName);
        }
        std::unique_ptr<TAlarm> alarm = record.Time.isEmpty() ? nullptr : RecordToAlarm(record, formats);
        if (alarm) {
            if (!alarm->UnreadDays.isEmpty())
                UnreadableDays(daysName);
            if (!alarm->UnreadOnce.isEmpty())
                Unreadable(onceName);
            FAlarms.Add(alarm.release());
            continue;
        }
        FAlarms.AddUnread(record);
        for (std::size_t field = 0; field < std::size(RecordFields); ++field)
            kept.Lines[field] = Storage().ReadLine(AlarmSettingName(i, RecordFields[field]));
        FKeptRecords.push_back(std::move(kept));
    }
    FAlarmsRead = true;
    if (const auto unread = FAlarms.UnreadAlarms().size()) {
        // One sentence for one alarm and one for more: a language's words
        // agree with the number.
        const QString told = unread == 1
            ? QCoreApplication::translate("Settings",
                "Mirelle: 1 alarm in the settings could not be read in the current date and time formats: kept as "
                "stored, and listed in the options, where they can be deleted\n")
            : QCoreApplication::translate("Settings",
                "Mirelle: %1 alarms in the settings could not be read in the current date and time formats: kept "
                "as stored, and listed in the options, where they can be deleted\n")
                  .arg(unread);
        std::fputs(told.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
}

void TClockSettings::UnreadableDays(const QString& name)
{
    std::fputs(QCoreApplication::translate("Settings",
                   "Mirelle: the value %1 in the settings could not be read as days of the week: the alarm rings "
                   "every day, and the value is kept as stored\n")
                   .arg(name)
                   .toLocal8Bit()
                   .constData(),
        stderr);
    std::fflush(stderr);
}

void TClockSettings::SaveAlarms()
{
    // The alarms in the current formats, then the records that could not
    // be read, as they were stored.
    std::vector<TAlarmRecord> records;
    for (int i = 0; i < FAlarms.Count(); ++i)
        records.push_back(AlarmToRecord(*FAlarms.Alarm(i), FormatSettings()));
    records.insert(records.end(), FAlarms.UnreadAlarms().begin(), FAlarms.UnreadAlarms().end());
    const int count = static_cast<int>(records.size());
    Storage().WriteInteger(Setting::Alarms.Name, count);
    Storage().WriteString(Setting::AlarmFormats.Name, RecordFormatsToText(FormatSettings()));
    // A record kept as stored goes back as the lines the file held, bytes
    // that are not UTF-8 included; each stored one serves one record.
    std::vector<bool> used(FKeptRecords.size(), false);
    for (int i = 0; i < count; ++i) {
        const std::array<std::optional<QByteArray>, std::size(RecordFields)>* lines = nullptr;
        if (i >= FAlarms.Count())
            for (std::size_t k = 0; k < FKeptRecords.size() && !lines; ++k)
                if (!used[k] && FKeptRecords[k].Record == records[i]) {
                    used[k] = true;
                    lines = &FKeptRecords[k].Lines;
                }
        const QString* texts[] = {
            &records[i].Date, &records[i].Time, &records[i].Text, &records[i].Days, &records[i].Once};
        for (std::size_t field = 0; field < std::size(RecordFields); ++field) {
            const QString name = AlarmSettingName(i, RecordFields[field]);
            if (lines && (*lines)[field])
                Storage().WriteLine(name, *(*lines)[field]);
            // Every day has no days value, and most alarms no moment for
            // once: none is left behind from the alarm that had this place
            // before.
            else if (Added(RecordFields[field]) && texts[field]->isEmpty())
                Storage().DeleteValue(name);
            else
                Storage().WriteString(name, *texts[field]);
        }
    }
    // No value of a record beyond the count stays behind: a later count
    // that grows again would bring it back.
    for (const QString& name : Storage().ValueNames())
        for (const QLatin1String field : RecordFields)
            if (AlarmRecordIndex(name, field) >= count)
                Storage().DeleteValue(name);
}

void TClockSettings::Save()
{
    const TClockOptions& options = FOptions;
    if (FForm.Further()) {
        Storage().WriteString(Setting::Zone.Name, QString::fromUtf8(FForm.Zone().id()));
    } else {
        Write(Setting::AlarmsOnTop, options.AlarmsOnTop ? 1 : 0);
        Write(Setting::AlarmSound, options.AlarmSound ? 1 : 0);
    }
    Write(Setting::SmartDraw, options.SmartDraw ? 1 : 0);
    Write(Setting::AllWorkspaces, options.AllWorkspaces ? 1 : 0);
    Write(Setting::InTaskBar, options.InTaskBar ? 1 : 0);
    Write(Setting::Notifications, options.Notifications ? 1 : 0);
    Write(Setting::DtFormat, QString(options.DtFormat));
    Write(Setting::DtFormatMask, options.DtFormatMask);
    Write(Setting::FontName, options.Font.Name);
    Write(Setting::FontSize, options.Font.Size);
    Write(Setting::FontColor, options.Font.Color);
    Write(Setting::FontStyle, StyleToLetters(options.Font.Style));
    // The records go with their count or not at all, and only once the
    // restore has read them or the user has set them.
    if (FForm.Further() || (!FEdited && !FAlarmsRead))
        return;
    SaveAlarms();
    if (const std::optional<qint64> lastCheck = FAlarms.LastLook())
        Storage().WriteString(Setting::LastCheck.Name, QString::number(*lastCheck));
}
