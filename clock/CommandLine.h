#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// What the command line asks for: an exit code when the program is to end
// at once (help or version shown, a wrong option), else the request for the
// clock (see clock/Instance.h).
struct TCommandLine {
    std::optional<int> ExitCode;
    QString Request;
};

// Reads the program's command line before any window exists: --help,
// --version, --options, --new-alarm, --add-clock and Qt's standard options. Ends at once
// also where the window system is one the clock cannot float on. Needs the
// core application object.
TCommandLine ReadCommandLine(const QStringList& arguments);

// The columns the text takes in a terminal: East Asian wide and fullwidth
// characters two, marks that combine with the character before none.
int TerminalCells(QStringView text);
