// A session manager of the desktop tests' own, on libSM: it takes the clients that connect,
// sends them what a desktop's logout sends when the test says so, and tells the test what they
// answered. It talks to the test over the socket whose number is its one argument: its first
// line there is the value of SESSION_MANAGER; then each line the test writes is a command,
//   save       SaveYourself: global, shutdown, any interaction, not fast (a desktop's logout)
//   save-none  the same, with no interaction allowed
//   die        Die
//   cancel     ShutdownCancelled
// sent to every client, and each line it writes is a client's message:
//   register, interact-request, interact-done cancel=N, save-done success=N, close.
// An InteractRequest is granted at once. It ends when the test closes the socket.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int control = -1;
std::vector<SmsConn> clients;
std::vector<IceConn> connections;

void Tell(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(control, text.data(), text.size()) < 0) std::exit(1);
}

Status RegisterClient(SmsConn c, SmPointer, char* previousId) {
    static int count = 0;
    char id[64];
    std::snprintf(id, sizeof id, "1orvalentest%d", ++count);
    SmsRegisterClientReply(c, ::strdup(id));
    if (previousId) std::free(previousId);
    Tell("register");
    return 1;
}

void InteractRequest(SmsConn c, SmPointer, int) {
    Tell("interact-request");
    SmsInteract(c);
}

void InteractDone(SmsConn, SmPointer, Bool cancel) {
    Tell("interact-done cancel=" + std::to_string(cancel ? 1 : 0));
}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void SaveYourselfPhase2Request(SmsConn c, SmPointer) { SmsSaveYourselfPhase2(c); }

void SaveYourselfDone(SmsConn, SmPointer, Bool success) {
    Tell("save-done success=" + std::to_string(success ? 1 : 0));
}

void Drop(IceConn ice) {
    connections.erase(std::remove(connections.begin(), connections.end(), ice), connections.end());
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

void CloseConnection(SmsConn c, SmPointer, int count, char** reasons) {
    Tell("close");
    SmFreeReasons(count, reasons);
    clients.erase(std::remove(clients.begin(), clients.end(), c), clients.end());
    IceConn ice = SmsGetIceConnection(c);
    SmsCleanUp(c);
    Drop(ice);
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn c, SmPointer) { SmsReturnProperties(c, 0, nullptr); }

Status NewClient(SmsConn c, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    clients.push_back(c);
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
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

// Only this user's programs reach the sockets, which lie in a folder of the user's own.
Bool AnyHost(char*) { return True; }

void Run(const std::string& command) {
    for (SmsConn c : clients) {
        if (command == "save")
            SmsSaveYourself(c, SmSaveGlobal, True, SmInteractStyleAny, False);
        else if (command == "save-none")
            SmsSaveYourself(c, SmSaveGlobal, True, SmInteractStyleNone, False);
        else if (command == "die")
            SmsDie(c);
        else if (command == "cancel")
            SmsShutdownCancelled(c);
        IceFlush(SmsGetIceConnection(c));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    control = std::atoi(argv[1]);
    char error[256];
    if (!SmsInitialize("orvalen-test", "1", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    // The local sockets alone: no client of another machine.
    std::string address;
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
        char* id = IceGetListenConnectionString(listeners[i]);
        if (std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0) {
            address += (address.empty() ? "" : ",") + std::string(id);
            local.push_back(listeners[i]);
        }
        std::free(id);
    }
    Tell(address);

    std::string pending;
    for (;;) {
        std::vector<pollfd> fds;
        for (IceListenObj l : local) fds.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
        const std::vector<IceConn> open = connections;
        for (IceConn c : open) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        fds.push_back({control, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        size_t k = 0;
        for (IceListenObj l : local) {
            if (fds[k++].revents & POLLIN) {
                IceAcceptStatus accepted;
                IceConn ice = IceAcceptConnection(l, &accepted);
                if (!ice) continue;
                IceConnectStatus status;
                while ((status = IceConnectionStatus(ice)) == IceConnectPending)
                    IceProcessMessages(ice, nullptr, nullptr);
                if (status == IceConnectAccepted)
                    connections.push_back(ice);
                else
                    IceCloseConnection(ice);
            }
        }
        for (IceConn ice : open) {
            if (!(fds[k++].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (std::find(connections.begin(), connections.end(), ice) == connections.end())
                continue;
            if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) {
                for (SmsConn c : clients) {
                    if (SmsGetIceConnection(c) != ice) continue;
                    clients.erase(std::find(clients.begin(), clients.end(), c));
                    SmsCleanUp(c);
                    break;
                }
                Drop(ice);
            }
        }
        if (fds[k].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t n = ::read(control, buffer, sizeof buffer);
            if (n <= 0) {
                // Takes its sockets' files away.
                IceFreeListenObjs(count, listeners);
                return 0;
            }
            pending.append(buffer, n);
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                Run(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
    }
}
