#include "platform/desktop/Signals.h"

#include <QObject>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler's end of the hand-over: writing to a socket is safe
// in a signal handler, and the event loop wakes on the other end.
int SignalWriteEnd = -1;

void HandOver(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a signal the loop has still to see.
    [[maybe_unused]] const ssize_t written = ::write(SignalWriteEnd, &byte, 1);
    errno = saved;
}

} // namespace

void OnTerminationSignal(QObject* context, std::function<void()> handler)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    SignalWriteEnd = ends[0];
    auto* notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [read = ends[1], handler = std::move(handler)] {
        char bytes[16];
        while (::read(read, bytes, sizeof bytes) > 0) {
        }
        handler();
    });

    struct sigaction action = {};
    action.sa_handler = HandOver;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

#else

void OnTerminationSignal(QObject*, std::function<void()>) {}

#endif
