/*
 * Runs the clock form against settings files written byte for byte, and checks both what a start
 * reads from them and what a close writes back. The usual path is a temporary settings folder, raw
 * text stored under its group header, a start whose first show restores the settings, checks on
 * the options and the alarm book, a close that saves, and a fresh look at the file. The folder has
 * to exist before the form starts, and formats and time are pinned for as long as a form lives,
 * because texts such as "7:30:00 AM" depend on them. Alarms whose records read are saved first and
 * the records that did not read follow them, so the indexes in a saved file can differ from those
 * in the file that was loaded.
 */
#include "TestClock.h"
#include "TestDays.h"
#include "TestFaces.h"
#include "TestFormats.h"
#include "TestSettings.h"
#include "TestSupport.h"

#include "alarm/AlarmRecord.h"
#include "clock/FMain.h"
#include "platform/core/Conversions.h"
#include "platform/core/Registry.h"
#include "platform/desktop/FormStorage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QMap>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>

// Lets googletest print a record as its three texts when a comparison fails, also inside a vector.
// It is found by argument-dependent lookup, so it has to stay in the namespace of TAlarmRecord and
// outside the unnamed one below.
void PrintTo(const TAlarmRecord& record, std::ostream* out)
{
    *out << '{' << record.Date.toStdString() << " | " << record.Time.toStdString() << " | " << record.Text.toStdString()
         << '}';
}

namespace {

// A clock with alarms of its own, as the program runs one.
struct TOwnAlarms {
    TAlarmBook Book;
};

// The form is handed a reference to the book, so the book must exist first and go last. Bases are
// built in the order they are listed and destroyed in reverse, which gives just that; as a member
// of this class the book would be built after the form that uses it.
class TStartedClock : private TOwnAlarms, public TDovrinForm {
public:
    TStartedClock() : TDovrinForm(Book) {}
};

// Pins what the file's texts depend on for the length of one test: the formats and the current
// time. Each test makes its own settings folder, often one per case, so that no case sees the file
// of another.
class Settings : public testing::Test {
protected:
    TQuietAboutMasks Quiet;
    // The US texts in the expectations, such as "12/24/2024" and "6:15:00 PM", hold under these
    // formats. Tests about regions put another scope on top of this one.
    TFormatScope Formats{EnglishUSFormats()};
    // A date and a time of day add up to one moment: whole days plus a fraction of a day, here .5
    // for noon.
    TFixedClock Clock{EncodeDate(2024, 3, 1) + EncodeTime(12, 0, 0, 0)};
    // Collects messages over the whole test and is not cleared between cases, so one check after a
    // loop speaks for each case in it.
    TErrorBoxRecorder Box;

    // The caller gives the lines of the one group, each with its own line end. The bytes go to the
    // file without passing through QSettings, so a test can store quoting, value types and broken
    // UTF-8 that QSettings itself would not write that way.
    static void Store(const TSettingsFolder& folder, const QByteArray& values)
    {
        WriteRaw(folder.File(), "[Options]\n" + values);
    }

    // Starts the clock: its first show restores the settings.
    static std::unique_ptr<TStartedClock> Start()
    {
        auto form = std::make_unique<TStartedClock>();
        form->show();
        // With the timer stopped, no timer tick comes between the start and the checks, however
        // long a test takes.
        form->Timer1->stop();
        return form;
    }

    // Reads the file back through QSettings as a map from name to text. A missing name and an
    // empty value both give "" from the map, so tests that need a value to be gone ask contains()
    // instead. A value QSettings takes for a list of several items does not come back as its text,
    // so a text with commas shows up here only if it was saved quoted.
    static QMap<QString, QString> Stored(TSettingsFolder& folder)
    {
        QSettings* disk = folder.Disk();
        QMap<QString, QString> values;
        for (const QString& name : disk->childKeys())
            values[name] = disk->value(name).toString();
        return values;
    }

    // The pointer belongs to the form's alarm book. Use it while the form is alive, and check the
    // count first, as the tests do with ASSERT_EQ.
    static TAlarm* Alarm(const TDovrinForm& form, int index) { return form.Alarms().Alarm(index); }
};

} // namespace

TEST_F(Settings, AFirstRunTakesEveryDefaultAndItsCloseStoresEveryValue)
{
    // Nothing is stored in this folder, so each value checked below is a default and not something
    // read.
    TSettingsFolder folder;
    auto form = Start();
    EXPECT_TRUE(form->FShown);
    EXPECT_TRUE(form->Options().AlarmsOnTop);
    EXPECT_TRUE(form->Options().SmartDraw);
    EXPECT_TRUE(form->Options().AlarmSound);
    EXPECT_TRUE(form->Options().AllWorkspaces);
    EXPECT_FALSE(form->Options().InTaskBar);
    EXPECT_TRUE(form->Options().Notifications);
    EXPECT_EQ(form->Options().DtFormat, u'T');
    EXPECT_EQ(form->Options().DtFormatMask, "");
    EXPECT_EQ(form->Options().Font, (TFont{QStringLiteral("Arial"), 18, 0, clRed}));
    EXPECT_EQ(form->Alarms().Count(), 0);
    EXPECT_EQ(form->pos(), QPoint(309, 248));
    EXPECT_TRUE(Box.Messages.isEmpty());

    // Taken while the window is still open, because the stored position is left, top, right and
    // bottom. A frame 200 wide and 40 high at 309,248 would be stored as "309,248,509,288".
    const QRect frame = form->frameGeometry();
    ASSERT_TRUE(form->close());
    // The window's place is stored twice, under a name that ends in this suffix and under the
    // plain name, and the map below expects both.
    const QString screen = TFormStorage::ScreenSuffix();
    const QString position = QStringLiteral("309,248,%1,%2").arg(309 + frame.width()).arg(248 + frame.height());
    const QMap<QString, QString> expected{
        {"AlarmsOnTop", "1"},
        {"SmartDraw", "1"},
        {"AlarmSound", "1"},
        {"AllWorkspaces", "1"},
        {"InTaskBar", "0"},
        {"Notifications", "1"},
        {"DtFormat", "T"},
        {"DtFormatMask", ""},
        {"FontName", "Arial"},
        {"FontSize", "18"},
        {"FontColor", "255"},
        {"FontStyle", ""},
        {"Alarms", "0"},
        // What the alarm records' dates and times are written in.
        {"AlarmFormats", R"({"AM":"AM","DateSeparator":"/","LongTime":"h:nn:ss AMPM","PM":"PM",)"
                         R"("ShortDate":"m/d/yyyy","ShortTime":"h:nn AMPM","TimeSeparator":":","TwoDigitYearWindow":50})"},
        // 1 March 2024, 12:00:00 UTC.
        {"LastCheck", "1709294400"},
        {"Flags", "0"},
        {"ShowCmd", "1"},
        {"PixelsPerInch", "96"},
        {"MinMaxPos" + screen, "-1,-1,-1,-1"},
        {"MinMaxPos", "-1,-1,-1,-1"},
        {"NormPos" + screen, position},
        {"NormPos", position},
        {"Visible", "0"},
    };
    // The whole map is compared, so a value added to the file or dropped from it fails here too.
    // Whoever adds a setting has to add its default to the map above.
    EXPECT_EQ(Stored(folder), expected);
}

