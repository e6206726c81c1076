/*
 * Turns the program's arguments into either an exit status, after printing help, the version or an
 * error, or a request for the clock to carry out. ReadCommandLine builds one list of options that
 * feeds both the parser and the help text, then tests the outcomes in a fixed order in which the
 * first match decides. HelpText lays the help out in two columns through Wrap and BreakBefore,
 * with widths from TerminalCells. The usage line and the version lookup ask QCoreApplication for
 * the program's name and path, so the application object must exist by then.
 */
#include "clock/CommandLine.h"

#include "about/VerInfo.h"
#include "clock/Instance.h"
#include "platform/desktop/WindowSystem.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    // The converted bytes are a temporary that lives to the end of this statement, long enough for
    // fputs.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The help's lines end by this column of the terminal, as Qt's do.
constexpr int HelpWidth = 79;

// Where a line may break: at a blank, or beside a wide character (the
// languages written in them put no blanks between words), but never before
// a closing mark or after an opening one.
bool BreakBefore(const QString& text, qsizetype at)
{
    // A break needs a character on both sides; this also keeps the two lookups below within the
    // text.
    if (at <= 0 || at >= text.size())
        return false;
    const QChar before = text[at - 1];
    const QChar after = text[at];
    // The blank goes to the start of the next line, where Wrap trims it off. This test comes
    // before the one for marks, so a blank allows a break even after an opening bracket.
    if (after.isSpace())
        return true;
    if (QStringLiteral("、。，．）」』】〕！？：；ー・),.:;!?]").contains(after) || QStringLiteral("（「『【〔([").contains(before))
        return false;
    return TerminalCells(QStringView(&before, 1)) == 2 || TerminalCells(QStringView(&after, 1)) == 2;
}

// The text in lines of at most `width` cells, broken at its own line breaks
// and where a line would run on.
QStringList Wrap(const QString& text, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString rest = paragraph;
        while (TerminalCells(rest) > width) {
            // The longest start of the rest that fits. With a width of 10, "hello brave world"
            // gives end = 10, in the middle of "brave"; the search back stops at 5, the blank
            // after "hello", and "brave world" goes round again.
            qsizetype end = 0;
            while (end < rest.size() && TerminalCells(QStringView(rest).left(end + 1)) <= width)
                ++end;
            qsizetype at = end;
            while (at > 0 && !BreakBefore(rest, at))
                --at;
            // The lower bound of 1 keeps the loop moving when not even the first character fits
            // the width; with 0 the rest would stay as long as it was and the loop would not end.
            if (at == 0)
                at = std::max<qsizetype>(end, 1); // one word longer than the line
            lines << rest.left(at).trimmed();
            rest = rest.mid(at).trimmed();
        }
        // Added even when empty, so an empty text still gives one line. HelpText relies on that:
        // an option without a description would otherwise lose its row, name included.
        lines << rest;
    }
    return lines;
}

// Qt's layout of the help (usage, description, options), with widths
// counted in terminal cells, where Qt counts characters.
QString HelpText(const QString& description, const QList<QCommandLineOption>& options)
{
    // The fixed words are looked up in the context "QCommandLineParser", where Qt's own catalogues
    // have them. value(0) gives an empty string instead of failing on an empty list. The
    // description goes in with its own line breaks and does not pass through Wrap.
    QString text = QCoreApplication::translate("QCommandLineParser", "Usage: %1")
                       .arg(QCoreApplication::arguments().value(0) + QLatin1Char(' ')
                           + QCoreApplication::translate("QCommandLineParser", "[options]"))
        + QLatin1Char('\n') + description + QStringLiteral("\n\n")
        + QCoreApplication::translate("QCommandLineParser", "Options:") + QLatin1Char('\n');
    QStringList names;
    int column = 0;
    for (const QCommandLineOption& option : options) {
        // One-letter names get one dash and longer ones two, as in "-h, --help".
        QStringList dashed;
        for (const QString& name : option.names())
            dashed << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString listed = dashed.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            listed += QStringLiteral(" <%1>").arg(option.valueName());
        names << listed;
        // One more than the widest name, so that the padding below comes to at least two blanks.
        column = std::max(column, TerminalCells(listed) + 1);
    }
    const QString indent(2, QLatin1Char(' '));
    for (qsizetype i = 0; i < options.size(); ++i) {
        // What is left beside the indent, the name column and its closing blank. If the widest
        // name takes 30 cells, column is 31 and the text gets 79 - 2 - 31 - 1 = 45 cells, starting
        // after cell 34 and ending by cell 79.
        const QStringList lines = Wrap(options[i].description(), HelpWidth - indent.size() - column - 1);
        for (qsizetype line = 0; line < lines.size(); ++line) {
            const QString name = line == 0 ? names[i] : QString();
            // Padded by hand in cells, because a translated value name may hold wide characters.
            // The further lines of a description have an empty name and so start under the first.
            text += indent + name + QString(column - TerminalCells(name) + 1, QLatin1Char(' ')) + lines[line]
                + QLatin1Char('\n');
        }
    }
    return text;
}

