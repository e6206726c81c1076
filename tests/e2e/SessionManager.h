#pragma once

#include <QString>
#include <optional>

// A session manager (XSMP) of the test's own: its clients find it through
// SESSION_MANAGER = Address(). It asks its client to save as a logout does
// and records the answer. One per test program.
class TSessionManager {
public:
    TSessionManager();
    ~TSessionManager();
    TSessionManager(const TSessionManager&) = delete;
    TSessionManager& operator=(const TSessionManager&) = delete;

    QString Address() const { return FAddress; }

    // Handles what the clients sent; never waits.
    void Pump();
    bool HasClient() const;
    // Asks the client to save before the session ends, allowing it to ask
    // the user.
    void AskToSaveForLogout();
    // The client's answer to the last request: whether it saved; empty
    // until it answered.
    std::optional<bool> SaveDone() const;
    // The client asked to interact with the user (which holds up the logout).
    bool AskedToInteract() const;

private:
    QString FAddress;
};
