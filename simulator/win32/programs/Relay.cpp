// ovraRelay.exe: the relay service. It only carries bytes between a loopback port and the Machine, which decides.
#include <winsock2.h>

#include <thread>

#include "simulator/win32/Pipe.h"
#include "simulator/win32/Protocol.h"
#include "simulator/win32/RelayFrame.h"

namespace sim {
namespace {

using protocol::View;

// Callers take turns, but a worker stays with its connection until the caller has closed it.
constexpr int workers = 8;

class Socket {
public:
    explicit Socket(SOCKET socket) : socket_(socket) {
        if (socket == INVALID_SOCKET) fail("Making a socket");
    }
    ~Socket() { closesocket(socket_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    operator SOCKET() const { return socket_; }

    template <typename Value>
    void set(int level, int option, const Value& value) const {
        setsockopt(socket_, level, option, reinterpret_cast<const char*>(&value), sizeof value);
    }

    // Appends what arrives next, or gives false at the end.
    bool receive(Bytes& bytes) const {
        char piece[16384];
        const int size = recv(socket_, piece, sizeof piece, 0);
        if (size > 0) bytes.insert(bytes.end(), piece, piece + size);
        return size > 0;
    }

    bool sendAll(View bytes) const {
        while (!bytes.empty()) {
            const int sent =
                send(socket_, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
            if (sent <= 0) return false;
            bytes = bytes.subspan(static_cast<size_t>(sent));
        }
        return true;
    }

private:
    SOCKET socket_;
};

void obey(const Socket& caller, View message) {
    const auto order = protocol::read<protocol::RelayOrder>(message);
    if (order.kind == Reply::Kind::Reset) return caller.set(SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
    if (order.kind == Reply::Kind::Message || order.kind == Reply::Kind::Raw) {
        if (order.pieceSize) caller.set(IPPROTO_TCP, TCP_NODELAY, TRUE);
        protocol::inPieces(message.subspan(sizeof order), order.pieceSize,
                           [&](View piece) { return caller.sendAll(piece); });
    }
    if (order.kind != Reply::Kind::Silence) shutdown(caller, SD_SEND);
    for (Bytes ignored; caller.receive(ignored);) ignored.clear();
}

// Gives false when the Machine has gone.
bool relay(const Socket& caller, Pipe& machine) {
    Bytes frame;
    while (frame.size() < relay_frame::expectedSize(frame) && caller.receive(frame)) {
    }
    const std::optional<Bytes> order = machine.ask(frame);
    if (!order) return false;
    obey(caller, *order);
    return machine.write({});
}

void work(SOCKET listener) {
    std::optional<Pipe> machine;
    for (SOCKET accepted; (accepted = accept(listener, nullptr, nullptr)) != INVALID_SOCKET;) {
        const Socket caller(accepted);
        if (!machine) machine = Pipe::open(protocol::relayPipe);
        if (machine && !relay(caller, *machine)) machine.reset();
    }
}

// All Wine prefixes of a computer share its ports, so the system picks one and the registry is told which.
void listenOnFreePort(const Socket& listener) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener, generic, size) || listen(listener, SOMAXCONN) || getsockname(listener, generic, &size)) {
        fail("Listening");
    }
    const DWORD port = ntohs(address.sin_port);
    const LSTATUS error = RegSetKeyValueW(HKEY_LOCAL_MACHINE, protocol::relayKey, protocol::relayPortValue, REG_DWORD,
                                          &port, sizeof port);
    if (error != ERROR_SUCCESS) fail("RegSetKeyValueW", static_cast<DWORD>(error));
}

DWORD WINAPI onControl(DWORD control, DWORD, void*, void* stop) {
    if (control == SERVICE_CONTROL_STOP) SetEvent(stop);
    return NO_ERROR;
}

void WINAPI serviceMain(DWORD, wchar_t**) {
    const Handle stop = makeEvent();
    const SERVICE_STATUS_HANDLE service = RegisterServiceCtrlHandlerExW(protocol::relayService, onControl, stop.get());
    const auto report = [service](DWORD state, DWORD error) {
        SERVICE_STATUS status = {SERVICE_WIN32_OWN_PROCESS, state, SERVICE_ACCEPT_STOP, error, 0, 0, 0};
        SetServiceStatus(service, &status);
    };

    DWORD error = NO_ERROR;
    try {
        WSADATA sockets;
        if (const int failure = WSAStartup(MAKEWORD(2, 2), &sockets)) fail("WSAStartup", static_cast<DWORD>(failure));
        const Socket listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        listenOnFreePort(listener);
        for (int i = 0; i < workers; ++i) std::thread(work, SOCKET{listener}).detach();
        report(SERVICE_RUNNING, NO_ERROR);
        WaitForSingleObject(stop.get(), INFINITE);
    } catch (const std::system_error& failure) {
        error = static_cast<DWORD>(failure.code().value());
    }
    report(SERVICE_STOPPED, error);
    // A worker may be held by a caller that never closes, so the process does not wait for them.
    TerminateProcess(GetCurrentProcess(), error);
}

}  // namespace
}  // namespace sim

int main() {
    std::wstring name = sim::protocol::relayService;
    const SERVICE_TABLE_ENTRYW services[] = {{name.data(), sim::serviceMain}, {}};
    return StartServiceCtrlDispatcherW(services) ? 0 : 1;
}
