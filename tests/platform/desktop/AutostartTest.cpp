/*
 * Checks the desktop entry that starts a program with the user's session: where it lies, what it
 * says, and how it is written, replaced, removed or refused. The fixture points XDG_CONFIG_HOME at
 * a temporary folder, so an entry must be asked for its file name while that value is in force.
 * Paths with awkward characters are checked by reading the Exec key back with a small parser, by
 * running desktop-file-validate and, where GLib can start them, by launching the entry with gio.
 * The failure tests also look at the disk afterwards, since a refused or failed call must leave it
 * as it was.
 */
#include "TestSettings.h"
#include "TestSupport.h"

#include "platform/desktop/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

const QString Id = QStringLiteral("org.example.Test");
const QString Comment = QStringLiteral("A test");

// The configuration folder is a new one of the test's own while it lives.
class AutostartTest : public testing::Test {
protected:
    // FPrevious is filled before the constructor's body runs, so it holds the value from before
    // the test.
    AutostartTest() : FPrevious(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit()); }
    // The body runs before the members are destroyed, so the variable no longer names the
    // temporary folder by the time that folder is deleted.
    ~AutostartTest() override { qputenv("XDG_CONFIG_HOME", FPrevious); }

    QString Folder() const { return Config.path() + QStringLiteral("/autostart"); }
    static TAutostart Entry(const QString& program) { return TAutostart(Id, QStringLiteral("Test"), Comment, program); }

    QTemporaryDir Config;
    QTemporaryDir Programs;

private:
    QByteArray FPrevious;
};

// The program an Exec key starts, read as the desktop entry standard
// has it: the string escapes first, then the quoting of one argument, then
// the doubled percent signs. Nothing when the value is not one quoted
// argument.
std::optional<QString> ExecProgram(const QByteArray& entry)
{
    // The newline in the search text ties the key to the start of a line, so a key such as TryExec
    // is not taken for it.
    const qsizetype at = entry.indexOf("\nExec=");
    if (at < 0)
        return std::nullopt;
    // The value starts after the six bytes of the search text and ends before the next newline.
    // With the match at 0 and the value "a" in its quotes, that newline is at 9, and 9 - 0 - 6
    // gives the three bytes wanted.
    const QString value = QString::fromUtf8(entry.mid(at + 6, entry.indexOf('\n', at + 1) - at - 6));
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        // Stepping over the escaped character keeps the second backslash of a pair from starting
        // an escape of its own.
        const QChar next = value[++i];
        unescaped += next == u'n' ? u'\n' : next == u't' ? u'\t' : next == u'r' ? u'\r' : next == u's' ? u' ' : next;
    }
    // The length is checked as well because a lone quotation mark both starts and ends the value.
    if (unescaped.size() < 2 || !unescaped.startsWith(u'"') || !unescaped.endsWith(u'"'))
        return std::nullopt;
    QString program;
    for (qsizetype i = 1; i + 1 < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        // Inside the quotes these three must come after a backslash. A bare quotation mark would
        // end the argument early, so the value would not be one quoted argument.
        if (c == u'"' || c == u'`' || c == u'$')
            return std::nullopt;
        if (c == u'\\') {
            program += unescaped[++i];
        } else if (c == u'%') {
            // One percent sign starts a field code, such as %f, so a pair is needed for a literal
            // one. If the sign is the last character inside the quotes, the closing quote is read
            // here and the value is turned down.
            if (unescaped[++i] != u'%')
                return std::nullopt;
            program += c;
        } else {
            program += c;
        }
    }
    return program;
}

// desktop-file-validate's word on an entry: empty when it has none.
QString Validate(const QString& fileName)
{
    QProcess validate;
    // Complaints may come on either output, and with the two merged they all reach the failure
    // message.
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {fileName});
    // This is also false when the program could not be started, so a system without the validator
    // fails the test instead of passing it.
    if (!validate.waitForFinished(20000))
        return QStringLiteral("desktop-file-validate did not answer");
    const QString said = QString::fromLocal8Bit(validate.readAll()).trimmed();
    // Output with exit code 0 is still returned, so a mere warning fails a test that expects an
    // empty answer.
    return validate.exitCode() == 0 ? said : QStringLiteral("exit %1: %2").arg(validate.exitCode()).arg(said);
}

} // namespace

TEST_F(AutostartTest, TheEntryIsNamedAfterTheDesktopEntryInTheUsersAutostartFolder)
{
    EXPECT_EQ(Entry(QStringLiteral("/usr/bin/x")).FileName(), Folder() + QStringLiteral("/org.example.Test.desktop"));
    // Without the variable, or with a relative path in it, the folder is
    // the one in the home folder.
    const QByteArray home = qgetenv("HOME");
    // HOME is moved to the second temporary folder, so a path built from it cannot be mistaken for
    // one built from XDG_CONFIG_HOME.
    qputenv("HOME", Programs.path().toLocal8Bit());
    for (const QByteArray& config : {QByteArray(), QByteArray("relative/config")}) {
        qputenv("XDG_CONFIG_HOME", config);
        EXPECT_EQ(Entry(QStringLiteral("/usr/bin/x")).FileName(),
            Programs.path() + QStringLiteral("/.config/autostart/org.example.Test.desktop"))
            << config.toStdString();
    }
    // The fixture puts back XDG_CONFIG_HOME but not HOME, so the test does that itself.
    qputenv("HOME", home);
}