// Letters are looked for one by one and unknown ones are passed over: in "xSzB" the S and the B
// count, x and z do not. Saving writes the letters in the fixed order B, I, U, S and each one
// once, so "SU" comes back as "US" and "UUU" as "U".
TEST_F(Settings, StyleLettersCountWhereverTheyAreAndCaseCounts)
{
    const struct {
        const char* stored;
        TFontStyles style;
        const char* written;
    } cases[] = {
        {"BI", fsBold | fsItalic, "BI"},
        {"SU", fsStrikeOut | fsUnderline, "US"},
        {"bi", 0, ""},
        {"xSzB", fsBold | fsStrikeOut, "BS"},
        {"UUU", fsUnderline, "U"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        TSettingsFolder folder;
        // The colour is a system colour held in a signed 32-bit number: 0x80000008 is -2147483648
        // + 8 = -2147483640, which is clWindowText. It must survive the round trip with its sign.
        Store(folder, QByteArray("FontStyle=") + c.stored + "\nFontName=Courier\nFontSize=30\nFontColor=-2147483640\n");
        auto form = Start();
        EXPECT_EQ(form->Options().Font, (TFont{QStringLiteral("Courier"), 30, c.style, clWindowText})) << c.stored;
        ASSERT_TRUE(form->close());
        const QMap<QString, QString> stored = Stored(folder);
        EXPECT_EQ(stored["FontStyle"], c.written) << c.stored;
        EXPECT_EQ(stored["FontColor"], "-2147483640");
    }
}

// An empty or missing text gives 'T'. A letter without a meaning of its own is kept as the mode
// and written back, so "X" stays "X" in the file, while "Date" is cut down to "D" by the save.
TEST_F(Settings, TheDisplayModeIsTheFirstLetterOfItsText)
{
    const struct {
        const char* stored;
        char16_t mode;
    } cases[] = {{"DtFormat=Date\n", u'D'}, {"DtFormat=\n", u'T'}, {"", u'T'}, {"DtFormat=X\n", u'X'}, {"DtFormat=C\n", u'C'}};
    for (const auto& c : cases) {
        TSettingsFolder folder;
        Store(folder, QByteArray(c.stored) + "DtFormatMask=hh:nn\n");
        auto form = Start();
        EXPECT_EQ(form->Options().DtFormat, c.mode) << c.stored;
        EXPECT_EQ(form->Options().DtFormatMask, "hh:nn");
        ASSERT_TRUE(form->close());
        EXPECT_EQ(Stored(folder)["DtFormat"], QString(QChar(c.mode))) << c.stored;
    }
    // An unknown letter draws like "T".
    TSettingsFolder folder;
    // The check that follows compares what is drawn, since the mode itself stays 'X'.
    Store(folder, "DtFormat=X\n");
    auto form = Start();
    // Taken before the mode changes, because ClockText() follows the current options. The fixed
    // clock makes sure that the two texts cannot differ by a passing second.
    const QString text = form->ClockText();
    ChangeOptions(*form, [&](TClockOptions& o) { o.DtFormat = u'T'; });
    EXPECT_EQ(text, form->ClockText());
}

TEST_F(Settings, AFlagIsOnWhenItsLowestEightBitsAreNotAllZero)
{
    // What is no number reads as the flag's default (on for all but
    // InTaskBar) and stays in the file as it was.
    const struct {
        // Worked through in bits: 256 is 0x100 and -256 is 0xFFFFFF00, both with eight low zero
        // bits, so off; 257 is 0x101 and -1 has every bit set, so on. 99999999999 does not fit in
        // 32 bits and counts as no number, like "abc", "2.0" and the empty text.
        const char* stored;
        bool on;
        // Tells apart the two ways a flag can be on: by its value, or by the default because the
        // value was no number. The second kind must leave the stored text alone.
        bool number;
    } cases[] = {
        {"256", false, true}, {"abc", true, false}, {"0", false, true},  {"1", true, true},
        {"257", true, true},  {"-1", true, true},   {"-256", false, true}, {"", true, false},
        {"2.0", true, false}, {"99999999999", true, false},
    };
    for (const auto& c : cases) {
        TSettingsFolder folder;
        QByteArray values;
        // All six flags get the same text, so one start checks them together. The quotes make each
        // value a plain text to QSettings.
        for (const char* name : {"AlarmsOnTop", "SmartDraw", "AlarmSound", "AllWorkspaces", "InTaskBar", "Notifications"})
            values += QByteArray(name) + "=\"" + c.stored + "\"\n";
        Store(folder, values);
        auto form = Start();
        EXPECT_EQ(form->Options().AlarmsOnTop, c.on) << c.stored;
        EXPECT_EQ(form->Options().SmartDraw, c.on) << c.stored;
        EXPECT_EQ(form->Options().AlarmSound, c.on) << c.stored;
        EXPECT_EQ(form->Options().AllWorkspaces, c.on) << c.stored;
        EXPECT_EQ(form->Options().Notifications, c.on) << c.stored;
        // InTaskBar is off by default, so a text that is no number leaves it off where the other
        // flags end up on.
        EXPECT_EQ(form->Options().InTaskBar, c.on && c.number) << c.stored;
        ASSERT_TRUE(form->close());
        const QMap<QString, QString> stored = Stored(folder);
        const QString kept = QString::fromLatin1(c.stored);
        // A number is written back as "1" or "0" and loses its original form: "257" becomes "1"
        // and "-256" becomes "0". A text that was no number is found again unchanged.
        for (const char* name : {"AlarmsOnTop", "SmartDraw", "AlarmSound", "AllWorkspaces", "Notifications"})
            EXPECT_EQ(stored[name], !c.number ? kept : c.on ? "1" : "0") << name << " " << c.stored;
        EXPECT_EQ(stored["InTaskBar"], !c.number ? kept : c.on ? "1" : "0") << c.stored;
    }
}

// Of the records 0 to 4, records 0 and 3 load and become alarms 0 and 1; records 1, 2 and 4 stay
// as texts. The save writes the two alarms first and then those three, which moves record 3 to
// place 1 and record 1 to place 2.
TEST_F(Settings, AlarmRecordsLoadInOrderAndOneThatCannotBeReadIsKeptAsStored)
{
    TSettingsFolder folder;
    // The doubled backslashes put the four characters \r\n into the file as an escape. Reading
    // turns them into a real carriage return and line feed, which is what the checks on the text
    // expect.
    Store(folder, "Alarms=5\n"
                  "Alarm0_t=7:30:00 AM\n"
                  "Alarm0_msg=Wake\\r\\nup\n"
                  "Alarm1_d=3/2/2024\n"
                  "Alarm1_msg=a date and no time\n"
                  "Alarm2_t=\n"
                  "Alarm3_d=12/24/2024\n"
                  "Alarm3_t=6:15:00 PM\n"
                  "Alarm3_msg=Party\n"
                  "Alarm4_t=25:00:00\n");
    auto form = Start();
    ASSERT_EQ(form->Alarms().Count(), 2);
    // A record without a time, or with an empty one, is kept too.
    const std::vector<TAlarmRecord> unread{{"3/2/2024", "", "a date and no time"}, {"", "", ""}, {"", "25:00:00", ""}};
    // Compared as a whole vector, so the order counts: the kept records stand in the order they
    // had in the file.
    EXPECT_EQ(form->Alarms().UnreadAlarms(), unread);
    // A record without a date gives a bare time of day, a fraction of a day with no whole days.
    // The dated record below is the sum of its date and its time.
    EXPECT_EQ(Alarm(*form, 0)->AlarmTime, EncodeTime(7, 30, 0, 0));
    EXPECT_EQ(Alarm(*form, 0)->Text, "Wake\r\nup");
    EXPECT_EQ(Alarm(*form, 1)->AlarmTime, EncodeDate(2024, 12, 24) + EncodeTime(18, 15, 0, 0));
    EXPECT_EQ(Alarm(*form, 1)->Text, "Party");
    EXPECT_TRUE(Box.Messages.isEmpty());

    // A second show restores nothing again.
    form->hide();
    form->show();
    EXPECT_EQ(form->Alarms().Count(), 2);

    ASSERT_TRUE(form->close());
    const QMap<QString, QString> stored = Stored(folder);
    // The count covers the kept records as well, 2 alarms + 3 records = 5. With a count of 2 the
    // next start would stop before the kept ones.
    EXPECT_EQ(stored["Alarms"], "5");
    EXPECT_EQ(stored["Alarm0_d"], "");
    EXPECT_EQ(stored["Alarm0_t"], "7:30:00 AM");
    EXPECT_EQ(stored["Alarm0_msg"], "Wake\r\nup");
    EXPECT_EQ(stored["Alarm1_d"], "12/24/2024");
    EXPECT_EQ(stored["Alarm1_t"], "6:15:00 PM");
    EXPECT_EQ(stored["Alarm1_msg"], "Party");
    // The records that could not be read follow the alarms, as they were.
    for (int i = 0; i < 3; ++i) {
        // The three kept records follow the two alarms, so unread[0] is found under Alarm2 and
        // unread[2] under Alarm4.
        EXPECT_EQ(stored[AlarmSettingName(i + 2, Setting::AlarmDate)], unread[i].Date) << i;
        EXPECT_EQ(stored[AlarmSettingName(i + 2, Setting::AlarmTime)], unread[i].Time) << i;
        EXPECT_EQ(stored[AlarmSettingName(i + 2, Setting::AlarmText)], unread[i].Text) << i;
    }
}

// Record 1 has no value at all, which makes it a gap and not a record to keep; a record with just
// a date or a message would be kept. The alarm from record 2 is therefore saved as record 1.
TEST_F(Settings, AMissingRecordIsSkippedAndTheRestAreRenumbered)
{
    TSettingsFolder folder;
    Store(folder, "Alarms=3\n"
                  "Alarm0_t=8:00:00 AM\nAlarm0_msg=first\n"
                  "Alarm2_t=9:00:00 AM\nAlarm2_msg=third\n");
    auto form = Start();
    ASSERT_EQ(form->Alarms().Count(), 2);
    EXPECT_EQ(Alarm(*form, 1)->Text, "third");
    ASSERT_TRUE(form->close());
    const QMap<QString, QString> stored = Stored(folder);
    EXPECT_EQ(stored["Alarms"], "2");
    EXPECT_EQ(stored["Alarm0_msg"], "first");
    EXPECT_EQ(stored["Alarm1_t"], "9:00:00 AM");
    EXPECT_EQ(stored["Alarm1_msg"], "third");
    // The values under the old number have to leave the file, or the alarm would stand there under
    // two numbers.
    EXPECT_FALSE(stored.contains("Alarm2_t"));
    EXPECT_FALSE(stored.contains("Alarm2_msg"));
}

// A count that is no count (negative, not a number) counts every record.
TEST_F(Settings, OnlyRecordsBelowTheCountAreRead)
{
    // A count of 1 admits record 0 and shuts out record 7, since 7 is not below 1. With 2000000000
    // both are admitted, and the count loads no more than the records that are there.
    const struct {
        const char* count;
        int loaded;
    } cases[] = {{"2000000000", 2}, {"1", 1}, {"0", 0}, {"-5", 2}, {"abc", 2}};
    for (const auto& c : cases) {
        TSettingsFolder folder;
        // "Alarm01" is not record 1, and record 7 is the second one present.
        Store(folder, QByteArray("Alarms=") + c.count +
                          "\nAlarm0_t=8:00:00 AM\nAlarm01_t=8:01:00 AM\nAlarm7_t=8:07:00 AM\nAlarm99999999999_t=8:00:00 AM\n");
        auto form = Start();
        EXPECT_EQ(form->Alarms().Count(), c.loaded) << c.count;
        // The second alarm has to be the one at 8:07 from record 7. An alarm at 8:01 would mean
        // that "Alarm01" had been taken for record 1.
        if (c.loaded == 2) {
            EXPECT_EQ(Alarm(*form, 1)->AlarmTime, EncodeTime(8, 7, 0, 0));
        }
    }
}

TEST_F(Settings, DatesAreReadInTheCurrentShortDateFormat)
{
    const struct {
        const char* date;
        // Zero can serve as the mark because it is the day 30 December 1899, which no case uses as
        // a date that reads.
        TDateTime expected; // 0: dropped
    } cases[] = {
        {"12/11/2024", EncodeDate(2024, 12, 11)},
        // Written as day/month elsewhere: another date, or none at all.
        {"11/12/2024", EncodeDate(2024, 11, 12)},
        {"24.12.2024", 0},
        {"24/12/2024", 0},
        {"12/29/1899", EncodeDate(1899, 12, 29) - EncodeTime(6, 0, 0, 0)},
    };
    // Under the US formats 12/11 is the eleventh of December and 11/12 the twelfth of November.
    // "24.12.2024" has the wrong separator and "24/12/2024" asks for month 24, so neither reads.
    for (const auto& c : cases) {
        TSettingsFolder folder;
        Store(folder, QByteArray("Alarms=1\nAlarm0_t=6:00:00 AM\nAlarm0_d=") + c.date + "\n");
        auto form = Start();
        if (c.expected == 0) {
            EXPECT_EQ(form->Alarms().Count(), 0) << c.date;
            // The alarm does not load, but its record is still held among the unread ones and so
            // can be saved again.
            EXPECT_EQ(form->Alarms().UnreadAlarms().size(), 1u) << c.date;
            continue;
        }
        ASSERT_EQ(form->Alarms().Count(), 1) << c.date;
        // Before day zero the time of day still counts away from zero: 29 December 1899 is -1, and
        // 6:00 on that day is -1 - 0.25 = -1.25. The table holds that sum already, so the six
        // hours are added to the positive dates alone.
        EXPECT_EQ(Alarm(*form, 0)->AlarmTime, c.expected > 0 ? c.expected + EncodeTime(6, 0, 0, 0) : c.expected)
            << c.date;
        // Written back as it was read, also before 30 December 1899.
        ASSERT_TRUE(form->close());
        EXPECT_EQ(Stored(folder)["Alarm0_d"], c.expected > 0 ? DateToStr(c.expected) : "12/29/1899");
        EXPECT_EQ(Stored(folder)["Alarm0_t"], "6:00:00 AM");
    }
}

// Bytes, to the file's syntax; but their line holds the style's letters.
TEST_F(Settings, AFontValueOfAnotherTypeReadsAsTheTextOfItsLine)
{
    TSettingsFolder folder;
    Store(folder, "FontName=Courier\nFontStyle=@ByteArray(BI)\nFontSize=30\nFontColor=0\n");
    auto form = Start();
    EXPECT_TRUE(form->FShown);
    EXPECT_TRUE(Box.Messages.isEmpty());
    EXPECT_EQ(form->Options().Font, (TFont{QStringLiteral("Courier"), 30, fsBold | fsItalic, 0}));
    ASSERT_TRUE(form->close());
    const QMap<QString, QString> stored = Stored(folder);
    EXPECT_EQ(stored["FontName"], "Courier");
    // The save turns the value into a plain text holding the two letters, without the byte array
    // notation.
    EXPECT_EQ(stored["FontStyle"], "BI");
    EXPECT_EQ(stored["FontSize"], "30");
    EXPECT_EQ(stored["FontColor"], "0");
}

TEST_F(Settings, AnAlarmSoundValueOfAnotherTypeLeavesTheSoundOnAndTheValueAsStored)
{
    TSettingsFolder folder;
    Store(folder, "AlarmSound=@ByteArray(0)\nSmartDraw=0\nAlarms=1\nAlarm0_t=8:00:00 AM\n");
    auto form = Start();
    EXPECT_TRUE(Box.Messages.isEmpty());
    EXPECT_TRUE(form->FShown);
    EXPECT_TRUE(form->Options().AlarmSound);
    // The value after the odd one is still read, and so is the alarm below: one unreadable value
    // does not end the loading.
    EXPECT_FALSE(form->Options().SmartDraw);
    EXPECT_EQ(form->Alarms().Count(), 1);
    ASSERT_TRUE(form->close());
    // The raw bytes are searched, because QSettings would decode the value and show "0" for it,
    // which would hide a change of its type.
    EXPECT_TRUE(ReadRaw(folder.File()).contains("AlarmSound=@ByteArray(0)"));
}

TEST_F(Settings, SettingsTheUserSetAreWrittenOverValuesThatCouldNotBeRead)
{
    TSettingsFolder folder;
    // Without quotes QSettings reads "1,2" as a list, so the flag falls back to its default, which
    // is on, and its text is kept until the user sets the flag.
    Store(folder, "AlarmsOnTop=1,2\nFontName=Courier\nAlarms=1\nAlarm0_t=8:00:00 AM\n");
    auto form = Start();
    ChangeOptions(*form, [&](TClockOptions& o) {
        // Off differs from the default in effect, so the "0" expected in the file can come only
        // from this change.
        o.AlarmsOnTop = false;
        o.Font = TFont{QStringLiteral("Times"), 20, fsBold, clBlue};
    });
    auto* alarm = new TAlarm;
    alarm->AlarmTime = EncodeTime(10, 0, 0, 0);
    form->Alarms().Add(alarm);
    form->SettingsEdited();
    ASSERT_TRUE(form->close());
    const QMap<QString, QString> stored = Stored(folder);
    EXPECT_EQ(stored["AlarmsOnTop"], "0");
    EXPECT_EQ(stored["FontName"], "Times");
    EXPECT_EQ(stored["FontStyle"], "B");
    EXPECT_EQ(stored["Alarms"], "2");
    EXPECT_EQ(stored["Alarm0_t"], "8:00:00 AM");
    EXPECT_EQ(stored["Alarm1_t"], "10:00:00 AM");
}

// Whatever the bytes are, the form must start, keep each alarm that still reads, and leave a file
// at close that QSettings opens without an error.
TEST_F(Settings, ADamagedFileStartsTheClockAndIsReplacedAtClose)
{
    const QByteArray random = RandomBytes(256 * 1024, 4711);
    // Cutting the last eight bytes leaves "Alarm1_t=9:0", which still reads as a time, so the
    // truncated case expects both alarms. Appended garbage must not take away the records in front
    // of it either.
    const QByteArray valid = "[Options]\nFontName=Courier\nAlarms=2\nAlarm0_t=8:00:00 AM\nAlarm1_t=9:00:00 AM\n";
    const struct {
        const char* name;
        QByteArray bytes;
        int alarms;
    } cases[] = {
        {"random bytes", random, 0},
        {"truncated", valid.left(valid.size() - 8), 2},
        {"valid then garbage", valid + random, 2},
    };
    for (const auto& c : cases) {
        TSettingsFolder folder;
        WriteRaw(folder.File(), c.bytes);
        auto form = Start();
        EXPECT_EQ(form->Alarms().Count(), c.alarms) << c.name;
        ASSERT_TRUE(form->close()) << c.name;
        QSettings* disk = folder.Disk();
        // Opened anew after the close, the file has to be well-formed again, even where the stored
        // bytes were random.
        EXPECT_EQ(disk->status(), QSettings::NoError) << c.name;
        EXPECT_EQ(disk->value(QStringLiteral("Alarms")).toInt(), c.alarms) << c.name;
    }
    // None of it is worth an error box.
    EXPECT_TRUE(Box.Messages.isEmpty());
}

TEST_F(Settings, ALargeFileLoadsAndSavesWhole)
{
    TSettingsFolder folder;
    // A record with a five-digit number takes 24 bytes for its time line and 216 for its message
    // line, so 45000 of them come to about 10.8 million bytes.
    constexpr int Count = 45000;
    QByteArray values = "Alarms=" + QByteArray::number(Count) + "\n";
    const QByteArray message(200, 'm');
    for (int i = 0; i < Count; ++i)
        values += "Alarm" + QByteArray::number(i) + "_t=7:00:00 AM\nAlarm" + QByteArray::number(i) + "_msg=" + message + "\n";
    Store(folder, values);
    // Guards the test itself: if the lines above got shorter, the file could slip below the size
    // that this test is about.
    ASSERT_GT(QFileInfo(folder.File()).size(), 10 * 1000 * 1000);
    auto form = Start();
    EXPECT_EQ(form->Alarms().Count(), Count);
    ASSERT_TRUE(form->close());
    const QMap<QString, QString> stored = Stored(folder);
    EXPECT_EQ(stored["Alarms"], QString::number(Count));
    // The last record is the one to look at, since a load or a save that stopped early would lose
    // it first.
    EXPECT_EQ(stored[QStringLiteral("Alarm%1_msg").arg(Count - 1)], QString::fromLatin1(message));
}

TEST_F(Settings, AReadOnlyFolderAtCloseShowsTheErrorKeepsTheWindowAndTheOldFile)
{
    TSettingsFolder folder;
    Store(folder, "FontName=Courier\nAlarms=1\nAlarm0_t=8:00:00 AM\n");
    const QByteArray old = ReadRaw(folder.File());
    auto form = Start();
    // An empty list, used to clear the alarms. The file still has one, so a save that got through
    // would be visible in it.
    TSafeList none;
    form->Alarms().Assign(none, {});
    {
        // The folder is read-only for this block alone. The end of the scope makes it writable
        // again, which lets the second close below succeed.
        TReadOnlyFolder readOnly(folder.Folder());
        EXPECT_FALSE(form->close());
    }
    EXPECT_TRUE(form->isVisible());
    // Exactly one message, although many values are waiting to be saved: the save gives up at the
    // first failure.
    EXPECT_EQ(Box.Messages, QStringList{"Failed to set data for 'Flags'."});
    // Compared byte for byte: a refused save must not leave a file that is half old and half new.
    EXPECT_EQ(ReadRaw(folder.File()), old);
    ASSERT_TRUE(form->close());
    EXPECT_EQ(Stored(folder)["Alarms"], "0");
}

// Destroyed before the event loop turns again after a refused close: the
// hide of the destruction saves nothing, and reads none of the clock's
// values, which are gone by then.
TEST_F(Settings, AClockDestroyedRightAfterARefusedCloseWritesNothing)
{
    TSettingsFolder folder;
    auto form = Start();
    // A plain file where the settings folder belongs: the save fails.
    WriteRaw(folder.Folder(), "");
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Box.Messages.size(), 1);
    // With the plain file out of the way, a save during the destruction could create the folder.
    // That it does not exist afterwards shows that no save took place; with the file left there, a
    // failed attempt could go unnoticed.
    QFile::remove(folder.Folder());
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(folder.Folder()));
    EXPECT_EQ(Box.Messages.size(), 1);
}

