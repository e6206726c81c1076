/*
 * Drives the settings store against a real file in a folder made for the test, and checks the file
 * as well as the store. Written values wait in the store until Flush puts them into the file, so a
 * typical test writes, flushes, and then reads back through a new store, through QSettings or as
 * raw bytes. The cases cover text that the file's syntax would bend, numbers, damaged files,
 * folders that cannot be written and a process killed while saving. The folder object has to come
 * before the stores, as it decides where they read and write.
 */
#include "TestSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Registry.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

const QString Key = QStringLiteral("Software\\Brask\\Dovrin");

// Each call makes a separate store on the same file, so what a second one reads has come from the
// disk and not from the first one's memory.
TSettingsStore Open()
{
    return TSettingsStore::Registry(Key, QStringLiteral("Options"));
}

// Gives the message of a failed Flush, or an empty string if it succeeded; other exceptions pass
// through.
QString FlushError(TSettingsStore& store)
{
    try {
        store.Flush();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
    return QString();
}

} // namespace

TEST(SettingsStore, LivesInTheUsersConfigurationFolder)
{
    // Without a test folder: $XDG_CONFIG_HOME, else ~/.config.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brask"),
                       QStringLiteral("Dovrin"));
    // Asked before the test folder below is made, while the user's real path is still in force.
    // Only the name is read; nothing is written there.
    EXPECT_EQ(settings.fileName(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                       QStringLiteral("/Brask/Dovrin.conf"));

    TSettingsFolder folder;
    TSettingsStore store = Open();
    store.WriteString(QStringLiteral("FontName"), QStringLiteral("Arial"));
    store.Flush();
    EXPECT_EQ(ReadRaw(folder.File()), "[Options]\nFontName=Arial\n");
}

TEST(SettingsStore, TextComesBackAsTheSameText)
{
    TSettingsFolder folder;
    // Texts the file's syntax would change if written bare: commas make a list, a semicolon starts
    // a comment, @ starts a typed value, and blanks at the ends are dropped.
    const QStringList texts{
        QStringLiteral("309,248,430,279"), QStringLiteral("line 1\r\nline 2\r\n"), QStringLiteral("\"quoted\""),
        QStringLiteral("back\\slash"), QStringLiteral("@Variant(x)"), QStringLiteral("@ByteArray(y)"),
        QStringLiteral("  blanks  "), QString(), QStringLiteral("a=b;c#d[e]"), QStringLiteral("Zürich \u263A"),
        QStringLiteral("x,"), QStringLiteral("\t"), QStringLiteral("%1 %d %s"),
    };
    {
        TSettingsStore store = Open();
        for (int i = 0; i < texts.size(); ++i)
            store.WriteString(QStringLiteral("Text%1").arg(i), texts[i]);
        store.Flush();
    }
    QSettings* disk = folder.Disk();
    const TSettingsStore store = Open();
    for (int i = 0; i < texts.size(); ++i) {
        const QString name = QStringLiteral("Text%1").arg(i);
        // QSettings reads an unquoted 309,248,430,279 as a list of four, so a plain string here
        // shows that the commas were protected.
        EXPECT_EQ(disk->value(name).typeId(), QMetaType::QString) << name.toStdString();
        EXPECT_EQ(disk->value(name).toString(), texts[i]) << name.toStdString();
        EXPECT_EQ(store.ReadString(name, QStringLiteral("default")), texts[i]) << name.toStdString();
    }
}

TEST(SettingsStore, MissingValuesTakeTheDefaultAndNamesAreCaseSensitive)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Options]\nAlarms=3\nEmpty=\n[Other]\nFontName=Other\n");
    const TSettingsStore store = Open();
    EXPECT_EQ(store.ReadString(QStringLiteral("FontName"), QStringLiteral("Arial")), "Arial");
    // An empty value is there, so as text it beats the default; as a number it is no number and
    // gives the default 7 below.
    EXPECT_EQ(store.ReadString(QStringLiteral("Empty"), QStringLiteral("x")), "");
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Alarms"), 0), 3);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("alarms"), 7), 7);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("Empty"), 7), 7);
    EXPECT_EQ(store.ValueNames(), (QStringList{"Alarms", "Empty"}));
}

