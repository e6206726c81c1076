#pragma once

#include <QByteArray>
#include <mutex>
#include <thread>
#include <vector>

// A go-between for the X protocol: a display of its own, the DISPLAY of
// whatever connects while the object lives, that relays each connection to
// the X server of the DISPLAY before, byte for byte, until it is told to
// hold back the connections it has or to refuse new ones. The test
// program's own windows stay on the server itself.
class TXProxy {
public:
    TXProxy();
    ~TXProxy();
    TXProxy(const TXProxy&) = delete;
    TXProxy& operator=(const TXProxy&) = delete;

    // The connections made so far get nothing through either way from now
    // on, as from a server that stopped answering them; their closing is
    // still passed on. Connections made later are relayed.
    void HoldBack();
    // Connections made from now on are closed as soon as they ask to be
    // set up, as by a server that takes no more clients.
    void Refuse();

private:
    struct TLink {
        int Client = -1;
        int Server = -1;
        bool Held = false;
    };
    QByteArray FPrevious;
    // The display of the server relayed to.
    QByteArray FServer;
    int FListener = -1;
    // Its writing end is closed when the object goes, to end the relaying
    // thread.
    int FStop[2] = {-1, -1};
    std::mutex FMutex;
    std::vector<TLink> FLinks;
    bool FRefusing = false;
    std::thread FThread;

    void Relay();
    void Accept();
};
