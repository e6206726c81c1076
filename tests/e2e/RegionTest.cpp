// The real program started under one region after another, as a user who
// changes the region format, or whose login session has another locale
// than a terminal, starts it: no alarm is lost or moves to another day, and
// the other stored values read back exactly. The program's wall clock is
// fixed by libfaketime at noon UTC on 1 January 2027, so the alarms' years
// and the two-digit years of short dates do not follow the machine's clock.
#include "TestSettings.h"
#include "e2e/Program.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <vector>

namespace {

// 1 January 2027, 12:00:00 UTC.
constexpr qint64 Noon = 1798804800;

// The message of an alarm: beyond ASCII, with a line break.
const QString Message = QString::fromUtf8("Grüße, 日本語 😀\r\nzweite Zeile");

struct TRecord {
    QString Date, Time, Text;
    bool operator==(const TRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRecord& record)
{
    return out << '{' << record.Date.toStdString() << " | " << record.Time.toStdString() << " | "
               << record.Text.toStdString() << '}';
}

class RegionTest : public testing::Test {
protected:
    QString File() const { return Dir.filePath(QStringLiteral("config/Brask/Dovrin.conf")); }

    // Starts the program under `locale` (an LC_ALL value), waits for its
    // clock and closes it, which saves; what it wrote on standard error.
    QString Run(const char* locale)
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        // The region's formats, with the English texts the test reads.
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        const QString stamp = Dir.filePath(QStringLiteral("faketime"));
        WriteRaw(stamp, "@2027-01-01 12:00:00\n");
        FakeWallClock(environment, stamp);
        TProgram clock(Dir.filePath(QStringLiteral("config")), {environment, {}, true});
        EXPECT_NE(clock.Window(), XCB_WINDOW_NONE) << locale;
        EXPECT_EQ(clock.Close(), 0) << locale;
        return clock.Err();
    }

    // The [Options] values on the disk now, read through a copy: QSettings
    // keeps files it has read in memory.
    QMap<QString, QString> Stored() const
    {
        const QString copy = Dir.filePath(QStringLiteral("copy-") + QUuid::createUuid().toString(QUuid::Id128));
        QFile::copy(File(), copy);
        QSettings disk(copy, QSettings::IniFormat);
        disk.beginGroup(QStringLiteral("Options"));
        QMap<QString, QString> values;
        for (const QString& name : disk.childKeys())
            values[name] = disk.value(name).toString();
        return values;
    }

    // The alarm records the file holds, in order.
    std::vector<TRecord> Records() const
    {
        const QMap<QString, QString> stored = Stored();
        std::vector<TRecord> records;
        for (int i = 0; i < stored.value(QStringLiteral("Alarms")).toInt(); ++i) {
            const QString prefix = QStringLiteral("Alarm%1_").arg(i);
            records.push_back({stored.value(prefix + u'd'), stored.value(prefix + u't'), stored.value(prefix + "msg")});
        }
        return records;
    }

    // The moments of the records, read in the formats of `locale` as the
    // program has them from Qt.
    std::vector<TDateTime> Moments(const char* locale) const
    {
        const TFormatSettings formats = TFormatSettings::FromLocale(QLocale(QString::fromLatin1(locale)));
        std::vector<TDateTime> moments;
        for (const TRecord& record : Records()) {
            try {
                const TDateTime time = StrToTime(record.Time, formats);
                moments.push_back(record.Date.isEmpty() ? time : CombineDateTime(StrToDate(record.Date, formats), time));
            } catch (const EConvertError&) {
                moments.push_back(-1);
            }
        }
        return moments;
    }

    // Every value name that starts like an alarm record's.
    QStringList RecordNames() const
    {
        QStringList names;
        for (const QString& name : Stored().keys())
            if (name.startsWith(QLatin1String("Alarm")) && name.contains(u'_'))
                names << name;
        return names;
    }

    static QStringList NamesOf(int records)
    {
        QStringList names;
        for (int i = 0; i < records; ++i)
            for (const char* field : {"d", "msg", "t"})
                names << QStringLiteral("Alarm%1_%2").arg(i).arg(QLatin1String(field));
        names.sort();
        return names;
    }