namespace {

// The formats of a region as Qt's own data has them, the same on every
// machine whatever its locale.
TFormatSettings Region(const char* name)
{
    return TFormatSettings::FromLocale(QLocale(QString::fromLatin1(name)));
}

} // namespace

// Written under one region, read under another: the records that this
// version wrote name their formats, so their alarms keep their moments;
// those written before it are read in the current formats, and what does
// not read is kept as it was stored.
TEST_F(Settings, AlarmRecordsKeepTheirMomentsAcrossAChangeOfRegion)
{
    const TDateTime january2 = EncodeDate(2027, 1, 2) + EncodeTime(7, 30, 0, 0);
    const TDateTime christmasEve = EncodeDate(2027, 12, 24) + EncodeTime(18, 15, 0, 0);
    const TDateTime evening = EncodeTime(20, 0, 0, 0);
    // Each case is one start that reads, and where a writer is named, one earlier run that writes.
    // The moments have to be equal across the change of region, while the texts in the file change
    // to the reader's formats.
    const struct {
        const char* writer; // this version wrote the file under it; null: stored as given
        QByteArray stored;  // the records when the file is stored as given
        const char* reader;
        std::vector<TDateTime> moments;     // the alarms read, in order
        std::vector<TAlarmRecord> unread;   // the records kept as they were
        // Alarms that were read come first, then the records kept. This is why "b" stands after
        // "c" in the en_GB case although it was stored before it.
        std::vector<TAlarmRecord> written;  // the file's records after a save
    } cases[] = {
        {"en_US", {}, "en_GB", {january2, christmasEve, evening}, {},
            {{"02/01/2027", "07:30:00", "a"}, {"24/12/2027", "18:15:00", "b"}, {"", "20:00:00", "c"}}},
        {"en_GB", {}, "en_US", {january2, christmasEve, evening}, {},
            {{"1/2/27", "7:30:00 AM", "a"}, {"12/24/27", "6:15:00 PM", "b"}, {"", "8:00:00 PM", "c"}}},
        {"en_US", {}, "de_DE", {january2, christmasEve, evening}, {},
            {{"02.01.27", "07:30:00", "a"}, {"24.12.27", "18:15:00", "b"}, {"", "20:00:00", "c"}}},
        {"de_DE", {}, "C", {january2, christmasEve, evening}, {},
            {{"2 Jan 2027", "07:30:00", "a"}, {"24 Dec 2027", "18:15:00", "b"}, {"", "20:00:00", "c"}}},
        {"C", {}, "ja_JP", {january2, christmasEve, evening}, {},
            {{"2027/01/02", "7時30分00秒", "a"}, {"2027/12/24", "18時15分00秒", "b"}, {"", "20時00分00秒", "c"}}},
        {"ja_JP", {}, "en_US", {january2, christmasEve, evening}, {},
            {{"1/2/27", "7:30:00 AM", "a"}, {"12/24/27", "6:15:00 PM", "b"}, {"", "8:00:00 PM", "c"}}},
        // Written before the formats were named, under en_US: a date that
        // reads under the new region reads as it says there (1/2 is the
        // first of February under en_GB), one that does not is kept.
        {nullptr, "Alarms=3\nAlarm0_d=1/2/2027\nAlarm0_t=7:30:00 AM\nAlarm0_msg=a\nAlarm1_d=12/24/2027\n"
                  "Alarm1_t=6:15:00 PM\nAlarm1_msg=b\nAlarm2_t=8:00:00 PM\nAlarm2_msg=c\n",
            "en_GB", {EncodeDate(2027, 2, 1) + EncodeTime(7, 30, 0, 0), evening}, {{"12/24/2027", "6:15:00 PM", "b"}},
            {{"01/02/2027", "07:30:00", "a"}, {"", "20:00:00", "c"}, {"12/24/2027", "6:15:00 PM", "b"}}},
        {nullptr, "Alarms=3\nAlarm0_d=1/2/2027\nAlarm0_t=7:30:00 AM\nAlarm0_msg=a\nAlarm1_d=12/24/2027\n"
                  "Alarm1_t=6:15:00 PM\nAlarm1_msg=b\nAlarm2_t=8:00:00 PM\nAlarm2_msg=c\n",
            "de_DE", {evening}, {{"1/2/2027", "7:30:00 AM", "a"}, {"12/24/2027", "6:15:00 PM", "b"}},
            {{"", "20:00:00", "c"}, {"1/2/2027", "7:30:00 AM", "a"}, {"12/24/2027", "6:15:00 PM", "b"}}},
        // Named formats that do not read a record (an older version wrote
        // it later, under today's region): the current ones still do.
        {nullptr, "AlarmFormats=\"{\\\"AM\\\":\\\"\\\",\\\"DateSeparator\\\":\\\".\\\",\\\"LongTime\\\":\\\"hh:nn:ss\\\","
                  "\\\"PM\\\":\\\"\\\",\\\"ShortDate\\\":\\\"dd.mm.yy\\\",\\\"ShortTime\\\":\\\"hh:nn\\\","
                  "\\\"TimeSeparator\\\":\\\":\\\",\\\"TwoDigitYearWindow\\\":50}\"\n"
                  "Alarms=2\nAlarm0_d=02.01.27\nAlarm0_t=07:30:00\nAlarm0_msg=a\nAlarm1_d=12/24/27\nAlarm1_t=6:15:00 PM\n"
                  "Alarm1_msg=b\n",
            "en_US", {january2, christmasEve}, {}, {{"1/2/27", "7:30:00 AM", "a"}, {"12/24/27", "6:15:00 PM", "b"}}},
        // Formats that are not ours to read count as none.
        {nullptr, "AlarmFormats={broken\nAlarms=2\nAlarm0_d=1/2/27\nAlarm0_t=7:30:00 AM\nAlarm0_msg=a\n"
                  "Alarm1_t=soon\nAlarm1_msg=b\n",
            "en_US", {january2}, {{"", "soon", "b"}}, {{"1/2/27", "7:30:00 AM", "a"}, {"", "soon", "b"}}},
    };
    // Stands in for the fixture's clock of 2024 during this test. The dated alarms of the table
    // all lie after this noon.
    const TFixedClock now(EncodeDate(2027, 1, 1) + EncodeTime(12, 0, 0, 0));
    for (const auto& c : cases) {
        const std::string name = std::string(c.writer ? c.writer : "stored") + " -> " + c.reader;
        TSettingsFolder folder;
        if (c.writer) {
            // The formats last until the end of the block, longer than the form declared after
            // them, so this run saves and is destroyed under the writer's region before the
            // reader's begins.
            const TFormatScope writer(Region(c.writer));
            auto form = Start();
            const char* texts[] = {"a", "b", "c"};
            int i = 0;
            // Two alarms with a date and one with a bare time of day, so that dates and times are
            // both put through the change of formats.
            for (const TDateTime moment : {january2, christmasEve, evening}) {
                auto* alarm = new TAlarm;
                alarm->AlarmTime = moment;
                alarm->Text = QString::fromLatin1(texts[i++]);
                form->Alarms().Add(alarm);
            }
            form->SettingsEdited();
            ASSERT_TRUE(form->close()) << name;
        } else {
            Store(folder, c.stored);
        }
        const TFormatScope reader(Region(c.reader));
        auto form = Start();
        std::vector<TDateTime> moments;
        for (int i = 0; i < form->Alarms().Count(); ++i)
            moments.push_back(Alarm(*form, i)->AlarmTime);
        EXPECT_EQ(moments, c.moments) << name;
        EXPECT_EQ(form->Alarms().UnreadAlarms(), c.unread) << name;
        ASSERT_TRUE(form->close()) << name;

        const QMap<QString, QString> stored = Stored(folder);
        std::vector<TAlarmRecord> written;
        // Goes as far as the saved count says, so a wrong count shows up as a wrong number of
        // records in the comparison.
        for (int i = 0; i < stored["Alarms"].toInt(); ++i)
            written.push_back({stored[AlarmSettingName(i, Setting::AlarmDate)], stored[AlarmSettingName(i, Setting::AlarmTime)],
                stored[AlarmSettingName(i, Setting::AlarmText)]});
        EXPECT_EQ(written, c.written) << name;
        // After the save the file names the formats of the region that saved it last, not those it
        // was first written in. Records and named formats have to change together.
        EXPECT_EQ(stored["AlarmFormats"], RecordFormatsToText(Region(c.reader))) << name;
        // No value of a record beyond them.
        const QRegularExpression record(QStringLiteral("^Alarm(\\d+)_"));
        // The pattern asks for digits right after "Alarm", so AlarmSound, AlarmFormats and Alarms
        // are passed over. With three records written, a leftover Alarm3_t would fail, since 3 is
        // not below 3.
        for (const QString& key : stored.keys())
            if (const QRegularExpressionMatch match = record.match(key); match.hasMatch()) {
                EXPECT_LT(match.captured(1).toInt(), static_cast<int>(c.written.size())) << name << " " << key.toStdString();
            }
    }
}

