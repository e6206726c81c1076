#pragma once

#include "alarm/AlarmRecord.h"
#include "platform/desktop/Graphics.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class TAlarmBook;
class TDovrinForm;
class TFormStorage;
struct TClockOptions;

// The clock's stored values: each one's name and what a read gives where it
// is missing. Every read and write of the clock's settings names one of them.
struct TNumberSetting {
    QLatin1String Name;
    int Default;
};

struct TTextSetting {
    QLatin1String Name;
    QLatin1String Default;
};

namespace Setting {
// Where the values live: the registry key and its sub-key.
inline constexpr QLatin1String Key("Software\\Brask\\Dovrin");
inline constexpr QLatin1String Section("Options");
inline constexpr TNumberSetting AlarmsOnTop{QLatin1String("AlarmsOnTop"), 1};
inline constexpr TNumberSetting SmartDraw{QLatin1String("SmartDraw"), 1};
inline constexpr TTextSetting DtFormat{QLatin1String("DtFormat"), QLatin1String("T")};
inline constexpr TTextSetting DtFormatMask{QLatin1String("DtFormatMask"), QLatin1String("")};
inline constexpr TTextSetting FontName{QLatin1String("FontName"), QLatin1String("Arial")};
inline constexpr TNumberSetting FontSize{QLatin1String("FontSize"), 18};
inline constexpr TNumberSetting FontColor{QLatin1String("FontColor"), clRed};
inline constexpr TTextSetting FontStyle{QLatin1String("FontStyle"), QLatin1String("")};
inline constexpr TNumberSetting Alarms{QLatin1String("Alarms"), 0};
// The formats the alarm records' dates and times are written in.
inline constexpr TTextSetting AlarmFormats{QLatin1String("AlarmFormats"), QLatin1String("")};
inline constexpr TNumberSetting AlarmSound{QLatin1String("AlarmSound"), 1};
// A ringing alarm shows in the desktop's notifications too.
inline constexpr TNumberSetting Notifications{QLatin1String("Notifications"), 1};
// Where the clock shows: on every workspace, and out of the task bar, the
// pager and the window switcher, unless these say otherwise.
inline constexpr TNumberSetting AllWorkspaces{QLatin1String("AllWorkspaces"), 1};
inline constexpr TNumberSetting InTaskBar{QLatin1String("InTaskBar"), 0};
// The three values of alarm record i: "Alarm<i>_d", "Alarm<i>_t", "Alarm<i>_msg".
inline constexpr QLatin1String AlarmDate("d");
inline constexpr QLatin1String AlarmTime("t");
inline constexpr QLatin1String AlarmText("msg");
// And the days of the week of an alarm that rings on chosen ones,
// "Alarm<i>_days": a value an older version does not read, so it rings
// every day there.
inline constexpr QLatin1String AlarmDays("days");
// And "Alarm<i>_once": where a Repeat moved an alarm of chosen days onto a
// day not chosen, that moment, in seconds since 1970 UTC. An older version
// does not read it and rings the moved time on the chosen days.
inline constexpr QLatin1String AlarmOnce("once");
// Where the due check looked last, in seconds since 1970 UTC: alarms due
// after it and before the next start fall due then. Without it nothing is
// caught up.
inline constexpr TTextSetting LastCheck{QLatin1String("LastCheck"), QLatin1String("")};
// A further clock's section, "Clock<n>", beside the main clock's: its zone's
// IANA id and, under the main clock's names, its face and place. Its own
// sections are read by no version before further clocks.
inline constexpr QLatin1String FurtherSection("Clock");
inline constexpr TTextSetting Zone{QLatin1String("Zone"), QLatin1String("")};
} // namespace Setting

// The name of one value of alarm record `index`.
QString AlarmSettingName(int index, QLatin1String field);

// Maps the clock's options and the alarms onto the values of the clock
// form's storage: read on the first show, written soon after each change
// and when the window is asked to close. A further clock's section holds its
// zone, face and place: the alarms and what they do are the main clock's.
class TClockSettings {
public:
    TClockSettings(TDovrinForm& form, TClockOptions& options, TAlarmBook& alarms)
        : FForm(form)
        , FOptions(options)
        , FAlarms(alarms)
    {
    }

    void Restore();
    void Save();

    // The user has set every setting: the next save writes them all, also
    // those the restore never got to read.
    void Edited() { FEdited = true; }

private:
    // A record that could not be read, with its values' lines as the file
    // held them (date, time, message, days, once; none where it held no
    // such value).
    struct TKeptRecord {
        TAlarmRecord Record;
        std::array<std::optional<QByteArray>, 5> Lines;
    };

    TDovrinForm& FForm;
    TClockOptions& FOptions;
    TAlarmBook& FAlarms;
    bool FEdited = false;
    bool FAlarmsRead = false;
    std::vector<TKeptRecord> FKeptRecords;

    TFormStorage& Storage() const;

    // The value, or its default where it cannot be read (standard error
    // says which).
    int Read(const TNumberSetting& setting);
    QString Read(const TTextSetting& setting);
    static void Unreadable(const QString& name);
    // A setting is written back only when it is known: read by this run's
    // restore, or set by the user since. The rest keep what the store holds.
    bool Known(QLatin1String name) const;
    void Write(const TNumberSetting& setting, int value);
    void Write(const TTextSetting& setting, const QString& value);

    void RestoreAlarms();
    void SaveAlarms();
    // Tells, once as the settings are read, that an alarm's days could not be.
    static void UnreadableDays(const QString& name);
};