TEST_F(AutostartTest, TheEntryStartsTheProgramWithTheSessionAndIsAValidDesktopEntry)
{
    const TAutostart entry = Entry(QStringLiteral("/usr/bin/test-program"));
    EXPECT_EQ(entry.Text(),
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Version=1.4\n"
        "Name=Test\n"
        "Comment=A test\n"
        "Exec=\"/usr/bin/test-program\"\n"
        "Icon=org.example.Test\n"
        "Terminal=false\n"
        "StartupNotify=false\n");
    EXPECT_FALSE(entry.Exists());
    entry.Set(true);
    EXPECT_TRUE(entry.Exists());
    EXPECT_EQ(ReadRaw(entry.FileName()), entry.Text());
    EXPECT_EQ(Validate(entry.FileName()), "");
    entry.Set(false);
    EXPECT_FALSE(entry.Exists());
    EXPECT_TRUE(QDir(Folder()).isEmpty());
    // Nothing to remove is no failure.
    entry.Set(false);
}

// A program in a folder whose name holds what quoting and escaping must
// keep: the session starts that program, with no arguments.
TEST_F(AutostartTest, TheProgramsPathIsQuotedSoTheSessionStartsThatVeryProgram)
{
    // Two layers of escaping add up. A quotation mark in the name is written as two backslashes
    // and the mark: the string escapes leave one backslash, and the quoting leaves the mark. A
    // backslash takes four, which become two and then one. Tab and newline need the string escape
    // alone.
    const struct {
        const char* folder;
        // The %1 is replaced by the temporary folder's path. The doubled percent sign in the
        // per%cent row is no place marker, as no digit follows it, and so it stays.
        const char* exec;
        // GLib, which GNOME's session and others start entries with, takes
        // a doubled percent sign for part of the file name.
        bool glibStarts;
    } cases[] = {
        {"plain", "\"%1/plain/program\"", true},
        {"with space", "\"%1/with space/program\"", true},
        {"quote\"mark", "\"%1/quote\\\\\"mark/program\"", true},
        {"back`tick", "\"%1/back\\\\`tick/program\"", true},
        {"dollar$HOME", "\"%1/dollar\\\\$HOME/program\"", true},
        {"back\\slash", "\"%1/back\\\\\\\\slash/program\"", true},
        {"per%cent", "\"%1/per%%cent/program\"", false},
        {"apos'trophe;semi&amp<>#~*?()|", "\"%1/apos'trophe;semi&amp<>#~*?()|/program\"", true},
        {"tab\tline\nfeed", "\"%1/tab\\tline\\nfeed/program\"", true},
        {"Grüße", "\"%1/Grüße/program\"", true},
    };
    for (const auto& c : cases) {
        const QString folder = Programs.path() + QLatin1Char('/') + QString::fromUtf8(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder)) << c.folder;
        const QString program = folder + QStringLiteral("/program");
        // The script writes the path it was started under and the number of its arguments to the
        // file named by STARTED. With printf and %s, backslashes in the path come out unchanged.
        WriteRaw(program, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$0\" \"$#\" > \"$STARTED\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const TAutostart entry = Entry(program);
        entry.Set(true);
        const QByteArray text = ReadRaw(entry.FileName());
        // The newlines at both ends make this a match of the whole line, so nothing may follow the
        // closing quote.
        EXPECT_TRUE(text.contains("\nExec=" + QString::fromUtf8(c.exec).arg(Programs.path()).toUtf8() + "\n"))
            << c.folder << "\n" << text.toStdString();
        EXPECT_EQ(ExecProgram(text), program) << c.folder;
        EXPECT_EQ(Validate(entry.FileName()), "") << c.folder;
        // Such a row skips the launch alone; its text, its parsed path and its validity have been
        // checked by now.
        if (!c.glibStarts)
            continue;
        const QString started = Programs.path() + QStringLiteral("/started");
        // The file of the row before would otherwise end the wait below at once.
        QFile::remove(started);
        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script inherits the variable through gio, which leaves the entry itself free of
        // arguments.
        environment.insert(QStringLiteral("STARTED"), started);
        launch.setProcessEnvironment(environment);
        launch.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry.FileName()});
        ASSERT_TRUE(launch.waitForFinished(20000)) << c.folder;
        EXPECT_EQ(launch.exitCode(), 0) << c.folder << " " << launch.readAllStandardError().toStdString();
        // The end of gio does not mean that the script has finished, so the test waits for the
        // newline that closes its output.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ReadRaw(started).endsWith('\n'); }, 20000)) << c.folder;
        // The 0 is the argument count: a path split at a space would give a shorter name and a
        // higher count.
        EXPECT_EQ(QString::fromUtf8(ReadRaw(started)), program + QStringLiteral("\n0\n")) << c.folder;
    }
}