// A record kept because it could not be read stays whole however often the
// clock saves and the other alarms change, and comes back once the region
// that wrote it is current again.
TEST_F(Settings, ARecordThatCannotBeReadSurvivesSavesAndComesBackUnderItsRegion)
{
    const TFixedClock now(EncodeDate(2027, 1, 1) + EncodeTime(12, 0, 0, 0));
    TSettingsFolder folder;
    Store(folder, "Alarms=2\nAlarm0_d=12/24/2027\nAlarm0_t=6:15:00 PM\nAlarm0_msg=Party \xc3\xbc\n"
                  "Alarm1_t=8:00:00 PM\nAlarm1_msg=c\n");
    {
        const TFormatScope german(Region("de_DE"));
        for (int run = 0; run < 3; ++run) {
            auto form = Start();
            ASSERT_EQ(form->Alarms().UnreadAlarms().size(), 1u) << run;
            // Alarms come and go around it.
            TSafeList alarms;
            // Run 0 makes one alarm at 9:00, run 1 makes two, at 9:00 and 9:01, and run 2 makes
            // three. The kept record is pushed back by one place each time.
            for (int i = 0; i <= run; ++i) {
                auto* alarm = new TAlarm;
                alarm->AlarmTime = EncodeTime(9, i, 0, 0);
                alarms.Add(alarm);
            }
            // The new alarms replace those loaded, and the kept records are handed over beside
            // them. An edit of the alarms has to pass them on like this for them to reach the next
            // save.
            form->Alarms().Assign(alarms, form->Alarms().UnreadAlarms());
            form->SettingsEdited();
            ASSERT_TRUE(form->close());
            const QMap<QString, QString> stored = Stored(folder);
            // In run 2 there are 3 alarms and 1 kept record, so the count is 4 and the kept record
            // has number 3.
            EXPECT_EQ(stored["Alarms"], QString::number(run + 2));
            EXPECT_EQ(stored[AlarmSettingName(run + 1, Setting::AlarmDate)], "12/24/2027");
            EXPECT_EQ(stored[AlarmSettingName(run + 1, Setting::AlarmTime)], "6:15:00 PM");
            EXPECT_EQ(stored[AlarmSettingName(run + 1, Setting::AlarmText)], QString::fromUtf8("Party ü"));
        }
    }
    // The German scope has ended, so the US formats are current again. The file names the German
    // formats by now, which do not read 12/24/2027; the current ones do, and the last of the four
    // records becomes an alarm.
    auto form = Start();
    EXPECT_TRUE(form->Alarms().UnreadAlarms().empty());
    ASSERT_EQ(form->Alarms().Count(), 4);
    EXPECT_EQ(Alarm(*form, 3)->AlarmTime, EncodeDate(2027, 12, 24) + EncodeTime(18, 15, 0, 0));
    EXPECT_EQ(Alarm(*form, 3)->Text, QString::fromUtf8("Party ü"));
}

