#include "platform/desktop/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
// A stream socket of the system's own: Qt's local socket would bring in all
// of Qt Network, for two lines of text a start.
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#else
#include <QLocalServer>
#include <QLocalSocket>
#endif

namespace {

// How long a start sleeps between looks for a program that holds the lock
// but does not listen yet.
constexpr std::chrono::milliseconds Retry{20};

int Remaining(const QDeadlineTimer& deadline)
{
    return static_cast<int>(deadline.remainingTime());
}

QString ServerNameOf(const QString& lockFileName)
{
    const QByteArray path = QDir::cleanPath(QFileInfo(lockFileName).absoluteFilePath()).toUtf8();
    const QString name = QStringLiteral("instance-")
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32));
#ifdef Q_OS_WIN
    return name;
#else
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name;
#endif
}

} // namespace

TSingleInstance::TSingleInstance(const QString& lockFileName, QObject* parent)
    : QObject(parent), FLock(lockFileName), FServerName(ServerNameOf(lockFileName))
{
    // Stale only when its process is gone: a program may run for months.
    FLock.setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance()
{
    // The socket goes before the lock: closing removes the socket by its
    // name, which the next owner may already have taken.
    FServer.reset();
}

QString TSingleInstance::ServerName() const
{
    return FServerName;
}

TSingleInstance::TStart TSingleInstance::Start(const QString& request, std::chrono::milliseconds wait)
{
    QDir().mkpath(QFileInfo(FLock.fileName()).absolutePath());
    const QDeadlineTimer deadline(wait);
    // Whoever takes the lock is the program; the others hand over to it once
    // it listens, or take the lock when it has ended meanwhile.
    for (;;) {
        if (FLock.tryLock(0))
            return Owner;
        if (FLock.error() != QLockFile::LockFailedError)
            return NoLock;
        if (HandOver(request, deadline))
            return HandedOver;
        if (deadline.hasExpired())
            return NoAnswer;
        QThread::msleep(static_cast<unsigned long>(Retry.count()));
    }
}

#ifdef Q_OS_UNIX

namespace {

// A socket, closed with this.
class TSocket {
public:
    explicit TSocket(int fd) : FFd(fd) {}
    TSocket(TSocket&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    TSocket& operator=(TSocket&&) = delete;
    ~TSocket()
    {
        if (FFd >= 0)
            ::close(FFd);
    }

    int Fd() const { return FFd; }

private:
    int FFd;
};

// Neither end ever waits in a call: each waits in poll or in the event loop.
TSocket StreamSocket()
{
    return TSocket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// None when the name is too long for a socket's path.
std::optional<sockaddr_un> AddressOf(const QString& name)
{
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

const sockaddr* Raw(const sockaddr_un& address)
{
    return reinterpret_cast<const sockaddr*>(&address);
}

bool Interrupted()
{
    return errno == EINTR;
}

bool WouldWait()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

// True once the socket is ready for `events` (or has failed, which the
// next call on it tells); false when the deadline passed first.
bool WaitFor(const TSocket& socket, short events, const QDeadlineTimer& deadline)
{
    pollfd ready{socket.Fd(), events, 0};
    for (;;) {
        const int result = ::poll(&ready, 1, Remaining(deadline));
        if (result > 0)
            return true;
        if (result == 0 || !Interrupted())
            return false;
    }
}

bool Send(const TSocket& socket, QByteArrayView data, const QDeadlineTimer& deadline)
{
    while (!data.isEmpty()) {
        const ssize_t sent = ::send(socket.Fd(), data.data(), static_cast<size_t>(data.size()), MSG_NOSIGNAL);
        if (sent >= 0)
            data = data.sliced(sent);
        else if (!Interrupted() && !(WouldWait() && WaitFor(socket, POLLOUT, deadline)))
            return false;
    }
    return true;
}

// One start's connection to the program, closed with it.
class TConnection : public QSocketNotifier {
public:
    explicit TConnection(TSocket socket, QObject* parent)
        : QSocketNotifier(socket.Fd(), QSocketNotifier::Read, parent), FSocket(std::move(socket))
    {
    }
    // Not watched any more by the time its socket closes.
    ~TConnection() override { setEnabled(false); }

    // The request line once it came, and what came after it so far.
    std::optional<QString> Request;
    QByteArray Received;

    int Fd() const { return FSocket.Fd(); }

private:
    TSocket FSocket;
};

} // namespace

// A listening socket in the file system, removed with it.
struct TSingleInstance::TServer {
    TServer(TSocket socket, QByteArray path)
        : Socket(std::move(socket)), Path(std::move(path)), Ready(Socket.Fd(), QSocketNotifier::Read)
    {
    }
    ~TServer() { ::unlink(Path.constData()); }

    TSocket Socket;
    QByteArray Path;
    QSocketNotifier Ready;
};

bool TSingleInstance::HandOver(const QString& request, const QDeadlineTimer& deadline) const
{
    const std::optional<sockaddr_un> address = AddressOf(FServerName);
    const TSocket socket = StreamSocket();
    // Nobody listening, or a queue that is full, is tried again.
    if (!address || socket.Fd() < 0 || ::connect(socket.Fd(), Raw(*address), sizeof *address) != 0)
        return false;
    if (!Send(socket, request.toUtf8() + '\n', deadline))
        return false;
    // A program that is stopped still accepts the connection: only its
    // answer says it took the request. The word that the answer was heard
    // lets it carry the request out: one that wakes up after this start gave
    // up waiting does nothing of it.
    for (;;) {
        char answer[64];
        const ssize_t got = ::recv(socket.Fd(), answer, sizeof answer, 0);
        if (got > 0 && std::memchr(answer, '\n', static_cast<size_t>(got)))
            break;
        if (got == 0 || (got < 0 && !Interrupted() && !(WouldWait() && WaitFor(socket, POLLIN, deadline))))
            return false;
    }
    return Send(socket, "\n", deadline);
}

void TSingleInstance::Listen()
{
    if (!FLock.isLocked())
        return;
    const std::optional<sockaddr_un> address = AddressOf(FServerName);
    TSocket socket = StreamSocket();
    if (!address || socket.Fd() < 0)
        return;
    // A program that was killed left its socket behind; the lock is ours, so
    // nobody else listens on it.
    ::unlink(address->sun_path);
    if (::bind(socket.Fd(), Raw(*address), sizeof *address) != 0)
        return;
    // Only the user may connect, and nobody can before it listens.
    auto server = std::make_unique<TServer>(std::move(socket), QByteArray(address->sun_path));
    if (::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(server->Socket.Fd(), SOMAXCONN) != 0)
        return;
    FServer = std::move(server);
    connect(&FServer->Ready, &QSocketNotifier::activated, this, &TSingleInstance::Answer);
}

void TSingleInstance::Answer()
{
    for (;;) {
        TSocket accepted(::accept4(FServer->Socket.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (accepted.Fd() < 0)
            return;
        auto* connection = new TConnection(std::move(accepted), this);
        // The request, answered at once; then the start's word that it heard
        // the answer.
        connect(connection, &QSocketNotifier::activated, this, [this, connection] {
            char buffer[256];
            const ssize_t got = ::recv(connection->Fd(), buffer, sizeof buffer, 0);
            if (got < 0 && (Interrupted() || WouldWait()))
                return;
            if (got <= 0) {
                // The start went away.
                connection->setEnabled(false);
                connection->deleteLater();
                return;
            }
            connection->Received.append(buffer, got);
            for (qsizetype end; (end = connection->Received.indexOf('\n')) >= 0;) {
                const QString line = QString::fromUtf8(connection->Received.left(end));
                connection->Received.remove(0, end + 1);
                if (!connection->Request) {
                    connection->Request = line;
                    ::send(connection->Fd(), "\n", 1, MSG_NOSIGNAL);
                    continue;
                }
                connection->setEnabled(false);
                connection->deleteLater();
                // Carried out after the answer: it may open a dialog with a
                // loop of its own.
                QTimer::singleShot(0, this, [this, asked = *connection->Request] {
                    if (OnRequest)
                        OnRequest(asked);
                });
                return;
            }
        });
    }
}

#else

struct TSingleInstance::TServer {
    QLocalServer Server;
};

bool TSingleInstance::HandOver(const QString& request, const QDeadlineTimer& deadline) const
{
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (!socket.waitForConnected(Remaining(deadline)))
        return false;
    socket.write(request.toUtf8() + '\n');
    socket.flush();
    // A program that is stopped still accepts the connection: only its
    // answer says it took the request. The word that the answer was heard
    // lets it carry the request out: one that wakes up after this start gave
    // up waiting does nothing of it.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(Remaining(deadline)))
            return false;
    socket.write("\n");
    return socket.waitForBytesWritten(Remaining(deadline));
}

void TSingleInstance::Listen()
{
    if (!FLock.isLocked())
        return;
    FServer = std::make_unique<TServer>();
    FServer->Server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&FServer->Server, &QLocalServer::newConnection, this, &TSingleInstance::Answer);
    FServer->Server.listen(FServerName);
}

void TSingleInstance::Answer()
{
    while (QLocalSocket* socket = FServer->Server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The request, answered at once; then the start's word that it heard
        // the answer.
        auto request = std::make_shared<std::optional<QString>>();
        const auto take = [this, socket, request] {
            while (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine()).chopped(1);
                if (!*request) {
                    *request = line;
                    socket->write("\n");
                    socket->flush();
                    continue;
                }
                disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
                socket->disconnectFromServer();
                // Carried out after the answer: it may open a dialog with a
                // loop of its own.
                QTimer::singleShot(0, this, [this, asked = **request] {
                    if (OnRequest)
                        OnRequest(asked);
                });
                return;
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        take();
    }
}

#endif
