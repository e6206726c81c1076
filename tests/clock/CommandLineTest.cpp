// The program's command line, through the built program itself, with no
// display at all: help, the version and a wrong option never open a window.
#include "TestFormats.h"
#include "clock/CommandLine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <set>

namespace {

// Starts the built program as a child process, takes the display out of its environment and
// compares what it prints and how it ends. Dovrin does the run and returns this struct; the tests
// check the exit code, the output and the error text together. Help and the version go to the
// output with code 0, a refusal goes to the error output with code 1, and the other stream must
// stay empty. Languages and Wayland sessions are set up through extra variables for the child.
// Just the counting of terminal cells is tested by a direct call, and the check of the help's
// columns uses the same function.
struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Each setting is a "NAME=value" for the child alone; the test's own environment stays as it is.
// What is not named there is inherited, so a test that depends on the language has to set it.
TRun Dovrin(const QStringList& arguments, const QStringList& settings = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform variable goes as well: one inherited from the test run could give the child a
    // platform that needs no display, and a window would then open unnoticed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // After the removal, so a test can put a display or a platform back. The name ends at the
    // first "=" and the rest is the value: "LC_ALL=de_DE.UTF-8" sets LC_ALL to "de_DE.UTF-8".
    for (const QString& setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess dovrin;
    dovrin.setProcessEnvironment(environment);
    dovrin.start(QStringLiteral(MIRELLE_DOVRIN), arguments);
    // Fails both for a program that could not be started and for one still running after 30
    // seconds, as it would be with a window open.
    EXPECT_TRUE(dovrin.waitForFinished(30000)) << arguments.join(' ').toStdString();
    // After a crash the exit code means nothing, so the normal end is checked separately.
    EXPECT_EQ(dovrin.exitStatus(), QProcess::NormalExit) << arguments.join(' ').toStdString();
    return {dovrin.exitCode(), QString::fromLocal8Bit(dovrin.readAllStandardOutput()),
        QString::fromLocal8Bit(dovrin.readAllStandardError())};
}

}

TEST(CommandLine, VersionPrintsTheProgramFilesVersionWithoutADisplay)
{
    // The last form has one dash before the long name and must count as that name, not as a row of
    // single letters.
    for (const char* option : {"--version", "-v", "-version"}) {
        const TRun run = Dovrin({QString::fromLatin1(option)});
        EXPECT_EQ(run.ExitCode, 0) << option;
        // The macro is a string literal that joins its neighbours, so the whole line is compared,
        // up to the line end.
        EXPECT_EQ(run.Out, QStringLiteral("Mirelle " MIRELLE_FILE_VERSION "\n")) << option;
        EXPECT_EQ(run.Err, "") << option;
    }
}

TEST(CommandLine, HelpListsTheOptionsAndQtsStandardOnes)
{
    const TRun run = Dovrin({QStringLiteral("--help")});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(run.Out.startsWith(QStringLiteral("Usage: "))) << run.Out.toStdString();
    // Looks for the names alone: the descriptions beside them and the order are left open.
    for (const char* listed : {"-h, --help", "-v, --version", "--platform <name[:options]>", "--display <display>",
             "--style <style>", "--qwindowgeometry <geometry>", "--reverse"})
        EXPECT_TRUE(run.Out.contains(QLatin1String(listed))) << listed;
    // The requests a start hands to the clock that runs; the descriptions
    // wrap.
    for (const char* listed :
        {"--options Open the options on their \"Alarms\" page, in the clock that runs or a new one.",
            "--new-alarm Open the editor of a new alarm over the options, in the clock that runs or a new one."})
        EXPECT_TRUE(run.Out.simplified().contains(QLatin1String(listed))) << listed;
    // The settings of the options' "Desktop" page, with their keys.
    EXPECT_TRUE(run.Out.simplified().contains(QLatin1String(
        "The \"Desktop\" page of the options sets where it shows: on every workspace or on one (AllWorkspaces=1, "
        "the default, or 0 in its settings), out of the task bar, the pager and the window switcher or in them "
        "(InTaskBar=0, the default, or 1), and whether it starts when you log in (an entry in "
        "$XDG_CONFIG_HOME/autostart, by default ~/.config/autostart).")))
        << run.Out.toStdString();
}

// In every language the descriptions of the options start in one column of
// the terminal and their lines end by the 79th, counted in cells: a
// Japanese character takes two.
TEST(CommandLine, HelpKeepsItsColumnsInTerminalCellsInEveryLanguage)
{
    // The language is chosen through LC_ALL, which outranks the other locale variables the test
    // run may have set.
    for (const char* language : {"en_US", "de_DE", "fr_FR", "es_ES", "ja_JP"}) {
        const TRun run = Dovrin({QStringLiteral("--help")}, {QStringLiteral("LC_ALL=%1.UTF-8").arg(language)});
        EXPECT_EQ(run.ExitCode, 0) << language;
        const QStringList lines = run.Out.split('\n');
        // The heading above the options is the first line from the third on that starts at the
        // margin and ends in a colon. Searching by shape finds it in any of the languages.
        const qsizetype options = lines.indexOf(QRegularExpression(QStringLiteral("^\\S.*:$")), 2);
        // The search gives -1 when there is no such line, and the loop below would then start at
        // the top of the text.
        ASSERT_GT(options, 0) << language << run.Out.toStdString();
        std::set<int> columns;
        int widest = 0;
        // The text ends in a line break, so the last piece of the split is empty and is left out.
        for (qsizetype i = options + 1; i < lines.size() - 1; ++i) {
            const QString& line = lines[i];
            widest = std::max(widest, TerminalCells(line));
            // Captures what stands before the description: the option's names with at least two
            // spaces after them, or just the indent of a continued line. In "  -h, --help
            // Displays" it is the part before the D. Single spaces inside the names do not end it.
            const QRegularExpressionMatch description = QRegularExpression(QStringLiteral("^(  -\\S.*?  +| +)\\S")).match(line);
            ASSERT_TRUE(description.hasMatch()) << language << ": " << line.toStdString();
            // A set, so lines that agree add nothing. One entry at the end means one column; a
            // description that is out of line adds a second.
            columns.insert(TerminalCells(description.captured(1)));
        }
        EXPECT_EQ(columns.size(), 1u) << language << run.Out.toStdString();
        EXPECT_LE(widest, 79) << language << run.Out.toStdString();
        // The lower bound catches text wrapped far too early, as happens when narrow characters
        // are counted double.
        EXPECT_GE(widest, 70) << language; // and they use the room
    }
}

TEST(CommandLine, TerminalCellsCountWideCharactersTwiceAndMarksNever)
{
    // In the mixed case two kanji make 4 cells, the brackets and the colon 3 and five katakana 10,
    // together 17. The half-width kana takes one cell and the full-width Latin letter two. The
    // combining accent adds nothing to its "e". The last two characters are surrogate pairs in a
    // QString and must count once, as two cells, not once for each half.
    const struct {
        const char* Text;
        int Cells;
    } cases[] = {{"", 0}, {"--help", 6}, {"時刻", 4}, {"ｱ", 1}, {"Ａ", 2}, {"e\u0301", 1}, {"한글", 4}, {"名前[:オプション]", 17},
        {"\U0001F600", 2}, {"\U00020000", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TerminalCells(QString::fromUtf8(c.Text)), c.Cells) << c.Text;
}

TEST(CommandLine, AWrongOptionOrAnArgumentEndsWithAMessageAndNoWindow)
{
    // An unknown long name, an unknown letter, an option without its value and a plain argument.
    // The first three messages are the parser's and the last is the clock's own, but they leave
    // the program in the same form.
    const struct {
        QStringList Arguments;
        const char* Message;
    } cases[] = {
        {{"--bogus"}, "dovrin: Unknown option 'bogus'.\n"},
        {{"-x"}, "dovrin: Unknown option 'x'.\n"},
        {{"--platform"}, "dovrin: Missing value after '--platform'.\n"},
        {{"tomorrow"}, "dovrin: the clock takes no arguments: tomorrow\n"},
    };
    for (const auto& c : cases) {
        // Without a display, a window would end the program with Qt's own
        // complaint about the display rather than with this message.
        const TRun run = Dovrin(c.Arguments);
        EXPECT_EQ(run.ExitCode, 1) << c.Message;
        EXPECT_EQ(run.Out, "") << c.Message;
        // The whole error text is compared, so neither a warning of Qt's nor a second message may
        // slip in.
        EXPECT_EQ(run.Err, QString::fromLatin1(c.Message) + "Try 'dovrin --help' for the options.\n");
    }
}

TEST(CommandLine, WaylandWithoutAnXServerOrQtsWaylandPlatformEndsWithAMessageNamingXWayland)
{
    // Told when there is a Wayland display, no X display and no platform asked for.
    const QString noX = QStringLiteral(
        "dovrin: this Wayland session has no X server. Wayland lets no program keep its window above the others or "
        "choose where it shows, so the clock runs through XWayland: install it (on Debian and Ubuntu the package "
        "xwayland), have the compositor start it, and start the clock again.\n");
    // Told when Qt's Wayland platform is asked for, by the variable or by the option. This goes
    // before the other message, as the second case shows, and it holds with an X display set too.
    const QString chosen = QStringLiteral(
        "dovrin: the clock does not run on Qt's Wayland platform: Wayland lets no program keep its window above the "
        "others or choose where it shows. Without the platform it runs through XWayland.\n");
    // No compositor is needed: the program ends before it would connect.
    const struct {
        QStringList Arguments;
        QStringList Settings;
        // A reference to one of the two texts above, which live longer than the table.
        const QString& Message;
    } cases[] = {
        {{}, {"WAYLAND_DISPLAY=wayland-none"}, noX},
        {{}, {"WAYLAND_DISPLAY=wayland-none", "QT_QPA_PLATFORM=wayland"}, chosen},
        {{}, {"WAYLAND_DISPLAY=wayland-none", "DISPLAY=:none", "QT_QPA_PLATFORM=wayland-egl"}, chosen},
        {{"-platform", "wayland"}, {"DISPLAY=:none"}, chosen},
        {{"--platform=wayland"}, {"WAYLAND_DISPLAY=wayland-none"}, chosen},
    };
    for (const auto& c : cases) {
        const TRun run = Dovrin(c.Arguments, c.Settings);
        const std::string name = (c.Arguments + c.Settings).join(' ').toStdString();
        EXPECT_EQ(run.ExitCode, 1) << name;
        EXPECT_EQ(run.Out, "") << name;
        // Compared in full: the pointer to --help that follows a wrong option does not follow
        // these messages.
        EXPECT_EQ(run.Err, c.Message) << name;
    }
    // Help tells it before anything starts.
    EXPECT_TRUE(Dovrin({QStringLiteral("--help")}).Out.contains(QStringLiteral(
        "On Wayland it runs through XWayland (on Debian and Ubuntu the package xwayland): Wayland lets no\n")));
}

// Under English and C the texts are the program's own, whatever else the
// language list asks for under C.
TEST(CommandLine, HelpAndErrorsAreTheEnglishTextsUnderCAndEnglish)
{
    // The runs under C are the reference; the environments below must print the same, character by
    // character.
    const TRun c = Dovrin({QStringLiteral("--help")}, {QStringLiteral("LC_ALL=C"), QStringLiteral("LANGUAGE=")});
    const TRun wrong = Dovrin({QStringLiteral("--bogus")}, {QStringLiteral("LC_ALL=C"), QStringLiteral("LANGUAGE=")});
    EXPECT_EQ(wrong.Err, "dovrin: Unknown option 'bogus'.\nTry 'dovrin --help' for the options.\n");
    // Each environment settles on English in its own way: by the locale, by en_GB standing before
    // "de" in the language list, by a C locale under which the list is ignored, and by
    // LC_MESSAGES=C, which outranks LANG.
    for (const QStringList& environment : {QStringList{"LC_ALL=en_US.UTF-8", "LANGUAGE="},
             QStringList{"LC_ALL=en_US.UTF-8", "LANGUAGE=en_GB:de"}, QStringList{"LC_ALL=C.UTF-8", "LANGUAGE=de"},
             QStringList{"LC_ALL=", "LC_MESSAGES=C", "LANG=de_DE.UTF-8", "LANGUAGE=ja"}}) {
        EXPECT_EQ(Dovrin({QStringLiteral("--help")}, environment).Out, c.Out) << environment.join(' ').toStdString();
        EXPECT_EQ(Dovrin({QStringLiteral("--bogus")}, environment).Err, wrong.Err) << environment.join(' ').toStdString();
    }
}

// In the tests' pseudo-language every text of --help and of an error, Qt's
// among them, is wrapped: what is left is the options' names.
TEST(CommandLine, HelpAndErrorsGoThroughTranslation)
{
    // In this language a translated text stands between "[[ " and " ]]", so a text that missed
    // translation shows up bare.
    const QStringList pseudo{QStringLiteral("LC_ALL=en_US.UTF-8"), QStringLiteral("LANGUAGE=en_XA")};
    const TRun help = Dovrin({QStringLiteral("--help")}, pseudo);
    EXPECT_EQ(help.ExitCode, 0);
    QString rest = help.Out.simplified();
    // Innermost first: Qt's usage line wraps the program's name and "[options]".
    const QRegularExpression wrapped(QStringLiteral(R"(\[\[ ((?!\[\[ ).)*? \]\])"));
    QString before;
    // One pass removes the wraps that hold no other wrap. "[[ a [[ b ]] c ]]" loses "[[ b ]]"
    // first and the rest in the next pass, so it goes on until a pass changes nothing.
    do {
        before = rest;
        rest.remove(wrapped);
    } while (rest != before);
    // What may remain are the option names and the "<>" around a value's name that was itself
    // wrapped and removed.
    rest.remove(QRegularExpression(QStringLiteral(R"((^| )(-{1,2}[a-z-]+,?|<>)(?= |$))")));
    // Anything left over is a text that does not go through translation; the full help is printed
    // to find it.
    EXPECT_EQ(rest.trimmed(), "") << help.Out.toStdString();
    EXPECT_TRUE(help.Out.simplified().contains(QLatin1String("[[ Displays help on commandline options. ]]")));

    const TRun wrong = Dovrin({QStringLiteral("--bogus")}, pseudo);
    EXPECT_EQ(wrong.ExitCode, 1);
    // Two wraps, as the message is Qt's and the line around it the program's. The line break sits
    // inside the outer wrap because it is part of the translated text.
    EXPECT_EQ(wrong.Err, "[[ dovrin: [[ Unknown option 'bogus'. ]]\nTry 'dovrin --help' for the options.\n ]]");
    const TRun argument = Dovrin({QStringLiteral("now")}, pseudo);
    EXPECT_TRUE(argument.Err.startsWith(QLatin1String("[[ dovrin: the clock takes no arguments: now"))) << argument.Err.toStdString();
}

// In German the program's texts and Qt's are German.
TEST(CommandLine, HelpAndErrorsInGerman)
{
    // LANGUAGE is set too, because a list inherited from the test run could otherwise ask for
    // another language first.
    const QStringList german{QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANGUAGE=de")};
    const TRun help = Dovrin({QStringLiteral("--help")}, german);
    // A mix of Qt's texts and the program's, so a missing catalogue of either one fails the test.
    // Line breaks are folded first, since the wrapping depends on the language.
    for (const char* text : {"Aufruf: ", "Optionen:", "Zeigt Hilfe zu den Kommandozeilenoptionen an.",
             "Mirelle: eine Desktop-Uhr, deren Ziffern über den anderen Fenstern schweben.",
             "Öffnet die Optionen auf ihrer Seite „Alarme“"})
        EXPECT_TRUE(help.Out.simplified().contains(QString::fromUtf8(text))) << text << "\n" << help.Out.toStdString();
    // Both sources in one message: the first line carries Qt's German sentence, the second the
    // program's own hint.
    EXPECT_EQ(Dovrin({QStringLiteral("--bogus")}, german).Err,
        QString::fromUtf8("dovrin: Unbekannte Option 'bogus'.\n„dovrin --help“ zeigt die Optionen.\n"));
}
