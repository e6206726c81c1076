#include "e2e/XProxy.h"

#include <QList>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Where the X server of a display listens: in the abstract namespace, where
// libxcb looks first, Xvfb listening there too.
struct TAddress {
    sockaddr_un Unix{};
    socklen_t Length = 0;
};

TAddress Address(const QByteArray& display)
{
    const QByteArray name = "/tmp/.X11-unix/X" + display;
    TAddress address;
    address.Unix.sun_family = AF_UNIX;
    // The name begins with a null.
    std::memcpy(address.Unix.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    address.Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

int Listen(const QByteArray& display)
{
    const TAddress address = Address(display);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address.Unix), address.Length) != 0
        || listen(socket, 16) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

int Connect(const QByteArray& display)
{
    const TAddress address = Address(display);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address.Unix), address.Length) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

// Passes on what `from` has to `to`; false once either is closed.
bool Pass(const pollfd& from, int to)
{
    if (!(from.revents & (POLLIN | POLLHUP | POLLERR)))
        return true;
    char buffer[65536];
    const ssize_t read = ::read(from.fd, buffer, sizeof buffer);
    if (read <= 0)
        return read < 0 && errno == EINTR;
    for (ssize_t sent = 0; sent < read;) {
        const ssize_t now = send(to, buffer + sent, static_cast<std::size_t>(read - sent), MSG_NOSIGNAL);
        if (now < 0 && errno != EINTR)
            return false;
        sent += now > 0 ? now : 0;
    }
    return true;
}

} // namespace

TXProxy::TXProxy() : FPrevious(qgetenv("DISPLAY"))
{
    // ":<display>" or ":<display>.<screen>", as the virtual servers give it.
    const int colon = FPrevious.indexOf(':');
    if (colon < 0)
        throw std::runtime_error("the X proxy needs a local DISPLAY");
    FServer = FPrevious.mid(colon + 1).split('.').first();
    // A display far above those the virtual servers take, each the first
    // free one from 0.
    int display = 1000;
    while (display < 2000 && (FListener = Listen(QByteArray::number(display))) < 0)
        ++display;
    if (FListener < 0 || pipe2(FStop, O_CLOEXEC) != 0)
        throw std::runtime_error("the X proxy found no display to take");
    qputenv("DISPLAY", ":" + QByteArray::number(display));
    FThread = std::thread([this] { Relay(); });
}

TXProxy::~TXProxy()
{
    close(FStop[1]);
    FThread.join();
    for (const TLink& link : FLinks) {
        close(link.Client);
        close(link.Server);
    }
    close(FListener);
    close(FStop[0]);
    qputenv("DISPLAY", FPrevious);
}

void TXProxy::HoldBack()
{
    const std::lock_guard lock(FMutex);
    for (TLink& link : FLinks)
        link.Held = true;
}

void TXProxy::Refuse()
{
    const std::lock_guard lock(FMutex);
    FRefusing = true;
}

void TXProxy::Relay()
{
    for (;;) {
        std::vector<pollfd> watched{{FStop[0], POLLIN, 0}, {FListener, POLLIN, 0}};
        {
            const std::lock_guard lock(FMutex);
            // A held link is still watched for its closing.
            for (const TLink& link : FLinks) {
                const short events = link.Held ? 0 : POLLIN;
                watched.push_back({link.Client, events, 0});
                watched.push_back({link.Server, events, 0});
            }
        }
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            return;
        if (watched[0].revents)
            return;
        const std::lock_guard lock(FMutex);
        // Only this thread adds links or drops them: those watched come first.
        std::vector<TLink> kept;
        for (std::size_t i = 0; i + 2 < watched.size(); i += 2) {
            const TLink& link = FLinks[i / 2];
            const pollfd& client = watched[i + 2];
            const pollfd& server = watched[i + 3];
            const bool open = link.Held ? !((client.revents | server.revents) & (POLLHUP | POLLERR))
                                        : Pass(client, link.Server) && Pass(server, link.Client);
            if (open) {
                kept.push_back(link);
            } else {
                close(link.Client);
                close(link.Server);
            }
        }
        FLinks.swap(kept);
        if (watched[1].revents & POLLIN)
            Accept();
    }
}

void TXProxy::Accept()
{
    const int client = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    if (FRefusing) {
        // Closed once the client has written its setup, which it writes
        // whole before it reads: closed before, it would end a client
        // still writing with SIGPIPE.
        const timeval most{5, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &most, sizeof most);
        char setup[4096];
        recv(client, setup, sizeof setup, 0);
        close(client);
        return;
    }
    const int server = Connect(FServer);
    if (server < 0) {
        close(client);
        return;
    }
    FLinks.push_back({client, server, false});
}
