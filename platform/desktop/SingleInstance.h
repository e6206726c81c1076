#pragma once

#include <QDeadlineTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

// One running program per lock file. The start that takes the lock is the
// program; it listens on a local socket named after the lock file, so
// another user or another lock file never meets it. A later start hands a
// short request (one line of text) to it and ends. A lock left by a program
// that died is taken over at once: its process is gone. So is one that says
// nothing readable (a power cut or a full disk leaves it empty or torn) and
// that nobody holds.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    enum TStart {
        Owner,      // the lock is ours: run, and Listen
        HandedOver, // the program that holds the lock took the request
        NoAnswer,   // it holds the lock and listens, but did not take the request in time
        Unreachable, // it holds the lock, but nobody listens where this start looks
        NoLock,     // no lock can be made here (a folder that refuses files,
                    // a full disk), and no program listens either
    };

    explicit TSingleInstance(const QString& lockFileName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the lock, or hands the request to the program that holds it,
    // waiting up to `wait` for it to listen and take it. The lock's folder
    // is made when missing, for the user alone.
    TStart Start(const QString& request, std::chrono::milliseconds wait);

    // The owner takes requests from here on, in the event loop: each one is
    // answered at once and given to OnRequest once the start has heard the
    // answer. Without the lock it does nothing.
    void Listen();
    std::function<void(const QString&)> OnRequest;

    // Where a start finds the program: a socket in the user's runtime folder
    // (a named pipe on Windows), named by a hash of the lock file's path,
    // which would not fit the length of a socket's path. Without
    // XDG_RUNTIME_DIR the folder is the base directory standard's
    // replacement: runtime-<user> in the temporary folder, the user's alone.
    QString ServerName() const;
    QString LockFileName() const;

private:
    QLockFile FLock;
    QString FServerName;
    // Where the owner listens, once it does.
    struct TServer;
    std::unique_ptr<TServer> FServer;

    enum THandOver { Taken, NotListening, Unanswered };
    THandOver HandOver(const QString& request, const QDeadlineTimer& deadline) const;
    void Answer();
#ifdef Q_OS_UNIX
    struct TConnection;
    void Read(TConnection* connection);
    void Drop(TConnection* connection);
#endif
};
