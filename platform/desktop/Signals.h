#pragma once

#include <functional>

class QObject;

// Runs `handler` on the event loop when the process is asked to end by a
// signal (SIGTERM, SIGINT, SIGHUP), in place of the signal's default of
// ending the process on the spot. The signal handler itself only hands the
// signal over; the rest runs as an ordinary event of `context`, for as long
// as it lives. Where the system has no such signals this does nothing.
void OnTerminationSignal(QObject* context, std::function<void()> handler);