// Qt's own options, handled by the application object once the parser has
// let them through; listed so that --help shows them, in the user's language.
void AddQtOptions(QList<QCommandLineOption>& listed)
{
    // The macros only mark the texts for the translation tools; the lookup happens in the loop
    // below, in the same context "CommandLine". The two must agree, or the texts stay
    // untranslated. A null Value marks a switch.
    const struct {
        const char* Name;
        const char* Value;
        const char* Description;
    } options[] = {
        {"platform", QT_TRANSLATE_NOOP("CommandLine", "name[:options]"),
            QT_TRANSLATE_NOOP("CommandLine", "The platform plug-in to use (xcb, wayland, offscreen).")},
        {"platformpluginpath", QT_TRANSLATE_NOOP("CommandLine", "path"),
            QT_TRANSLATE_NOOP("CommandLine", "Where to look for platform plug-ins.")},
        {"platformtheme", QT_TRANSLATE_NOOP("CommandLine", "theme"),
            QT_TRANSLATE_NOOP("CommandLine", "The platform theme to use.")},
        {"plugin", QT_TRANSLATE_NOOP("CommandLine", "plugin"),
            QT_TRANSLATE_NOOP("CommandLine", "An additional plug-in to load.")},
        {"display", QT_TRANSLATE_NOOP("CommandLine", "display"),
            QT_TRANSLATE_NOOP("CommandLine", "The X display to use (hostname:screen).")},
        {"geometry", QT_TRANSLATE_NOOP("CommandLine", "geometry"),
            QT_TRANSLATE_NOOP("CommandLine", "The first window's geometry, on X11.")},
        {"qwindowgeometry", QT_TRANSLATE_NOOP("CommandLine", "geometry"),
            QT_TRANSLATE_NOOP("CommandLine", "The first window's geometry.")},
        {"qwindowicon", QT_TRANSLATE_NOOP("CommandLine", "icon"),
            QT_TRANSLATE_NOOP("CommandLine", "The windows' default icon.")},
        {"qwindowtitle", QT_TRANSLATE_NOOP("CommandLine", "title"),
            QT_TRANSLATE_NOOP("CommandLine", "The first window's title.")},
        {"session", QT_TRANSLATE_NOOP("CommandLine", "session"),
            QT_TRANSLATE_NOOP("CommandLine", "Restore the application from a session.")},
        {"style", QT_TRANSLATE_NOOP("CommandLine", "style"),
            QT_TRANSLATE_NOOP("CommandLine", "The widget style.")},
        {"stylesheet", QT_TRANSLATE_NOOP("CommandLine", "file"),
            QT_TRANSLATE_NOOP("CommandLine", "A style sheet for the widgets.")},
        {"reverse", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Lay out from right to left.")},
        {"widgetcount", nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "Report the widgets left undestroyed at the end.")},
    };
    for (const auto& option : options) {
        const QString name = QString::fromLatin1(option.Name);
        const QString description = QCoreApplication::translate("CommandLine", option.Description);
        // The value's name does more than fill the help: with it the parser takes the next
        // argument as the option's value. Without it that argument would count as positional, and
        // ReadCommandLine would refuse it.
        listed << (option.Value
                ? QCommandLineOption(name, description, QCoreApplication::translate("CommandLine", option.Value))
                : QCommandLineOption(name, description));
    }
}

}

// Counts the columns a text takes in a terminal: "日本" is 4, and "e" followed by a combining acute
// accent is 1.
int TerminalCells(QStringView text)
{
    int cells = 0;
    // By code points, not UTF-16 units: U+1F600 is two units but one character, two cells wide.
    for (const char32_t c : text.toUcs4()) {
        // Combining marks and format characters take no column of their own, nor do the Hangul
        // vowels and final consonants from U+1160 on, which join the leading consonant before
        // them.
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || category == QChar::Other_Format
            || (c >= 0x1160 && c <= 0x11FF))
            continue;
        // East Asian wide and fullwidth characters.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || c == 0x2329 || c == 0x232A
            || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF)
            || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xA960 && c <= 0xA97F)
            || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE10 && c <= 0xFE19)
            || (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)
            || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
        cells += wide ? 2 : 1;
    }
    return cells;
}

