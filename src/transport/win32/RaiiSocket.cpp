#include "transport/win32/RaiiSocket.h"

#include <ws2tcpip.h>

#include <utility>

#include "Support/SystemError.h"
#include "SupportCore/BufferWriter.h"
#include "SupportCore/Handle.h"
#include "SupportCore/LogItem.h"

namespace kobr {
namespace {

string_t statusText(int error) {
    return L"Status: " + std::to_wstring(error) + L": " + formatSystemMessage(error);
}

[[noreturn]] void fail(const char* function, const char* text, int error) {
    throw Exception(function) << text << wideToNarrow(statusText(error));
}

void logFailure(const RaiiSocket* socket, const char* function, const char* text, int error) noexcept {
    try {
        const string_t status = statusText(error);
        LogItem(socket, function).error() << text << status;
    } catch (...) {
        // Like any line for which there is no memory, this one is lost.
    }
}

}  // namespace

RaiiSocket::~RaiiSocket() {
    constexpr char function[] = "kobr::RaiiSocket::~RaiiSocket";
    LogItem(this, function) << "Shutting down socket...";
    if (shutdown(socket_, SD_BOTH) == SOCKET_ERROR) {
        logFailure(this, function, "Error during shutting down socket. ", WSAGetLastError());
    }
    LogItem(this, function) << "Calling closesocket...";
    if (closesocket(socket_) == SOCKET_ERROR) {
        logFailure(this, function, "Closing ClientSocket failed with error: ", WSAGetLastError());
    }
    // Start-ups are counted for the whole process, so one clean-up too many would end the host's own sockets.
    if (winSockStarted_) WSACleanup();
    LogItem(this, function) << "Cleanup successful";
}

void RaiiSocket::InitializeWinSock() {
    WSADATA data;
    if (const int error = WSAStartup(MAKEWORD(2, 2), &data)) {
        fail("kobr::RaiiSocket::InitializeWinSock", "WinSock initialization failed ", error);
    }
    winSockStarted_ = true;
}

void RaiiSocket::Connect() {
    constexpr char function[] = "kobr::RaiiSocket::Connect";
    InitializeWinSock();

    const std::string port = std::to_string(port_);
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    wanted.ai_protocol = IPPROTO_TCP;
    addrinfo* first = nullptr;
    int error = getaddrinfo(host_.c_str(), port.c_str(), &wanted, &first);
    const Owned<addrinfo*, freeaddrinfo> addresses(first);
    if (error) fail(function, "Resolving server adress and port failed. Status: ", error);

    bool created = false;
    for (const addrinfo* address = first; address; address = address->ai_next) {
        socket_ = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        created = socket_ != INVALID_SOCKET;
        if (created && connect(socket_, address->ai_addr, static_cast<int>(address->ai_addrlen)) == 0) {
            LogItem(this, function) << "Connected to local DruvServer socket listening on TCP port " << port;
            return;
        }
        error = WSAGetLastError();
        // The last socket stays for the destructor, which then reports only that it was never connected.
        if (created && address->ai_next) closesocket(std::exchange(socket_, INVALID_SOCKET));
    }
    fail(function, created ? "Connecting to socket failed. " : "Creating socket failed. ", error);
}

void RaiiSocket::Send(ByteView data) {
    constexpr char function[] = "kobr::RaiiSocket::Send";
    // The relay waits for the whole request, and a call may take only a part of it.
    for (ByteView rest = data; !rest.empty();) {
        const int count = send(socket_, reinterpret_cast<const char*>(rest.data()), static_cast<int>(rest.size()), 0);
        if (count == SOCKET_ERROR) fail(function, "Sending data failed. Status: ", WSAGetLastError());
        rest = rest.subspan(count);
    }
    LogItem(this, function).info() << "Request sent successfully (data size: " << data.size() << " bytes)";
}

uint32_t RaiiSocket::Receive(Buffer& reply) {
    constexpr char function[] = "kobr::RaiiSocket::Receive";
    BufferWriter writer(reply);
    uint8_t piece[64];
    int count = 0;
    while ((count = recv(socket_, reinterpret_cast<char*>(piece), sizeof piece, 0)) > 0) {
        writer.write(piece, count);
        LogItem(this, function).info() << "DruvServer response received successfully (data size: " << count
                                       << " bytes)";
    }

    const int error = count == 0 ? 0 : WSAGetLastError();
    if (count == 0) {
        LogItem(this, function).verbose() << " DruvServer connection was closed gracefully by remote party.";
    } else {
        logFailure(this, function, "Receive data failed. Status: ", error);
    }
    if (writer.position() == 0) fail(function, "No data has been received.", error);
    return static_cast<uint32_t>(writer.position());
}

}  // namespace kobr
