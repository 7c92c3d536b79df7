#include "bench/win32/Floor.h"

#include <cfgmgr32.h>

#include <bit>

#include "bench/win32/Ratio.h"
#include "client/ProxyInterface.h"
#include "simulator/win32/Protocol.h"

namespace bench {
namespace {

using sim::protocol::Control;
using test::Bytes;

sockaddr_in loopback(uint16_t port) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void sendAll(SOCKET connection, const Bytes& bytes) {
    const int size = static_cast<int>(bytes.size());
    require(send(connection, reinterpret_cast<const char*>(bytes.data()), size, 0) == size, "send");
}

// Until the buffer is full or the peer closes.
size_t receiveAll(SOCKET connection, Bytes& buffer) {
    size_t size = 0;
    while (size < buffer.size()) {
        const int count =
            recv(connection, reinterpret_cast<char*>(&buffer[size]), static_cast<int>(buffer.size() - size), 0);
        if (count <= 0) break;
        size += count;
    }
    return size;
}

size_t exchangeOnPort(uint16_t port, const Bytes& request, Bytes& buffer) {
    const SOCKET connection = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const sockaddr_in address = loopback(port);
    require(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0, "connect");
    sendAll(connection, request);
    const size_t size = receiveAll(connection, buffer);
    closesocket(connection);
    return size;
}

}  // namespace

Floor::Floor() {
    WSADATA data;
    require(WSAStartup(MAKEWORD(2, 2), &data) == 0, "WSAStartup");
}

void Floor::replay(const Transcript& transcript, sim::Way way) {
    const auto send = [&](const Transcript::Exchange& exchange) {
        if (!exchange.client) return toServer(exchange.request);
        return way == sim::Way::Relay ? overRelay(exchange.request) : overDevice(*exchange.client, exchange.request);
    };
    for (const auto& exchange : transcript.exchanges) require(send(exchange) == exchange.reply, "a reply to the floor");
}

Bytes Floor::overRelay(const Bytes& request) {
    HKEY opened = nullptr;
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, sim::protocol::relayKey, 0, KEY_READ, &opened);
    const kobr::Owned<HKEY, RegCloseKey> key(opened);
    const auto read = [&](const wchar_t* name, auto& value) {
        DWORD size = sizeof value;
        require(!RegQueryValueExW(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                "registry");
    };
    wchar_t name[64] = {};
    DWORD port = 0;
    read(L"SocketServiceName", name);
    read(sim::protocol::relayPortValue, port);

    using Service = kobr::Owned<SC_HANDLE, CloseServiceHandle>;
    const Service manager(OpenSCManagerW(nullptr, nullptr, GENERIC_READ));
    const Service service(OpenServiceW(manager.get(), name, SERVICE_QUERY_STATUS));
    SERVICE_STATUS_PROCESS status = {};
    DWORD size = 0;
    QueryServiceStatusEx(service.get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status, &size);
    require(status.dwCurrentState == SERVICE_RUNNING, "the service query");

    constexpr size_t headerSize = 20;
    const size_t received = exchangeOnPort(static_cast<uint16_t>(port), request, buffer_);
    require(received >= headerSize, "the relay's reply");
    return {buffer_.data() + headerSize, buffer_.data() + received};
}

Bytes Floor::overDevice(sim::Client client, const Bytes& request) {
    auto interfaceClass = std::bit_cast<GUID>(kobr::identifiers::nlbInterface);
    wchar_t path[MAX_PATH];
    require(CM_Get_Device_Interface_ListW(&interfaceClass, nullptr, path, MAX_PATH, 0) == CR_SUCCESS,
            "the device list");
    const kobr::Handle owner = kobr::adoptHandle(
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    const HANDLE device = owner.get();

    OVERLAPPED overlapped = {};
    overlapped.hEvent = event_.get();
    const auto finish = [&](BOOL done) {
        DWORD count = 0;
        require((done || GetLastError() == ERROR_IO_PENDING) && GetOverlappedResult(device, &overlapped, &count, TRUE),
                "a transfer");
        return count;
    };
    auto guid = sim::protocol::clientGuids[static_cast<size_t>(client)];
    finish(DeviceIoControl(device, Control::getVersion, nullptr, 0, buffer_.data(), 5, nullptr, &overlapped));
    finish(
        DeviceIoControl(device, Control::connectClient, &guid, sizeof guid, buffer_.data(), 5, nullptr, &overlapped));
    finish(WriteFile(device, request.data(), request.size(), nullptr, &overlapped));
    return {buffer_.data(),
            buffer_.data() + finish(ReadFile(device, buffer_.data(), buffer_.size(), nullptr, &overlapped))};
}

Bytes Floor::toServer(const Bytes& request) {
    const auto entry = reinterpret_cast<void*>(GetProcAddress(proxy_.get(), "ovraMessage_Ex"));
    message_.set(request);
    ovraMessageParams params = {.caid = test::caid, .message = message_.get()};
    require(reinterpret_cast<ovraMessageExFunction>(entry)(&params).status == STATUS_OK, "the proxy");
    return message_.bytes();
}

BareLoopback::BareLoopback(const Transcript::Exchange& exchange)
    : exchange_(exchange), listener_(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    sockaddr_in address = loopback(0);
    int size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    require(!bind(listener_, generic, size) && !listen(listener_, 1) && !getsockname(listener_, generic, &size),
            "listen");
    port_ = ntohs(address.sin_port);

    peer_ = std::thread([this] {
        Bytes request(exchange_.request.size());
        for (SOCKET connection; (connection = accept(listener_, nullptr, nullptr)) != INVALID_SOCKET;) {
            receiveAll(connection, request);
            sendAll(connection, exchange_.reply);
            closesocket(connection);
        }
    });
}

BareLoopback::~BareLoopback() {
    closesocket(listener_);
    peer_.join();
}

void BareLoopback::exchange() {
    require(exchangeOnPort(port_, exchange_.request, buffer_) == exchange_.reply.size(), "the bare exchange");
}

}  // namespace bench