// Damaged or written by hand: whatever the file holds that the clock cannot
// read, or reads only as another kind of value, is still there after a start
// and a save, and what it can read loads.
TEST_F(Settings, ADamagedOrHandWrittenFileKeepsEveryRecordAndValueAcrossASave)
{
    const TDateTime eight = EncodeTime(8, 0, 0, 0);
    const TDateTime christmasEve = EncodeDate(2027, 12, 24) + EncodeTime(18, 15, 0, 0);
    const QByteArray two = "Alarm0_t=8:00:00 AM\nAlarm0_msg=a\nAlarm1_d=12/24/2027\nAlarm1_t=6:15:00 PM\nAlarm1_msg=b\n";
    const std::vector<TAlarmRecord> twoWritten{{"", "8:00:00 AM", "a"}, {"12/24/2027", "6:15:00 PM", "b"}};
    using TLoaded = std::vector<std::pair<TDateTime, QString>>;
    const TLoaded twoLoaded{{eight, "a"}, {christmasEve, "b"}};
    // Each case damages one thing and leaves at least one alarm that must still load. A record
    // that reads moves to the front of the saved file, one that does not goes behind it with its
    // texts unchanged.
    const struct {
        const char* name;
        const char* region; // null: the test's own formats
        QByteArray stored;
        TLoaded loaded;
        std::vector<TAlarmRecord> unread;
        // The case with the year 9026 runs under a region that writes years with two digits. "26"
        // would be read back as another year, so the full year is expected in the file.
        std::vector<TAlarmRecord> written; // the records after the save, as texts
        // Checked against raw bytes, because decoding replaces bytes that are not UTF-8: different
        // bytes could then look alike.
        std::vector<QByteArray> kept;      // lines the file still holds byte for byte
        // Left empty where the case does not look at standard error at all; an empty text does not
        // mean that silence is expected.
        QString warning;                   // what standard error says of it
    } cases[] = {
        {"count not a number", nullptr, "Alarms=abc\n" + two, twoLoaded, {}, twoWritten, {}, {}},
        {"count negative", nullptr, "Alarms=-1\n" + two, twoLoaded, {}, twoWritten, {}, {}},
        {"count too large", nullptr, "Alarms=99999999999\n" + two, twoLoaded, {}, twoWritten, {}, {}},
        {"count empty", nullptr, "Alarms=\n" + two, twoLoaded, {}, twoWritten, {}, {}},
        {"no count", nullptr, two, twoLoaded, {}, twoWritten, {}, {}},
        {"message with a comma", nullptr, "Alarms=1\nAlarm0_t=8:00:00 AM\nAlarm0_msg=Party, then cake\n",
            {{eight, "Party, then cake"}}, {}, {{"", "8:00:00 AM", "Party, then cake"}}, {}, {}},
        {"message with a semicolon", nullptr, "Alarms=1\nAlarm0_t=8:00:00 AM\nAlarm0_msg=Buy milk; eggs\n",
            {{eight, "Buy milk; eggs"}}, {}, {{"", "8:00:00 AM", "Buy milk; eggs"}}, {}, {}},
        {"message of bytes", nullptr, "Alarms=1\nAlarm0_t=8:00:00 AM\nAlarm0_msg=@ByteArray(x)\n",
            {{eight, "@ByteArray(x)"}}, {}, {{"", "8:00:00 AM", "@ByteArray(x)"}}, {}, {}},
        {"time with a comma", nullptr, "Alarms=2\nAlarm0_t=6:15:00 PM, x\nAlarm0_msg=b\nAlarm1_t=8:00:00 AM\n",
            {{eight, ""}}, {{"", "6:15:00 PM, x", "b"}}, {{"", "8:00:00 AM", ""}, {"", "6:15:00 PM, x", "b"}}, {}, {}},
        {"time of another type", nullptr, "Alarms=2\nAlarm0_t=8:00:00 AM\nAlarm1_t=@Invalid()\nAlarm1_msg=b\n",
            {{eight, ""}}, {{"", "@Invalid()", "b"}}, {{"", "8:00:00 AM", ""}, {"", "@Invalid()", "b"}}, {}, {}},
        {"empty time", nullptr, "Alarms=2\nAlarm0_t=\nAlarm0_msg=keep\nAlarm1_t=8:00:00 AM\n", {{eight, ""}},
            {{"", "", "keep"}}, {{"", "8:00:00 AM", ""}, {"", "", "keep"}}, {}, {}},
        {"no time", nullptr, "Alarms=2\nAlarm0_d=12/24/2027\nAlarm0_msg=keep\nAlarm1_t=8:00:00 AM\n", {{eight, ""}},
            {{"12/24/2027", "", "keep"}}, {{"", "8:00:00 AM", ""}, {"12/24/2027", "", "keep"}}, {}, {}},
        {"flag as a list", nullptr, "AlarmsOnTop=1, 2\nAlarms=2\n" + two, twoLoaded, {}, twoWritten,
            {"AlarmsOnTop=1, 2\n"}, "AlarmsOnTop"},
        {"flag of bytes", nullptr, "SmartDraw=@ByteArray(0)\nAlarms=2\n" + two, twoLoaded, {}, twoWritten,
            {"SmartDraw=@ByteArray(0)\n"}, "SmartDraw"},
        {"size not a number", nullptr, "FontSize=abc\nAlarms=2\n" + two, twoLoaded, {}, twoWritten,
            {"FontSize=abc\n"}, "FontSize"},
        {"year beyond the two-digit window", "de_DE", "Alarms=1\nAlarm0_d=24.12.9026\nAlarm0_t=18:15:00\n",
            {{EncodeDate(9026, 12, 24) + EncodeTime(18, 15, 0, 0), ""}}, {}, {{"24.12.9026", "18:15:00", ""}}, {},
            {}},
        {"bytes not UTF-8 in a record kept", nullptr,
            "Alarms=2\nAlarm0_t=8:00:00 AM\nAlarm1_t=25:00:00\nAlarm1_msg=caf\xe9 \xff\n", {{eight, ""}},
            {{"", "25:00:00", QString::fromUtf8("caf\xe9 \xff")}},
            {{"", "8:00:00 AM", ""}, {"", "25:00:00", QString::fromUtf8("caf\xe9 \xff")}},
            {"Alarm1_msg=caf\xe9 \xff\n"}, {}},
    };
    for (const auto& c : cases) {
        // Holds a region just for the cases that name one, and then up to the end of the round, so
        // that the start and the save both run under it. It is declared before the form and so
        // outlives it.
        std::optional<TFormatScope> region;
        if (c.region)
            region.emplace(Region(c.region));
        TSettingsFolder folder;
        Store(folder, c.stored);
        // Only the start is captured. What the save might say is not part of the check.
        testing::internal::CaptureStderr();
        auto form = Start();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Box.Messages.isEmpty()) << c.name;
        EXPECT_TRUE(form->FShown) << c.name;
        TLoaded loaded;
        for (int i = 0; i < form->Alarms().Count(); ++i)
            loaded.emplace_back(Alarm(*form, i)->AlarmTime, Alarm(*form, i)->Text);
        EXPECT_EQ(loaded, c.loaded) << c.name;
        EXPECT_EQ(form->Alarms().UnreadAlarms(), c.unread) << c.name;
        if (!c.warning.isEmpty()) {
            // One line end means one message: the value is named once, and nothing else is
            // reported beside it.
            EXPECT_EQ(QString::fromStdString(said).count(u'\n'), 1) << c.name << ": " << said;
            EXPECT_TRUE(QString::fromStdString(said).contains(c.warning)) << c.name << ": " << said;
        }
        ASSERT_TRUE(form->close()) << c.name;

        // What the file holds after the save, read as the clock reads it.
        const QString copy = folder.Path() + QStringLiteral("/after-save.conf");
        // QFile::copy does not overwrite a file that exists, so an older copy has to go first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(folder.File(), copy));
        const TSettingsStore disk = TSettingsStore::IniFile(copy, QStringLiteral("Options"));
        // The count must be a plain number again, whatever stood there before: "abc", -1, nothing
        // or no line at all.
        EXPECT_EQ(disk.ReadString(QStringLiteral("Alarms"), {}), QString::number(c.written.size())) << c.name;
        for (int i = 0; i < static_cast<int>(c.written.size()); ++i) {
            const TAlarmRecord written{disk.ReadString(AlarmSettingName(i, Setting::AlarmDate), {}),
                disk.ReadString(AlarmSettingName(i, Setting::AlarmTime), {}),
                disk.ReadString(AlarmSettingName(i, Setting::AlarmText), {})};
            EXPECT_EQ(written, c.written[i]) << c.name << " record " << i;
        }
        // The alarms loaded are written as texts QSettings reads as texts.
        QSettings* settings = folder.Disk();
        // The loaded alarms take the first places in the file, so this loop stops before the kept
        // records, whose values may be of other types.
        for (int i = 0; i < static_cast<int>(c.loaded.size()); ++i)
            for (const QLatin1String field : {Setting::AlarmDate, Setting::AlarmTime, Setting::AlarmText}) {
                const QVariant value = settings->value(AlarmSettingName(i, field));
                // "Party, then cake" has to be saved in quotes, or QSettings would split it into a
                // list. A missing value has no type, so this also asks for an empty date to be
                // written for an alarm that has none.
                EXPECT_EQ(value.typeId(), QMetaType::QString) << c.name << " " << AlarmSettingName(i, field).toStdString();
            }
        const QByteArray raw = ReadRaw(folder.File());
        for (const QByteArray& line : c.kept)
            EXPECT_TRUE(raw.contains(line)) << c.name << ": " << raw.toStdString();
    }
}