    QTemporaryDir Dir;
    const TDateTime January2 = EncodeDate(2027, 1, 2) + EncodeTime(7, 30, 0, 0);
    const TDateTime ChristmasEve = EncodeDate(2027, 12, 24) + EncodeTime(18, 15, 0, 0);
    const TDateTime Evening = EncodeTime(20, 0, 0, 0);
};

// The file as an earlier version wrote it under en_US: no formats named.
QByteArray UnnamedFile()
{
    return "[Options]\nAlarms=3\nAlarm0_d=1/2/2027\nAlarm0_t=7:30:00 AM\nAlarm0_msg=\"Gr\xc3\xbc\xc3\x9f" "e, "
           "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x98\x80\\r\\nzweite Zeile\"\n"
           "Alarm1_d=12/24/2027\nAlarm1_t=6:15:00 PM\nAlarm1_msg=Party\n"
           "Alarm2_d=\nAlarm2_t=8:00:00 PM\nAlarm2_msg=Evening\n"
           "FontSize=24\nFontName=DejaVu Sans\nNormPos=\"100,200,300,260\"\nLastCheck=1798804700\n";
}

} // namespace

TEST_F(RegionTest, AlarmsKeepTheirMomentsThroughEveryRegionAndBack)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WriteRaw(File(), UnnamedFile());
    const std::vector<TDateTime> moments{January2, ChristmasEve, Evening};
    for (const char* locale : {"en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "C", "ja_JP.UTF-8", "en_US.UTF-8"}) {
        EXPECT_FALSE(Run(locale).contains(QLatin1String("could not be read"))) << locale;
        EXPECT_EQ(Moments(locale), moments) << locale;
        const std::vector<TRecord> records = Records();
        ASSERT_EQ(records.size(), 3u) << locale;
        EXPECT_EQ(records[0].Text, Message) << locale;
        EXPECT_EQ(records[1].Text, "Party") << locale;
        EXPECT_EQ(RecordNames(), NamesOf(3)) << locale;
        // The other values read back exactly.
        const QMap<QString, QString> stored = Stored();
        EXPECT_EQ(stored["FontSize"], "24") << locale;
        EXPECT_EQ(stored["FontName"], "DejaVu Sans") << locale;
        EXPECT_EQ(stored["NormPos"].section(u',', 0, 1), "100,200") << locale;
        const qint64 lastCheck = stored["LastCheck"].toLongLong();
        EXPECT_GE(lastCheck, Noon) << locale;
        EXPECT_LE(lastCheck, Noon + 60) << locale;
    }
}

// The file as an earlier version wrote it, started under a region whose
// dates it cannot read: those records are kept as they were, after the one
// that reads, and come back whole under the region that wrote them.
TEST_F(RegionTest, RecordsWrittenBeforeTheFormatsWereNamedAreKeptUntilTheyReadAgain)
{
    ASSERT_TRUE(FakeTimeInstalled()) << "libfaketime is not installed";
    WriteRaw(File(), UnnamedFile());
    const QStringList told = Run("de_DE.UTF-8").split(u'\n').filter(QStringLiteral("could not be read"));
    EXPECT_EQ(told, QStringList{"Mirelle: 2 alarms in the settings could not be read in the current date and time formats: "
                                "kept as stored, and listed in the options, where they can be deleted"});
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"", "20:00:00", "Evening"}, {"1/2/2027", "7:30:00 AM", Message},
                             {"12/24/2027", "6:15:00 PM", "Party"}}));
    EXPECT_EQ(RecordNames(), NamesOf(3));

    EXPECT_FALSE(Run("en_US.UTF-8").contains(QLatin1String("could not be read")));
    EXPECT_EQ(Moments("en_US"), (std::vector<TDateTime>{Evening, January2, ChristmasEve}));
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"", "8:00:00 PM", "Evening"}, {"1/2/27", "7:30:00 AM", Message},
                             {"12/24/27", "6:15:00 PM", "Party"}}));
}
