#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <memory>
#include <optional>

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
    delete FServer;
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
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::Answer);
    // A program that was killed left its socket behind; the lock is ours, so
    // nobody else listens on it.
    QLocalServer::removeServer(FServerName);
    FServer->listen(FServerName);
}

void TSingleInstance::Answer()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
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
