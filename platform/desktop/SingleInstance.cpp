#include "platform/desktop/SingleInstance.h"

#include "platform/core/Folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
// A stream socket of the system's own: Qt's local socket would bring in all
// of Qt Network, for two lines of text a start.
#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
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

#ifdef Q_OS_UNIX
// The user's runtime folder. A relative XDG_RUNTIME_DIR counts as none, as
// the XDG base directory standard has it; without one the standard asks for
// a replacement of the same kind, here in the temporary folder, under the
// name Qt's programs use for it.
QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime);
    const passwd* user = ::getpwuid(::geteuid());
    const QString name = user && user->pw_name && *user->pw_name ? QFile::decodeName(user->pw_name)
                                                                 : QString::number(::geteuid());
    return QDir::tempPath() + QStringLiteral("/runtime-") + name;
}

// The replacement folder is made when missing, and used only while it is a
// folder of the user's that nobody else may enter: anyone may make one of
// that name in the temporary folder first.
bool IsPrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat folder {};
    return ::lstat(path.constData(), &folder) == 0 && S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid()
        && (folder.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool IsUsableRuntimeFolder(const QString& folder)
{
    return QDir::isAbsolutePath(qEnvironmentVariable("XDG_RUNTIME_DIR")) || IsPrivateFolder(QFile::encodeName(folder));
}
#endif

QString ServerNameOf(const QString& lockFileName)
{
    const QByteArray path = QDir::cleanPath(QFileInfo(lockFileName).absoluteFilePath()).toUtf8();
    const QString name = QStringLiteral("instance-")
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32));
#ifdef Q_OS_WIN
    return name;
#else
    return RuntimeFolder() + QLatin1Char('/') + name;
#endif
}

#ifdef Q_OS_UNIX
// How long ago a moment was, or is to come.
std::chrono::nanoseconds Age(const timespec& moment)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto age = std::chrono::seconds(now.tv_sec - moment.tv_sec)
        + std::chrono::nanoseconds(now.tv_nsec - moment.tv_nsec);
    return age < age.zero() ? -age : age;
}

constexpr std::chrono::seconds YoungLock{1};

// A lock file that says nothing readable was left by a power cut or a full
// disk, unless a program is making it this moment: QLockFile holds a file
// lock on it from before it writes, and a file that young is left alone.
// Removed while holding that lock and only while the name is still that
// file, so two starts that find it together remove it once.
void RemoveUnreadableLock(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application))
        return;
    const QByteArray path = QFile::encodeName(lock.fileName());
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && Age(held.st_mtim) >= YoungLock && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && !lock.getLockInfo(&pid, &host, &application) && ::lstat(path.constData(), &named) == 0
        && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(path.constData());
    ::close(fd);
}
#endif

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

QString TSingleInstance::LockFileName() const
{
    return FLock.fileName();
}

TSingleInstance::TStart TSingleInstance::Start(const QString& request, std::chrono::milliseconds wait)
{
    MakePrivatePath(QFileInfo(FLock.fileName()).absolutePath());
    const QDeadlineTimer deadline(wait);
    // Whoever takes the lock is the program; the others hand over to it once
    // it listens, or take the lock when it has ended meanwhile.
    for (;;) {
#ifdef Q_OS_UNIX
        RemoveUnreadableLock(FLock);
#endif
        if (FLock.tryLock(0))
            return Owner;
        // A program that took the lock before the disk filled still takes
        // the request; without it there is nobody to wait for.
        if (FLock.error() != QLockFile::LockFailedError)
            return HandOver(request, deadline) == Taken ? HandedOver : NoLock;
        const THandOver handOver = HandOver(request, deadline);
        if (handOver == Taken)
            return HandedOver;
        if (deadline.hasExpired())
            return handOver == Unanswered ? NoAnswer : Unreachable;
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
    void Close()
    {
        if (FFd >= 0)
            ::close(std::exchange(FFd, -1));
    }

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

// What the program takes from the starts that reach it: a request is one
// short word, and a start says it at once and gives up after its wait.
// Anything beyond goes, so that nothing sent or left open on the socket
// fills the program's descriptors or holds up its clock.
constexpr qsizetype MaxRequest = 256;
constexpr std::chrono::seconds ConnectionTime{5};
constexpr size_t MaxConnections = 32;

// Out of descriptors, the waiting start would wake the loop again at once:
// it is looked at again after this.
constexpr std::chrono::milliseconds AcceptPause{100};

} // namespace

// One start's connection to the program.
struct TSingleInstance::TConnection : QSocketNotifier {
    TConnection(TSocket socket, QObject* parent)
        : QSocketNotifier(socket.Fd(), QSocketNotifier::Read, parent), Socket(std::move(socket))
    {
    }
    // Not watched any more by the time its socket closes.
    ~TConnection() override { setEnabled(false); }

    TSocket Socket;
    // The request line once it came, and what came after it so far.
    std::optional<QString> Request;
    QByteArray Received;
};

// A listening socket in the file system, removed with it, and the
// connections it took, the oldest first.
struct TSingleInstance::TServer {
    TServer(TSocket socket, QByteArray path)
        : Socket(std::move(socket)), Path(std::move(path)), Ready(Socket.Fd(), QSocketNotifier::Read)
    {
    }
    ~TServer() { ::unlink(Path.constData()); }

    TSocket Socket;
    QByteArray Path;
    QSocketNotifier Ready;
    std::deque<TConnection*> Open;
};

TSingleInstance::THandOver TSingleInstance::HandOver(const QString& request, const QDeadlineTimer& deadline) const
{
    if (!IsUsableRuntimeFolder(QFileInfo(FServerName).path()))
        return NotListening;
    const std::optional<sockaddr_un> address = AddressOf(FServerName);
    const TSocket socket = StreamSocket();
    // Nobody listening, or a queue that is full, is tried again.
    if (!address || socket.Fd() < 0 || ::connect(socket.Fd(), Raw(*address), sizeof *address) != 0)
        return NotListening;
    if (!Send(socket, request.toUtf8() + '\n', deadline))
        return Unanswered;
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
            return Unanswered;
    }
    return Send(socket, "\n", deadline) ? Taken : Unanswered;
}