// ---- Days of the week ---------------------------------------------------------------------------

// The days are numbers no region changes, written as QSettings writes a
// text with commas (quoted), so that it reads back as that text; an alarm
// of every day has none, and none is left behind where one was.
TEST_F(Settings, DaysOfTheWeekAreStoredAsNumbersAndReadBackUnderEveryRegion)
{
    const TFixedClock now(EncodeDate(2027, 1, 1) + EncodeTime(12, 0, 0, 0));
    const char* regions[] = {"en_US", "de_DE", "ja_JP", "ar_EG", "fr_FR"};
    // Five writers times three readers make fifteen rounds, each in a folder of its own.
    for (const char* writer : regions)
        for (const char* reader : {"en_US", "de_DE", "ja_JP"}) {
            const std::string name = std::string(writer) + " -> " + reader;
            TSettingsFolder folder;
            // An alarm of every day where an older one had days.
            Store(folder, "Alarm2_days=\"6,7\"\n");
            {
                const TFormatScope formats(Region(writer));
                auto form = Start();
                // One alarm for each kind of result: working days, a weekend, every day, and a
                // single date. A default TWeekdays stands for all seven days, and for it no days
                // are written.
                const std::pair<TDateTime, TWeekdays> alarms[] = {{EncodeTime(6, 45, 0, 0), Days({1, 2, 3, 4, 5})},
                    {EncodeTime(9, 0, 0, 0), Days({6, 7})}, {EncodeTime(20, 0, 0, 0), TWeekdays()},
                    {EncodeDate(2027, 12, 24) + EncodeTime(18, 0, 0, 0), TWeekdays()}};
                for (const auto& [time, days] : alarms) {
                    auto* alarm = new TAlarm;
                    alarm->AlarmTime = time;
                    alarm->Days = days;
                    alarm->Text = QStringLiteral("x");
                    form->Alarms().Add(alarm);
                }
                form->SettingsEdited();
                ASSERT_TRUE(form->close()) << name;
            }
            const QByteArray raw = ReadRaw(folder.File());
            // The line ends on both sides make this a match of the whole line, quotes included.
            // Without the quotes QSettings would read the days as a list.
            EXPECT_TRUE(raw.contains("\nAlarm0_days=\"1,2,3,4,5\"\n")) << name << "\n" << raw.toStdString();
            EXPECT_TRUE(raw.contains("\nAlarm1_days=\"6,7\"\n")) << name;
            // This is the value stored before the start. The alarm that took number 2 rings every
            // day, so the save has to remove the old days, or the next start would give them to
            // it.
            EXPECT_FALSE(raw.contains("Alarm2_days")) << name;
            EXPECT_FALSE(raw.contains("Alarm3_days")) << name;

            const TFormatScope formats(Region(reader));
            auto form = Start();
            ASSERT_EQ(form->Alarms().Count(), 4) << name;
            EXPECT_EQ(Alarm(*form, 0)->Days, Days({1, 2, 3, 4, 5})) << name;
            EXPECT_EQ(Alarm(*form, 0)->AlarmTime, EncodeTime(6, 45, 0, 0)) << name;
            EXPECT_EQ(Alarm(*form, 1)->Days, Days({6, 7})) << name;
            // The kind is not stored but follows from the rest: chosen days give Weekdays, a bare
            // time without them gives Everyday, and a time with a date gives OneDay.
            EXPECT_EQ(Alarm(*form, 1)->Kind(), TAlarmKind::Weekdays) << name;
            EXPECT_EQ(Alarm(*form, 2)->Kind(), TAlarmKind::Everyday) << name;
            EXPECT_EQ(Alarm(*form, 3)->Kind(), TAlarmKind::OneDay) << name;
        }
}

