#pragma once

#include <QLatin1String>
#include <QString>
#include <chrono>
#include <optional>

class TAutostart;
class TSingleInstance;

// What a start of the program asks of the clock; a later start hands it to
// the clock that runs on the same settings.
namespace Request {
// Come forward.
inline constexpr QLatin1String Show("show");
// Open the options dialog, on its "Alarms" page.
inline constexpr QLatin1String Options("options");
// Open the editor of a new alarm over the options dialog.
inline constexpr QLatin1String NewAlarm("new-alarm");
// Add a further clock: the zone's IANA id follows, "add-clock Asia/Tokyo".
inline constexpr QLatin1String AddClock("add-clock ");
} // namespace Request

// How long a start waits for the clock that runs to take its request.
inline constexpr std::chrono::seconds AnswerWait{3};

// The lock of the clock's settings: one clock runs per settings file.
QString ClockLockFileName();

// The clock's entry in the session's autostart folder: named after its
// desktop entry, it starts the program file that runs. A start at login
// while a clock runs already hands its request over and ends, as any other
// start does.
TAutostart ClockAutostart();

// Hands the request to the clock that runs, if one does: the exit code of
// this start then, after a line on standard error when that clock did not
// take it. Nothing when this start is to be the clock.
std::optional<int> HandOver(TSingleInstance& instance, const QString& request);

// Carries out a request on this clock: the clock comes forward, above the
// other windows, and a dialog open already comes forward in place of a
// second one. A further clock is added at once, also while a dialog is open.
void CarryOut(const QString& request);