TEST(SettingsStore, NumbersAreWholeDecimalNumbersOrTheDefault)
{
    // The expected -1 is the default passed to ReadInteger, and no case holds -1 as its number.
    // Blanks may come before the digits but not after. The smallest int is written as -2147483647
    // - 1 because 2147483648 does not fit an int, and as a text that same number gives the
    // default.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},        {"-3", -3},          {"+4", 4},
        {"  5", 5},        {"0", 0},            {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},       {"2147483648", -1},
        {"abc", -1},       {"1.5", -1},         {"12 ", -1},
        {"0x10", -1},      {"$10", -1},         {"", -1},
    };
    TSettingsFolder folder;
    QByteArray file = "[Options]\n";
    // The element's distance from the start of the array is its index, giving N0, N1 and so on.
    // The quotes keep the blanks of "  5" and "12 " from being trimmed as the file is read.
    for (const auto& c : cases)
        file += QByteArray("N") + QByteArray::number(&c - cases) + "=\"" + c.text + "\"\n";
    WriteRaw(folder.File(), file);
    const TSettingsStore store = Open();
    for (const auto& c : cases)
        EXPECT_EQ(store.ReadInteger(QStringLiteral("N%1").arg(&c - cases), -1), c.expected) << c.text;

    TSettingsStore writer = Open();
    writer.WriteInteger(QStringLiteral("Color"), -2147483643);
    writer.Flush();
    EXPECT_EQ(folder.Disk()->value(QStringLiteral("Color")), QStringLiteral("-2147483643"));
}

// Written by hand, a list, bytes or a value of another type to the file's
// syntax, or a line it would cut at a ";": the text the line holds.
TEST(SettingsStore, AValueOfAnotherTypeReadsAsTheTextOfItsLine)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Options]\n"
                            "List=1,2\n"
                            "Bytes=@ByteArray(xy)\n"
                            "Rect=@Rect(1 2 3 4)\n"
                            "Invalid=@Invalid()\n"
                            "Variant=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                            "Cut=Buy milk; eggs \n"
                            "Quoted=\"1,2\"\n"
                            "QuotedCut=\"a;b\"\n"
                            "[Other]\nOther=1,2\n");
    const TSettingsStore store = Open();
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"List", "1,2"}, {"Bytes", "@ByteArray(xy)"}, {"Rect", "@Rect(1 2 3 4)"}, {"Invalid", "@Invalid()"},
        {"Variant", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"}, {"Cut", "Buy milk; eggs"}, {"Quoted", "1,2"},
        {"QuotedCut", "a;b"}};
    for (const auto& c : cases) {
        EXPECT_EQ(store.ReadString(QString::fromLatin1(c.name), QString()), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(store.ReadInteger(QString::fromLatin1(c.name), -1), -1) << c.name;
    }
    EXPECT_EQ(store.ReadString(QStringLiteral("Other"), QStringLiteral("none")), "none");
}

// A line put back as it was holds its very bytes, UTF-8 or not, and reads
// as it did; everything else is written as ever.
TEST(SettingsStore, ALinePutBackKeepsItsBytes)
{
    TSettingsFolder folder;
    // Neither e9 before a comma nor ff is valid UTF-8, so decoding the line as UTF-8 and encoding
    // it again would not give the same bytes.
    WriteRaw(folder.File(), "[Options]\nKept=caf\xe9, \xff\nOther=x\n");
    std::optional<QByteArray> line;
    QString text;
    {
        const TSettingsStore store = Open();
        line = store.ReadLine(QStringLiteral("Kept"));
        text = store.ReadString(QStringLiteral("Kept"), QString());
        EXPECT_EQ(store.ReadLine(QStringLiteral("Missing")), std::nullopt);
    }
    ASSERT_EQ(line, QByteArray("caf\xe9, \xff"));
    TSettingsStore writer = Open();
    writer.WriteLine(QStringLiteral("Moved"), *line);
    writer.WriteString(QStringLiteral("Other"), QStringLiteral("y, z"));
    writer.DeleteValue(QStringLiteral("Kept"));
    writer.Flush();
    const QByteArray raw = ReadRaw(folder.File());
    EXPECT_TRUE(raw.contains("\nMoved=caf\xe9, \xff\n")) << raw.toStdString();
    EXPECT_FALSE(raw.contains("Kept=")) << raw.toStdString();
    const TSettingsStore reader = Open();
    // Compared with what the old line read as, so the test does not fix how such bytes are
    // decoded.
    EXPECT_EQ(reader.ReadString(QStringLiteral("Moved"), QString()), text);
    EXPECT_EQ(reader.ReadString(QStringLiteral("Other"), QString()), "y, z");
}

TEST(SettingsStore, WritingKeepsEverythingElseInTheFile)
{
    TSettingsFolder folder;
    WriteRaw(folder.File(), "[Window]\nTheme=dark\n[Options]\nAlarm2_t=07:30:00\nFontName=Arial\n");
    {
        const TSettingsStore store = Open();
        EXPECT_EQ(store.ReadString(QStringLiteral("FontName"), QString()), "Arial");
    }
    // Nothing written, nothing touched.
    EXPECT_EQ(ReadRaw(folder.File()), "[Window]\nTheme=dark\n[Options]\nAlarm2_t=07:30:00\nFontName=Arial\n");

    TSettingsStore store = Open();
    store.WriteString(QStringLiteral("FontName"), QStringLiteral("Courier"));
    store.Flush();
    QSettings* disk = folder.Disk();
    EXPECT_EQ(disk->value(QStringLiteral("FontName")), "Courier");
    EXPECT_EQ(disk->value(QStringLiteral("Alarm2_t")), "07:30:00");
    // Disk() hands out the settings inside the Options group; without leaving it, Window/Theme
    // would be looked up as Options/Window/Theme.
    disk->endGroup();
    EXPECT_EQ(disk->value(QStringLiteral("Window/Theme")), "dark");
}

