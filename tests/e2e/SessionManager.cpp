/*
 * Plays the manager's end of XSMP inside the test program, on SMlib over ICE connections. The
 * constructor opens the listening sockets and composes the address. After that, messages are read
 * when Pump polls the sockets, and reading them calls the handlers in the unnamed namespace.
 * Handlers and member functions share the one State, so a test pumps until HasClient holds, asks
 * for the save, then pumps again until SaveDone has a value.
 */
#include "e2e/SessionManager.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <stdexcept>
#include <vector>

namespace {

// SMlib keeps its callbacks in plain functions: the manager's state is one.
struct TState {
    int ListenCount = 0;
    IceListenObj* Listen = nullptr;
    std::vector<IceConn> Connections;
    SmsConn Client = nullptr;
    std::optional<bool> SaveDone;
    bool AskedToInteract = false;
};
TState State;

Status RegisterClient(SmsConn conn, SmPointer, char* previousId)
{
    if (previousId)
        free(previousId);
    // A later registration takes the place of an earlier one: only the latest client is asked to
    // save.
    State.Client = conn;
    char* id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    free(id);
    return 1;
}

void InteractRequest(SmsConn, SmPointer, int)
{
    State.AskedToInteract = true;
}

void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void SaveYourselfPhase2Request(SmsConn conn, SmPointer)
{
    // Granted at once, as there are no other clients whose first phase has to end before.
    SmsSaveYourselfPhase2(conn);
}

void SaveYourselfDone(SmsConn, SmPointer, Bool success)
{
    State.SaveDone = success != 0;
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    // Forgotten before the clean-up frees conn, so that Close does not clean it up a second time.
    if (conn == State.Client)
        State.Client = nullptr;
    SmsCleanUp(conn);
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

void GetProperties(SmsConn conn, SmPointer)
{
    // SetProperties frees what it receives and stores none of it, so the answer is an empty list.
    SmsReturnProperties(conn, 0, nullptr);
}

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
        | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
        | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
        | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Ends the client's session protocol first: a connection that still has
// one open is never freed.
void Close(IceConn conn)
{
    if (State.Client && SmsGetIceConnection(State.Client) == conn) {
        SmsCleanUp(State.Client);
        State.Client = nullptr;
    }
    // Without this, IceCloseConnection may first negotiate the shutdown with the other side and
    // leave the connection open.
    IceSetShutdownNegotiation(conn, False);
    IceCloseConnection(conn);
}

Bool AnyHost(char*)
{
    return True;
}

// ICElib's default handler ends the process. Returning instead lets IceProcessMessages report the
// error to Pump, which closes that connection.
void IgnoreIOError(IceConn) {}

} // namespace

TSessionManager::TSessionManager()
{
    char error[256] = {};
    IceSetIOErrorHandler(IgnoreIOError);
    if (!SmsInitialize("Mirelle tests", "1", NewClient, nullptr, AnyHost, sizeof error, error)
        || !IceListenForConnections(&State.ListenCount, &State.Listen, sizeof error, error))
        throw std::runtime_error(error);
    for (int i = 0; i < State.ListenCount; ++i)
        IceSetHostBasedAuthProc(State.Listen[i], AnyHost);
    char* address = IceComposeNetworkIdList(State.ListenCount, State.Listen);
    FAddress = QString::fromLocal8Bit(address);
    free(address);
}

TSessionManager::~TSessionManager()
{
    for (IceConn conn : State.Connections)
        Close(conn);
    IceFreeListenObjs(State.ListenCount, State.Listen);
    // The state outlives the object, so a manager made later would otherwise start with freed
    // listeners and old answers.
    State = TState();
}

void TSessionManager::Pump()
{
    // Connections come first, then listeners: with two connections, listener 0 is fds[2]. Both
    // loops below rely on this order.
    std::vector<pollfd> fds;
    for (IceConn conn : State.Connections)
        fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
    for (int i = 0; i < State.ListenCount; ++i)
        fds.push_back({IceGetListenConnectionNumber(State.Listen[i]), POLLIN, 0});
    if (poll(fds.data(), fds.size(), 0) <= 0)
        return;
    std::vector<IceConn> open;
    for (std::size_t i = 0; i < State.Connections.size(); ++i) {
        IceConn conn = State.Connections[i];
        // A hang-up is read as well, since the failing read is what gets a dead connection closed.
        if ((fds[i].revents & (POLLIN | POLLHUP))
            && IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError) {
            Close(conn);
            continue;
        }
        open.push_back(conn);
    }
    // State.Connections must keep its old size until this loop ends, because it is the offset of
    // the listeners in fds.
    for (int i = 0; i < State.ListenCount; ++i) {
        if (!(fds[State.Connections.size() + static_cast<std::size_t>(i)].revents & POLLIN))
            continue;
        IceAcceptStatus status;
        if (IceConn conn = IceAcceptConnection(State.Listen[i], &status)) {
            // The handshake takes several messages; only a connection that ends it as accepted is
            // kept.
            while (IceConnectionStatus(conn) == IceConnectPending)
                if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError)
                    break;
            if (IceConnectionStatus(conn) == IceConnectAccepted)
                open.push_back(conn);
            else
                IceCloseConnection(conn);
        }
    }
    State.Connections = open;
}

bool TSessionManager::HasClient() const
{
    return State.Client != nullptr;
}

void TSessionManager::AskToSaveForLogout()
{
    // Needs a registered client. The old answer is cleared first, so it cannot pass for the new
    // one.
    State.SaveDone.reset();
    SmsSaveYourself(State.Client, SmSaveBoth, True, SmInteractStyleAny, False);
}

std::optional<bool> TSessionManager::SaveDone() const
{
    return State.SaveDone;
}

bool TSessionManager::AskedToInteract() const
{
    // Stays true across later save requests, until the manager is destroyed.
    return State.AskedToInteract;
}