// The first argument is taken for the program's name and skipped, as QCommandLineParser expects. A
// result with a status means the program should end with it: 0 after help or the version, 1 after
// an error. Without a status, the second field holds the request.
TCommandLine ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QString description = QCoreApplication::translate("CommandLine",
        "Mirelle: a desktop clock whose digits float above the other windows.\n"
        "On Wayland it runs through XWayland (on Debian and Ubuntu the package xwayland): Wayland lets no\n"
        "program keep its window above the others or choose where it shows, so it does not run on Qt's\n"
        "Wayland platform.\n"
        "The \"Desktop\" page of the options sets where it shows: on every workspace or on one\n"
        "(AllWorkspaces=1, the default, or 0 in its settings), out of the task bar, the pager and the window\n"
        "switcher or in them (InTaskBar=0, the default, or 1), and whether it starts when you log in (an\n"
        "entry in $XDG_CONFIG_HOME/autostart, by default ~/.config/autostart).");
    // Qt's options are single-dash words (-platform, -display).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's help and version options, with their texts in the program's
    // catalogues: Qt's own lack some of them in some languages.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Displays help on commandline options."));
    const QCommandLineOption helpAll(QStringLiteral("help-all"),
        QCoreApplication::translate("CommandLine", "Displays help including Qt specific options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Displays version information."));
    QList<QCommandLineOption> listed{help, helpAll, version};
    const QCommandLineOption options(QStringLiteral("options"),
        QCoreApplication::translate("CommandLine", "Open the options on their \"Alarms\" page, in the clock that runs or a new one."));
    const QCommandLineOption newAlarm(QStringLiteral("new-alarm"),
        QCoreApplication::translate("CommandLine", "Open the editor of a new alarm over the options, in the clock that runs or a new one."));
    const QCommandLineOption addClock(QStringLiteral("add-clock"),
        QCoreApplication::translate("CommandLine", "Add a clock showing the time of a zone (an IANA id such as Asia/Tokyo), in the clock that runs or a new one."),
        QCoreApplication::translate("CommandLine", "zone"));
    listed << options << newAlarm << addClock;
    // A new option belongs in this list: outside it, the parser would refuse the option and the
    // help would not show it.
    AddQtOptions(listed);
    parser.addOptions(listed);

    // parse() only reports, where process() would print and end the program itself. Errors come
    // first, so an unknown option beside --help gives the error and status 1, not the help.
    if (!parser.parse(arguments)) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: %1\nTry 'dovrin --help' for the options.\n").arg(parser.errorText()));
        return {1, {}};
    }
    if (!parser.positionalArguments().isEmpty()) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: the clock takes no arguments: %1\nTry 'dovrin --help' for the options.\n")
                          .arg(parser.positionalArguments().join(QLatin1Char(' '))));
        return {1, {}};
    }
    // Both print the same text, since the list already holds Qt's options. Help and version are
    // answered before the checks of the window system, so they also work in a session where the
    // clock cannot run.
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        Print(stdout, HelpText(description, listed));
        return {0, {}};
    }
    if (parser.isSet(version)) {
        const TVersionInfo info(QCoreApplication::applicationFilePath());
        // Tested before the version number is read from the same record.
        if (!info.FixedInfo()) {
            Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: the program file has no version information\n"));
            return {1, {}};
        }
        Print(stdout, QStringLiteral("Mirelle %1\n").arg(VersionNumberToString(info.FileVersionNumber())));
        return {0, {}};
    }
    // Refused before Qt opens the window system: without an X server Qt
    // would end the program with its own complaint about plug-ins.
    const QString platform = parser.isSet(QStringLiteral("platform")) ? parser.value(QStringLiteral("platform"))
                                                                      : qEnvironmentVariable("QT_QPA_PLATFORM");
    // The option on the command line wins over the environment variable. Comparing only the start
    // also catches names such as "wayland-egl" and a platform followed by its options.
    if (RunsOnXServer() && platform.startsWith(QLatin1String("wayland"))) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: the clock does not run on Qt's Wayland platform: Wayland lets no program "
                         "keep its window above the others or choose where it shows. Without the "
                         "platform it runs through XWayland.\n"));
        return {1, {}};
    }
    // Only when no platform was named: "-platform offscreen", for one, needs no X server and
    // passes. With neither display variable set this message would not fit, and the start goes on.
    if (RunsOnXServer() && platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY")
        && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: this Wayland session has no X server. Wayland lets no program keep its "
                         "window above the others or choose where it shows, so the clock runs through "
                         "XWayland: install it (on Debian and Ubuntu the package xwayland), have the "
                         "compositor start it, and start the clock again.\n"));
        return {1, {}};
    }
    // The requests exclude one another: --add-clock wins over --new-alarm, and that over
    // --options.
    if (parser.isSet(addClock)) {
        const QString zone = parser.value(addClock);
        if (!QTimeZone(zone.toUtf8()).isValid()) {
            Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: this system knows no time zone %1\n").arg(zone));
            return {1, {}};
        }
        // The zone travels in the same string, right behind the AddClock prefix, so whoever reads
        // the request must split it there.
        return {std::nullopt, Request::AddClock + zone};
    }
    // A new alarm is edited over the options: it asks for them too.
    if (parser.isSet(newAlarm))
        return {std::nullopt, Request::NewAlarm};
    if (parser.isSet(options))
        return {std::nullopt, Request::Options};
    // Also the outcome when only Qt's own options were given, such as -style.
    return {std::nullopt, Request::Show};
}