void TSingleInstance::Listen()
{
    if (!FLock.isLocked() || !IsUsableRuntimeFolder(QFileInfo(FServerName).path()))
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
    // A few at a time, so that the clock ticks between them in a flood.
    for (size_t taken = 0; taken < MaxConnections; ++taken) {
        TSocket accepted(::accept4(FServer->Socket.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (accepted.Fd() < 0) {
            if (errno == EMFILE || errno == ENFILE) {
                FServer->Ready.setEnabled(false);
                QTimer::singleShot(AcceptPause, this, [this] {
                    if (FServer)
                        FServer->Ready.setEnabled(true);
                });
            }
            return;
        }
        // Full: the oldest that has not said its request goes, else the
        // oldest; a start that said it is about to end.
        if (FServer->Open.size() >= MaxConnections) {
            const auto silent = std::find_if(
                FServer->Open.begin(), FServer->Open.end(), [](const TConnection* open) { return !open->Request; });
            Drop(silent != FServer->Open.end() ? *silent : FServer->Open.front());
        }
        auto* connection = new TConnection(std::move(accepted), this);
        FServer->Open.push_back(connection);
        QTimer::singleShot(ConnectionTime, connection, [this, connection] { Drop(connection); });
        connect(connection, &QSocketNotifier::activated, this, [this, connection] { Read(connection); });
        // A start says its request as it connects.
        Read(connection);
    }
}

void TSingleInstance::Read(TConnection* connection)
{
    char buffer[256];
    const ssize_t got = ::recv(connection->Socket.Fd(), buffer, sizeof buffer, 0);
    if (got < 0 && (Interrupted() || WouldWait()))
        return;
    if (got <= 0) {
        // The start went away.
        Drop(connection);
        return;
    }
    // The request, answered at once; then the start's word that it heard
    // the answer.
    connection->Received.append(buffer, got);
    for (qsizetype end; (end = connection->Received.indexOf('\n')) >= 0;) {
        const QString line = QString::fromUtf8(connection->Received.left(end));
        connection->Received.remove(0, end + 1);
        if (!connection->Request) {
            connection->Request = line;
            ::send(connection->Socket.Fd(), "\n", 1, MSG_NOSIGNAL);
            continue;
        }
        const QString asked = *connection->Request;
        Drop(connection);
        // Carried out after the answer: it may open a dialog with a loop of
        // its own.
        QTimer::singleShot(0, this, [this, asked] {
            if (OnRequest)
                OnRequest(asked);
        });
        return;
    }
    if (connection->Received.size() > MaxRequest)
        Drop(connection);
}

// Closed at once, not when the loop comes round: a flood must not hold
// descriptors meanwhile.
void TSingleInstance::Drop(TConnection* connection)
{
    const auto at = std::find(FServer->Open.begin(), FServer->Open.end(), connection);
    if (at == FServer->Open.end())
        return;
    FServer->Open.erase(at);
    connection->setEnabled(false);
    connection->Socket.Close();
    connection->deleteLater();
}

#else

struct TSingleInstance::TServer {
    QLocalServer Server;
};

TSingleInstance::THandOver TSingleInstance::HandOver(const QString& request, const QDeadlineTimer& deadline) const
{
    QLocalSocket socket;
    socket.connectToServer(FServerName);
    if (!socket.waitForConnected(Remaining(deadline)))
        return NotListening;
    socket.write(request.toUtf8() + '\n');
    socket.flush();
    // A program that is stopped still accepts the connection: only its
    // answer says it took the request. The word that the answer was heard
    // lets it carry the request out: one that wakes up after this start gave
    // up waiting does nothing of it.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(Remaining(deadline)))
            return Unanswered;
    socket.write("\n");
    return socket.waitForBytesWritten(Remaining(deadline)) ? Taken : Unanswered;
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