TEST(SettingsStore, NoFileNoFolderUntilSomethingIsWritten)
{
    TSettingsFolder folder;
    {
        TSettingsStore store = Open();
        EXPECT_EQ(store.ReadInteger(QStringLiteral("Alarms"), 0), 0);
        store.Flush();
    }
    {
        // Dropped without Flush: a save that failed part-way.
        TSettingsStore store = Open();
        // The store goes away with its value still waiting, so its end must not save.
        store.WriteInteger(QStringLiteral("Alarms"), 3);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.Folder()));
}

// As the XDG base directory standard asks of folders a program makes; one
// that is there keeps its mode.
TEST(SettingsStore, TheFolderIsMadeForTheUserAlone)
{
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions open = owner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const bool there : {false, true}) {
        TSettingsFolder folder;
        if (there) {
            ASSERT_TRUE(QDir().mkdir(folder.Folder()));
            ASSERT_TRUE(QFile::setPermissions(folder.Folder(), open));
        }
        // With no mask set, the mode can only come from the store; a strict umask of the user
        // would hide a folder made too open. The old mask is back before the check.
        const mode_t mask = ::umask(0);
        TSettingsStore store = Open();
        store.WriteString(QStringLiteral("FontName"), QStringLiteral("Arial"));
        store.Flush();
        ::umask(mask);
        // Qt also reports the rights of the current user; they are taken out so that the bits of
        // owner, group and others remain.
        EXPECT_EQ(QFileInfo(folder.Folder()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            there ? open : owner)
            << there;
    }
}

TEST(SettingsStore, AFolderThatCannotBeMadeFailsTheWrite)
{
    TSettingsFolder folder;
    // A file where the folder should be: no one can make the folder.
    WriteRaw(folder.Folder(), "not a folder");
    TSettingsStore store = Open();
    store.WriteString(QStringLiteral("FontName"), QStringLiteral("Arial"));
    // WriteString itself reports nothing; the failure comes with Flush, and the message has the
    // key as it was given, backslashes included.
    EXPECT_EQ(FlushError(store), "Failed to create key Software\\Brask\\Dovrin");
}

TEST(SettingsStore, AReadOnlyFolderFailsTheWriteAndKeepsTheOldFile)
{
    // Also when the old file did not parse, which QSettings keeps reporting
    // in place of the failed write.
    for (const QByteArray& old : {QByteArray("[Options]\nFontName=Arial\n"), QByteArray("[Options\nFontName=Arial\n")}) {
        TSettingsFolder folder;
        WriteRaw(folder.File(), old);
        // Made after the file is in place, and destroyed before the folder, as locals go in
        // reverse order.
        TReadOnlyFolder readOnly(folder.Folder());
        TSettingsStore store = Open();
        store.ReadString(QStringLiteral("FontName"), QString());
        store.WriteInteger(QStringLiteral("FontSize"), 20);
        store.WriteString(QStringLiteral("FontName"), QStringLiteral("Courier"));
        // FontSize was written first and is the one named, although FontName sorts before it.
        EXPECT_EQ(FlushError(store), "Failed to set data for 'FontSize'") << old.constData();
        EXPECT_EQ(ReadRaw(folder.File()), old);
    }
}

