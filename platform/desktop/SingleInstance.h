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
// that died is taken over at once: its process is gone.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    enum TStart {
        Owner,      // the lock is ours: run, and Listen
        HandedOver, // the program that holds the lock took the request
        NoAnswer,   // it holds the lock but did not take the request in time
        NoLock,     // no lock can be made here (a folder that refuses files)
    };

    explicit TSingleInstance(const QString& lockFileName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the lock, or hands the request to the program that holds it,
    // waiting up to `wait` for it to listen and take it. The lock's folder
    // is made when missing.
    TStart Start(const QString& request, std::chrono::milliseconds wait);

    // The owner takes requests from here on, in the event loop: each one is
    // answered at once and given to OnRequest once the start has heard the
    // answer. Without the lock it does nothing.
    void Listen();
    std::function<void(const QString&)> OnRequest;

    // Where a start finds the program: a socket in the user's runtime folder
    // (a named pipe on Windows), named by a hash of the lock file's path,
    // which would not fit the length of a socket's path.
    QString ServerName() const;

private:
    QLockFile FLock;
    QString FServerName;
    // Where the owner listens, once it does.
    struct TServer;
    std::unique_ptr<TServer> FServer;

    // True once the program took the request; false when it did not listen
    // or went away unanswering.
    bool HandOver(const QString& request, const QDeadlineTimer& deadline) const;
    void Answer();
};
