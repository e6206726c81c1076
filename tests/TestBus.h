#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own, that starts no service by itself: what
// answers on it is what the test put there. Ends with the test.
class TPrivateBus {
public:
    TPrivateBus();
    ~TPrivateBus();
    TPrivateBus(const TPrivateBus&) = delete;
    TPrivateBus& operator=(const TPrivateBus&) = delete;

    // Where it listens, as DBUS_SESSION_BUS_ADDRESS names it; empty when it
    // did not start.
    QString Address() const { return FAddress; }

private:
    QTemporaryDir FFolder;
    QProcess FDaemon;
    QString FAddress;
};
