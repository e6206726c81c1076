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

// The record indices below the count that hold a time, in order: the only
// ones that can load, found without counting up to a stored count that may
// be huge.
QList<int> StoredAlarms(const QStringList& names, int count)
{
    QList<int> indices;
    for (const QString& name : names) {
        const int index = AlarmRecordIndex(name, Setting::AlarmTime);
        if (index >= 0 && index < count)
            indices << index;
    }
    std::sort(indices.begin(), indices.end());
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
    return Storage().ReadInteger(setting.Name, setting.Default);
}

QString TClockSettings::Read(const TTextSetting& setting)
{
    return Storage().ReadString(setting.Name, setting.Default);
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
    TClockOptions& options = FOptions;
    if (!FForm.Further()) {
        // On its own: a restore that fails further on still knows whether
        // the alarms are to be silent, and a value that cannot be read
        // leaves the sound on and stops nothing.
        try {
            options.AlarmSound = Flag(Read(Setting::AlarmSound));
        } catch (const Exception&) {
        }
        options.AlarmsOnTop = Flag(Read(Setting::AlarmsOnTop));
    }
    options.SmartDraw = Flag(Read(Setting::SmartDraw));
    options.AllWorkspaces = Flag(Read(Setting::AllWorkspaces));
    options.InTaskBar = Flag(Read(Setting::InTaskBar));
    const QString format = Read(Setting::DtFormat);
    options.DtFormat = format.isEmpty() ? QChar(Setting::DtFormat.Default.front()) : format.front();
    options.DtFormatMask = Read(Setting::DtFormatMask);
    try {
        options.Font.Name = Read(Setting::FontName);
        options.Font.Style = LettersToStyle(Read(Setting::FontStyle));
        options.Font.Size = Read(Setting::FontSize);
        options.Font.Color = Read(Setting::FontColor);
    } catch (const Exception&) {
        // What was read of the font stays; the rest keeps its value.
    }
    if (FForm.Further())
        return;
    RestoreAlarms();
    bool ok = false;
    const qint64 lastCheck = Read(Setting::LastCheck).toLongLong(&ok);
    if (ok)
        FAlarms.SetLastLook(lastCheck);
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
    const int count = Read(Setting::Alarms);
    for (const int i : StoredAlarms(Storage().ValueNames(), count)) {
        TAlarmRecord record;
        try {
            record.Time = Storage().ReadString(AlarmSettingName(i, Setting::AlarmTime), QString());
            record.Date = Storage().ReadString(AlarmSettingName(i, Setting::AlarmDate), QString());
            record.Text = Storage().ReadString(AlarmSettingName(i, Setting::AlarmText), QString());
        } catch (const Exception&) {
            // A record with a value of another type is dropped.
            continue;
        }
        if (record.Time.isEmpty())
            continue;
        if (std::unique_ptr<TAlarm> alarm = RecordToAlarm(record, formats))
            FAlarms.Add(alarm.release());
        else
            FAlarms.AddUnread(record);
    }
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
    for (int i = 0; i < count; ++i) {
        Storage().WriteString(AlarmSettingName(i, Setting::AlarmDate), records[i].Date);
        Storage().WriteString(AlarmSettingName(i, Setting::AlarmTime), records[i].Time);
        Storage().WriteString(AlarmSettingName(i, Setting::AlarmText), records[i].Text);
    }
    // No value of a record beyond the count stays behind: a later count
    // that grows again would bring it back.
    for (const QString& name : Storage().ValueNames())
        for (const QLatin1String field : {Setting::AlarmDate, Setting::AlarmTime, Setting::AlarmText})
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
    Write(Setting::DtFormat, QString(options.DtFormat));
    Write(Setting::DtFormatMask, options.DtFormatMask);
    Write(Setting::FontName, options.Font.Name);
    Write(Setting::FontSize, options.Font.Size);
    Write(Setting::FontColor, options.Font.Color);
    Write(Setting::FontStyle, StyleToLetters(options.Font.Style));
    // The records go with their count or not at all.
    if (FForm.Further() || !Known(Setting::Alarms.Name))
        return;
    SaveAlarms();
    if (const std::optional<qint64> lastCheck = FAlarms.LastLook())
        Storage().WriteString(Setting::LastCheck.Name, QString::number(*lastCheck));
}
