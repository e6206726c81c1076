#pragma once

#include <QString>
#include <functional>
#include <utility>

class Exception;

// The application object: its title (the caption of every error box), the
// terminating flag, and the one place where an escaped failure is shown.
class TApplication {
public:
    // caption, message (already with its full stop)
    using TErrorBox = std::function<void(const QString&, const QString&)>;

    TApplication();

    QString Title = QStringLiteral("Mirelle");

    // Set once the program has begun to end; ticks that still arrive do nothing.
    bool Terminating() const { return FTerminating; }
    void Terminate() { FTerminating = true; }

    // Shows the error box for a failure that escaped a handler.
    void ShowException(const QString& message) const;

    // Tests swap the message box for a recorder; an empty box restores the real one.
    void SetErrorBox(TErrorBox box);

private:
    bool FTerminating = false;
    TErrorBox FErrorBox;
};

// The one application object of the program.
TApplication& Application();

// The message as the error box shows it: a full stop is added when it does
// not end with one.
QString ErrorBoxText(const QString& message);

namespace detail {
void ShowEscaped(const std::exception& error);
void ShowUnknown();
}

// Every event handler, slot and timer callback runs inside this guard, so no
// exception ever crosses a Qt frame: the failure is shown in the error box,
// the rest of the handler is skipped and the program goes on.
// Returns false when the handler failed.
template <class Handler>
bool Guard(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        detail::ShowEscaped(error);
    } catch (...) {
        detail::ShowUnknown();
    }
    return false;
}