TEST(SettingsStore, DamagedFilesReadWhatTheyCanAndAreReplacedWhole)
{
    const QByteArray random = RandomBytes(64 * 1024, 12345);
    const QByteArray valid = "[Options]\nFontName=Courier\nNormPos=\"309,248,430,279\"\nAlarm0_msg=a\\r\\nb\n";
    // Cutting 7 bytes takes off the text of Alarm0_msg and its line break: a, two escapes of two
    // bytes each, b and the line break. The file then ends right after "Alarm0_msg=".
    const QByteArray files[] = {random, valid.left(valid.size() - 7), "[Options]\nFontName=Courier\n\0\0\xff\xfe" + random};
    for (const QByteArray& bytes : files) {
        TSettingsFolder folder;
        WriteRaw(folder.File(), bytes);
        {
            TSettingsStore store = Open();
            for (const char* name : {"FontName", "NormPos", "Alarm0_msg", "Alarms"}) {
                try {
                    store.ReadString(name, QString());
                } catch (const ERegistryException&) {
                    // a value of another type is a fair reading of damage
                }
            }
            store.WriteString(QStringLiteral("FontSize"), QStringLiteral("18"));
            store.Flush();
        }
        QSettings* disk = folder.Disk();
        EXPECT_EQ(disk->status(), QSettings::NoError);
        EXPECT_EQ(disk->value(QStringLiteral("FontSize")), "18");
    }
    // What was readable in the truncated file stays.
    TSettingsFolder folder;
    WriteRaw(folder.File(), files[1]);
    TSettingsStore store = Open();
    EXPECT_EQ(store.ReadString(QStringLiteral("FontName"), QString()), "Courier");
    EXPECT_EQ(store.ReadString(QStringLiteral("NormPos"), QString()), "309,248,430,279");
    store.WriteString(QStringLiteral("FontSize"), QStringLiteral("18"));
    store.Flush();
    EXPECT_EQ(folder.Disk()->value(QStringLiteral("NormPos")), "309,248,430,279");
}

TEST(SettingsStore, ALargeFileReadsAndWrites)
{
    TSettingsFolder folder;
    // Two texts of 5 MiB, one byte a letter, make the file larger than 10 MiB once names and
    // heading are added.
    const QString big(5 * 1024 * 1024, QLatin1Char('x'));
    {
        TSettingsStore store = Open();
        store.WriteString(QStringLiteral("Alarm0_msg"), big);
        store.WriteString(QStringLiteral("Alarm1_msg"), big);
        store.Flush();
    }
    EXPECT_GT(QFileInfo(folder.File()).size(), 10 * 1024 * 1024);
    TSettingsStore store = Open();
    EXPECT_EQ(store.ReadString(QStringLiteral("Alarm1_msg"), QString()), big);
    store.WriteString(QStringLiteral("FontName"), QStringLiteral("Arial"));
    store.Flush();
    EXPECT_EQ(folder.Disk()->value(QStringLiteral("Alarm0_msg")).toString().size(), big.size());
}

// A writer that saves two versions of the settings in turn is killed at
// different moments of a save: the file is always one whole version, the
// last one saved or the one being saved.
TEST(SettingsStore, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
    TSettingsFolder folder;
    constexpr int Values = 2000;
    // Pads the text with dots to 100 letters, so "version 1 " is followed by 90 of them. The
    // number in each value tells which save it came from, and a mix would show.
    const auto version = [](int n) { return QStringLiteral("version %1 ").arg(n).leftJustified(100, QLatin1Char('.')); };
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            for (int n = 1;; ++n) {
                TSettingsStore store = Open();
                store.WriteInteger(QStringLiteral("Version"), n);
                for (int i = 0; i < Values; ++i)
                    store.WriteString(QStringLiteral("Value%1").arg(i), version(n));
                store.Flush();
                const char done = 1;
                // One byte per finished Flush tells the parent how many saves are whole. _exit
                // leaves without running the test program's own cleanup in the child.
                if (write(fds[1], &done, 1) != 1)
                    _exit(1);
            }
        }
        // The parent must give up its copy of the write end, or the read loop below would never
        // see the end of the pipe.
        close(fds[1]);
        // Wait for the first whole save, then kill at a different moment each round.
        char done = 0;
        ASSERT_EQ(read(fds[0], &done, 1), 1);
        // From 0 in the first round to 11 * 1700 = 18700 microseconds in the last.
        usleep(static_cast<useconds_t>(round * 1700));
        kill(child, SIGKILL);
        // Waits until the child is gone, so it can no longer change the file.
        waitpid(child, nullptr, 0);
        // Starts at 1 for the byte already read: with two more in the pipe, saved is 3.
        int saved = 1;
        while (read(fds[0], &done, 1) == 1)
            ++saved;
        close(fds[0]);

        QSettings* disk = folder.Disk();
        ASSERT_EQ(disk->status(), QSettings::NoError);
        const int onDisk = disk->value(QStringLiteral("Version")).toInt();
        // The child may be killed after the file is in place but before its byte is sent, so with
        // 3 counted saves version 4 is right too.
        EXPECT_TRUE(onDisk == saved || onDisk == saved + 1) << onDisk << " after " << saved;
        EXPECT_EQ(disk->childKeys().size(), Values + 1);
        for (int i = 0; i < Values; i += 97)
            ASSERT_EQ(disk->value(QStringLiteral("Value%1").arg(i)).toString(), version(onDisk));
        // The parent process wrote nothing itself; the next start writes as usual.
        TSettingsStore store = Open();
        store.WriteString(QStringLiteral("Version"), QStringLiteral("0"));
        // Whatever the killed save left behind must not block a later one.
        ASSERT_NO_THROW(store.Flush());
    }
}
