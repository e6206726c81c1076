#pragma once

#include <QString>
#include <functional>

// Where the connection to the window system breaks (the display went away:
// a logout, a crashed X server), runs `last` (which must neither throw nor
// need the display), then ends the program at once with `message` on
// standard error and exit status 1, rather than through Qt's own exit,
// which prints its diagnostics and runs the program's destructors with its
// windows still alive.
void EndWhenDisplayLost(const QString& message, std::function<void()> last);