// What an older version reads of such a file: the records' values it
// knows, an alarm of every day at the same time with its message; and a
// file such a version wrote, without days, holds alarms of every day.
TEST_F(Settings, AnOlderVersionReadsAnAlarmOfChosenDaysAsOneOfEveryDay)
{
    TSettingsFolder folder;
    {
        auto form = Start();
        auto* alarm = new TAlarm;
        alarm->AlarmTime = EncodeTime(6, 45, 0, 0);
        alarm->Days = Days({1, 2, 3, 4, 5});
        alarm->Text = QStringLiteral("Work, work");
        form->Alarms().Add(alarm);
        form->SettingsEdited();
        ASSERT_TRUE(form->close());
    }
    const QMap<QString, QString> stored = Stored(folder);
    // Takes the three values that the older version knows and leaves the days out, which is how
    // that version sees the record.
    const TAlarmRecord older{stored["Alarm0_d"], stored["Alarm0_t"], stored["Alarm0_msg"]};
    EXPECT_EQ(older, (TAlarmRecord{"", "6:45:00 AM", "Work, work"}));
    // Read in the current formats alone. The result is a pointer, so it is asserted before it is
    // used.
    const std::unique_ptr<TAlarm> read = RecordToAlarm(older, {FormatSettings()});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind(), TAlarmKind::Everyday);
    EXPECT_EQ(read->AlarmTime, EncodeTime(6, 45, 0, 0));
    // Every value is text to QSettings, as the older version reads them.
    QSettings* disk = folder.Disk();
    for (const char* value : {"Alarm0_d", "Alarm0_t", "Alarm0_msg", "Alarm0_days"})
        EXPECT_EQ(disk->value(value).typeId(), QMetaType::QString) << value;

    // The file after that version saved it: its records as it writes
    // them, the days left where they were.
    Store(folder, "Alarms=2\nAlarm0_d=\nAlarm0_t=6:45:00 AM\nAlarm0_msg=Work\nAlarm0_days=\"1,2,3,4,5\"\n"
                  "Alarm1_d=\nAlarm1_t=8:00:00 PM\nAlarm1_msg=Evening\n");
    auto form = Start();
    ASSERT_EQ(form->Alarms().Count(), 2);
    // The days left in the file still belong to record 0, because the record kept its number.
    EXPECT_EQ(Alarm(*form, 0)->Days, Days({1, 2, 3, 4, 5}));
    // Record 1 has no days in the file, and that means all seven.
    EXPECT_TRUE(Alarm(*form, 1)->Days.All());
    EXPECT_EQ(Alarm(*form, 1)->Kind(), TAlarmKind::Everyday);
}

