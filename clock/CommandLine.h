#pragma once

#include <QStringList>
#include <optional>

// Reads the program's command line before any window exists: --help,
// --version and Qt's standard options. Returns the exit code when the
// program is to end at once (help or version shown, a wrong option, a
// window system the clock cannot float on), or nothing when the clock is to
// start. Needs the core application object.
std::optional<int> ReadCommandLine(const QStringList& arguments);