TEST_F(AutostartTest, APathWithAControlCharacterIsRefusedAndNothingIsWritten)
{
    // The bell character has no string escape of its own in a desktop entry, unlike the tab and
    // newline that the test above accepts.
    const TAutostart entry = Entry(QStringLiteral("/usr/bin/bell\athere"));
    EXPECT_EQ(ErrorOf<EFCreateError>([&] { entry.Set(true); }),
        "The program's path cannot be written in an autostart entry: /usr/bin/bell\athere");
    // The missing folder shows that the path is checked before anything is created.
    EXPECT_FALSE(QFileInfo::exists(Folder()));
}

// Qt gives an empty path for a program in a folder whose name is not in the
// system's encoding: no entry rather than one that starts nothing.
TEST_F(AutostartTest, AProgramWithoutAFullPathIsRefusedAndNothingIsWritten)
{
    // An empty path, a bare name and a relative path with a folder in it are refused alike.
    for (const QString& program : {QString(), QStringLiteral("dovrin"), QStringLiteral("bin/dovrin")}) {
        EXPECT_EQ(ErrorOf<EFCreateError>([&] { Entry(program).Set(true); }),
            "The path of the program file is unknown (a name in it may not be valid UTF-8), so no autostart "
            "entry can start it")
            << program.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Folder())) << program.toStdString();
    }
}

TEST_F(AutostartTest, MissingFoldersAreMadeForTheUserAlone)
{
    // Neither "new" nor "config" exists yet, so three levels have to be made, the autostart folder
    // being the last.
    const QString config = Config.path() + QStringLiteral("/new/config");
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    // With a umask of 0 the system takes no permissions away, so the narrow mode has to come from
    // the code under test. The mask holds for the whole process and is put back straight after the
    // call.
    const mode_t mask = umask(0);
    Entry(QStringLiteral("/usr/bin/x")).Set(true);
    umask(mask);
    // Qt also reports permissions for the current user in bits of their own. This mask drops them
    // and leaves the nine of owner, group and others.
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString& folder : {Config.path() + QStringLiteral("/new"), config, config + QStringLiteral("/autostart")})
        EXPECT_EQ(QFileInfo(folder).permissions() & everyone, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(config + QStringLiteral("/autostart/org.example.Test.desktop")));
}

// Written to a new file that then takes the entry's name: never half an
// entry, and nothing left beside it.
TEST_F(AutostartTest, AnEntryIsReplacedWhole)
{
    const TAutostart entry = Entry(QStringLiteral("/usr/bin/x"));
    WriteRaw(entry.FileName(), "[Desktop Entry]\nName=Old\n");
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(entry.FileName()).constData(), &before), 0);
    entry.Set(true);
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(entry.FileName()).constData(), &after), 0);
    // Writing into the old file would keep its inode number. A new file that exists beside the old
    // one before the rename has another.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadRaw(entry.FileName()), entry.Text());
    // Hidden files are listed too, as a temporary file may have a name that starts with a dot.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("org.example.Test.desktop")});
}

TEST_F(AutostartTest, AFailureSaysWhatFailedAndLeavesWhatWasThere)
{
    const TAutostart entry = Entry(QStringLiteral("/usr/bin/x"));
    const QByteArray old = "[Desktop Entry]\nName=Old\n";
    WriteRaw(entry.FileName(), old);
    {
        // Making and removing a file both need write permission on the folder, so turning the
        // entry on and turning it off fail for the same reason. The block ends this object's life
        // before the steps below change the folder.
        const TReadOnlyFolder readOnly(Folder());
        for (const bool on : {true, false})
            EXPECT_EQ(ErrorOf<EFCreateError>([&] { entry.Set(on); }),
                QStringLiteral("Cannot %1 the autostart entry %2: Permission denied")
                    .arg(on ? QStringLiteral("write") : QStringLiteral("remove"), entry.FileName()));
    }
    EXPECT_EQ(ReadRaw(entry.FileName()), old);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("org.example.Test.desktop")});

    // A file where the folder should be.
    QFile::remove(entry.FileName());
    QDir(Folder()).removeRecursively();
    // A plain file now has the folder's name, so the folder cannot be made, and the message names
    // the folder instead of the entry.
    WriteRaw(Folder(), "not a folder");
    EXPECT_EQ(ErrorOf<EFCreateError>([&] { entry.Set(true); }), QStringLiteral("Cannot create the autostart folder ") + Folder());
}