// Days that cannot be read leave the alarm ringing every day, are told once
// on standard error, and are saved as they were stored. Written by hand
// without quotes, which QSettings would read as a list, they read as the
// text of their line.
TEST_F(Settings, DaysThatCannotBeReadAreToldOnceAndKeptAsStored)
{
    TSettingsFolder folder;
    Store(folder, "Alarms=5\nAlarm0_t=7:00:00 AM\nAlarm0_msg=a\nAlarm0_days=Mo-Fr\n"
                  "Alarm1_t=8:00:00 AM\nAlarm1_msg=b\nAlarm1_days=\"1,9\"\n"
                  "Alarm2_t=9:00:00 AM\nAlarm2_msg=c\nAlarm2_days=\"3\"\n"
                  "Alarm3_t=10:00:00 AM\nAlarm3_msg=d\nAlarm3_days=1,2\n"
                  "Alarm4_t=11:00:00 AM\nAlarm4_msg=e\nAlarm4_days=6, x\n");
    testing::internal::CaptureStderr();
    auto form = Start();
    const std::string told = testing::internal::GetCapturedStderr();
    // The whole output is compared, so the messages must come in the order of the records, and the
    // two records with readable days must cause none.
    EXPECT_EQ(told,
        "Mirelle: the value Alarm0_days in the settings could not be read as days of the week: the alarm rings every "
        "day, and the value is kept as stored\n"
        "Mirelle: the value Alarm1_days in the settings could not be read as days of the week: the alarm rings every "
        "day, and the value is kept as stored\n"
        "Mirelle: the value Alarm4_days in the settings could not be read as days of the week: the alarm rings every "
        "day, and the value is kept as stored\n");
    ASSERT_EQ(form->Alarms().Count(), 5);
    EXPECT_EQ(Alarm(*form, 0)->Kind(), TAlarmKind::Everyday);
    EXPECT_EQ(Alarm(*form, 1)->Kind(), TAlarmKind::Everyday);
    EXPECT_EQ(Alarm(*form, 2)->Days, Days({3}));
    EXPECT_EQ(Alarm(*form, 3)->Days, Days({1, 2}));
    EXPECT_EQ(Alarm(*form, 4)->Kind(), TAlarmKind::Everyday);
    // The first round saves what was read from the hand-written file, the second what was read
    // from the file that the first round wrote. A value that changed a little with each save would
    // be caught in the second.
    for (int save = 0; save < 2; ++save) {
        testing::internal::CaptureStderr();
        form->SettingsEdited();
        ASSERT_TRUE(form->close());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << save;
        const QMap<QString, QString> stored = Stored(folder);
        EXPECT_EQ(stored["Alarm0_days"], "Mo-Fr");
        EXPECT_EQ(stored["Alarm1_days"], "1,9");
        EXPECT_EQ(stored["Alarm2_days"], "3");
        // Stored without quotes at first, the text comes back whole through QSettings, so the save
        // must have quoted it. The same goes for "6, x" below.
        EXPECT_EQ(stored["Alarm3_days"], "1,2");
        EXPECT_EQ(stored["Alarm4_days"], "6, x");
        // Ends the old form before another one opens the same file. The new start gives its
        // warnings again, but outside the capture, so the check for silence covers the save alone.
        form.reset();
        form = Start();
    }
}

// A moment a Repeat left for once (here Saturday 2 January 2027, 00:05 in
// Berlin) is stored beside its record and read back after a restart; one
// that is not its alarm's (passed, at another time of day, beside an alarm
// of every day: what an older version leaves where it renumbers) is dropped
// and not written again; one that is no number is told once and kept as
// stored, as a record that cannot be read keeps its own.
TEST_F(Settings, AMomentForOnceComesBackAfterARestartOnlyBesideItsOwnAlarm)
{
    // The time is in milliseconds, the moments in the file in seconds. 1798844700 - 1798844160 =
    // 540, so the clock stands nine minutes before the moment: 23:56 on Friday evening in Berlin.
    const TZoneClock clock("Europe/Berlin", 1798844160000);
    TSettingsFolder folder;
    {
        auto form = Start();
        auto* alarm = new TAlarm;
        alarm->AlarmTime = EncodeTime(0, 5, 0, 0);
        alarm->Days = Days({1, 2, 3, 4, 5});
        // A Saturday, though the alarm's own days are 1 to 5. The next moment checked after the
        // restart can therefore come only from this value; by its days the alarm would next ring
        // on Monday.
        alarm->Once = 1798844700;
        alarm->Text = QStringLiteral("Snoozed");
        form->Alarms().Add(alarm);
        form->SettingsEdited();
        ASSERT_TRUE(form->close());
    }
    EXPECT_EQ(Stored(folder)["Alarm0_once"], "1798844700");
    {
        auto form = Start();
        ASSERT_EQ(form->Alarms().Count(), 1);
        EXPECT_EQ(Alarm(*form, 0)->Once, 1798844700);
        EXPECT_EQ(form->Alarms().NextMoment(), 1798844700);
    }

    // Record 0 is the one with a moment of its own. The moment in record 2 lies 604800 seconds,
    // one week, before it and has passed; record 1 rings at 12:06 and not at 12:05; record 3 has
    // no days. Record 6 has no readable time, and number 9 lies beyond the count of 7.
    Store(folder, "Alarms=7\nLastCheck=1798844100\n"
                  "Alarm0_t=12:05:00 AM\nAlarm0_msg=own\nAlarm0_days=\"1,2,3,4,5\"\nAlarm0_once=1798844700\n"
                  "Alarm1_t=12:06:00 AM\nAlarm1_msg=another time\nAlarm1_days=\"1,2,3,4,5\"\nAlarm1_once=1798844700\n"
                  "Alarm2_t=12:05:00 AM\nAlarm2_msg=passed\nAlarm2_days=\"1,2,3,4,5\"\nAlarm2_once=1798239900\n"
                  "Alarm3_t=12:05:00 AM\nAlarm3_msg=every day\nAlarm3_once=1798844700\n"
                  "Alarm4_t=12:05:00 AM\nAlarm4_msg=no number\nAlarm4_days=\"1,2,3,4,5\"\nAlarm4_once=soon\n"
                  "Alarm5_t=12:05:00 AM\nAlarm5_msg=a list\nAlarm5_days=\"1,2,3,4,5\"\nAlarm5_once=1, 2\n"
                  "Alarm6_t=25:00:00\nAlarm6_msg=unread\nAlarm6_once=1798844700\n"
                  "Alarm9_once=1798844700\n");
    testing::internal::CaptureStderr();
    auto form = Start();
    // Only the two values that are no numbers and the one unreadable alarm are told. The moments
    // dropped from records 1, 2 and 3 go without a word, and so does the stray value under number
    // 9.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Mirelle: the value Alarm4_once in the settings could not be read: the default is used, and the value is "
        "kept as stored\n"
        "Mirelle: the value Alarm5_once in the settings could not be read: the default is used, and the value is "
        "kept as stored\n"
        "Mirelle: 1 alarm in the settings could not be read in the current date and time formats: kept as stored, "
        "and listed in the options, where they can be deleted\n");
    ASSERT_EQ(form->Alarms().Count(), 6);
    const std::optional<qint64> once[] = {1798844700, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Alarm(*form, i)->Once, once[i]) << i;
    // The text is held by the alarm itself, so it moves with the alarm if the alarms are numbered
    // anew.
    EXPECT_EQ(Alarm(*form, 4)->UnreadOnce, "soon");
    EXPECT_EQ(Alarm(*form, 5)->UnreadOnce, "1, 2");
    for (int save = 0; save < 2; ++save) {
        testing::internal::CaptureStderr();
        form->SettingsEdited();
        ASSERT_TRUE(form->close());
        // Ends the capture and drops its text. It has to be called even though nothing is checked,
        // because googletest allows one capture of standard error at a time.
        testing::internal::GetCapturedStderr();
        const QMap<QString, QString> stored = Stored(folder);
        EXPECT_EQ(stored["Alarm0_once"], "1798844700") << save;
        // Asked with contains(), since an empty value left behind would look the same as a missing
        // one in a comparison.
        for (const char* gone : {"Alarm1_once", "Alarm2_once", "Alarm3_once", "Alarm9_once"})
            EXPECT_FALSE(stored.contains(gone)) << gone << ' ' << save;
        EXPECT_EQ(stored["Alarm4_once"], "soon") << save;
        EXPECT_EQ(stored["Alarm5_once"], "1, 2") << save;
        // Six alarms take the numbers 0 to 5, so the unreadable record keeps number 6. Its moment
        // is not judged against the clock or a time of day, but stays with the record's other
        // texts.
        EXPECT_EQ(stored["Alarm6_once"], "1798844700") << save;
        EXPECT_EQ(stored["Alarm6_t"], "25:00:00") << save;
        form.reset();
        form = Start();
    }
}
