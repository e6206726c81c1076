#include "clock/CommandLine.h"

#include "about/VerInfo.h"
#include "clock/Instance.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimeZone>
#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Qt's own options, handled by the application object once the parser has
// let them through; listed so that --help shows them, in the user's language.
void AddQtOptions(QCommandLineParser& parser)
{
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
        parser.addOption(option.Value
                ? QCommandLineOption(name, description, QCoreApplication::translate("CommandLine", option.Value))
                : QCommandLineOption(name, description));
    }
}

}

TCommandLine ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine",
        "Mirelle: a desktop clock whose digits float above the other windows.\n"
        "On Wayland it runs through XWayland (on Debian and Ubuntu the package xwayland): Wayland lets no\n"
        "program keep its window above the others or choose where it shows, so it does not run on Qt's\n"
        "Wayland platform.\n"
        "The \"Desktop\" page of the options sets where it shows: on every workspace or on one\n"
        "(AllWorkspaces=1, the default, or 0 in its settings), out of the task bar, the pager and the window\n"
        "switcher or in them (InTaskBar=0, the default, or 1), and whether it starts when you log in (an\n"
        "entry in $XDG_CONFIG_HOME/autostart, by default ~/.config/autostart)."));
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
    parser.addOption(help);
    parser.addOption(helpAll);
    parser.addOption(version);
    const QCommandLineOption options(QStringLiteral("options"),
        QCoreApplication::translate("CommandLine", "Open the options on their \"Alarms\" page, in the clock that runs or a new one."));
    const QCommandLineOption newAlarm(QStringLiteral("new-alarm"),
        QCoreApplication::translate("CommandLine", "Open the editor of a new alarm over the options, in the clock that runs or a new one."));
    const QCommandLineOption addClock(QStringLiteral("add-clock"),
        QCoreApplication::translate("CommandLine", "Add a clock showing the time of a zone (an IANA id such as Asia/Tokyo), in the clock that runs or a new one."),
        QCoreApplication::translate("CommandLine", "zone"));
    parser.addOption(options);
    parser.addOption(newAlarm);
    parser.addOption(addClock);
    AddQtOptions(parser);

    if (!parser.parse(arguments)) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: %1\nTry 'dovrin --help' for the options.\n").arg(parser.errorText()));
        return {1, {}};
    }
    if (!parser.positionalArguments().isEmpty()) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: the clock takes no arguments: %1\nTry 'dovrin --help' for the options.\n")
                          .arg(parser.positionalArguments().join(QLatin1Char(' '))));
        return {1, {}};
    }
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        Print(stdout, parser.helpText());
        return {0, {}};
    }
    if (parser.isSet(version)) {
        const TVersionInfo info(QCoreApplication::applicationFilePath());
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
    if (platform.startsWith(QLatin1String("wayland"))) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: the clock does not run on Qt's Wayland platform: Wayland lets no program "
                         "keep its window above the others or choose where it shows. Without the "
                         "platform it runs through XWayland.\n"));
        return {1, {}};
    }
    if (platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: this Wayland session has no X server. Wayland lets no program keep its "
                         "window above the others or choose where it shows, so the clock runs through "
                         "XWayland: install it (on Debian and Ubuntu the package xwayland), have the "
                         "compositor start it, and start the clock again.\n"));
        return {1, {}};
    }
    if (parser.isSet(addClock)) {
        const QString zone = parser.value(addClock);
        if (!QTimeZone(zone.toUtf8()).isValid()) {
            Print(stderr, QCoreApplication::translate("CommandLine", "dovrin: this system knows no time zone %1\n").arg(zone));
            return {1, {}};
        }
        return {std::nullopt, Request::AddClock + zone};
    }
    // A new alarm is edited over the options: it asks for them too.
    if (parser.isSet(newAlarm))
        return {std::nullopt, Request::NewAlarm};
    if (parser.isSet(options))
        return {std::nullopt, Request::Options};
    return {std::nullopt, Request::Show};
}
