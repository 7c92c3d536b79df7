#include "tests/transport/win32/TransportFixture.h"

#include <ws2tcpip.h>

#include <algorithm>

#include "SupportCore/Exception.h"
#include "tests/common/Failure.h"
#include "transport/win32/RaiiSocket.h"

namespace kobr {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

struct RelaySocket : RelayFixture {
    uint32_t exchange() {
        RaiiSocket connection("127.0.0.1", port);
        connection.Connect();
        connection.Send(hex("01000000 00000000 00000000 03000000 00000000 0a0b0c"));
        return connection.Receive(buffer);
    }
    std::string failure() {
        return failureOf<Exception>([&] { exchange(); });
    }

    const uint16_t port = machine.relay().port();
    Buffer buffer{100};
};

TEST_F(RelaySocket, ReceivesInPiecesUntilThePeerHangsUp) {
    machine.answerNextCommand(sim::Reply::raw(counting(100)));
    EXPECT_EQ(exchange(), 100u);
    EXPECT_EQ(bytesOf(buffer), counting(100));
    EXPECT_EQ(log.text(),
              "[DBG] [0x_] [kobr::RaiiSocket::Connect] Connected to local DruvServer socket listening on TCP port " +
                  std::to_string(port) + R"(
[INF] [0x_] [kobr::RaiiSocket::Send] Request sent successfully (data size: 23 bytes)
[INF] [0x_] [kobr::RaiiSocket::Receive] DruvServer response received successfully (data size: 64 bytes)
[INF] [0x_] [kobr::RaiiSocket::Receive] DruvServer response received successfully (data size: 36 bytes)
[VER] [0x_] [kobr::RaiiSocket::Receive]  DruvServer connection was closed gracefully by remote party.
[DBG] [0x_] [kobr::RaiiSocket::~RaiiSocket] Shutting down socket...
[DBG] [0x_] [kobr::RaiiSocket::~RaiiSocket] Calling closesocket...
[DBG] [0x_] [kobr::RaiiSocket::~RaiiSocket] Cleanup successful
)");
}

TEST_F(RelaySocket, TheSimulatedRelayRefusesAFrameThatIsNoRequest) {
    const char* const frames[] = {
        "02000000 00000000 00000000 03000000 00000000 0a0b0c",  // version 2
        "01000000 01000000 00000000 03000000 00000000 0a0b0c",  // a status in a request
        "01000000 00000000 ff000000 03000000 00000000 0a0b0c",  // no such client
    };
    for (const char* frame : frames) {
        RaiiSocket connection("127.0.0.1", port);
        connection.Connect();
        connection.Send(hex(frame));
        ASSERT_EQ(connection.Receive(buffer), 20u) << frame;
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 20), hex("01000000 00040000 00000000 00000000 00000000"))
            << frame;
    }
    EXPECT_THAT(machine.commands(), testing::IsEmpty());
}

TEST_F(RelaySocket, KeepsWhatArrivedBeforeAnError) {
    const auto patch = INTERCEPT(recv, [first = true](auto real, auto... arguments) mutable {
        return std::exchange(first, false) ? real(arguments...) : (WSASetLastError(WSAECONNRESET), SOCKET_ERROR);
    });
    EXPECT_EQ(exchange(), 23u);
    EXPECT_THAT(log.text(),
                HasSubstr("[ERR] [0x_] [kobr::RaiiSocket::Receive] Receive data failed. Status: Status: 10054: "));
}

TEST_F(RelaySocket, SendsUntilAllBytesAreOut) {
    int sent = 0;
    const auto inPieces = INTERCEPT(send, [&](auto real, SOCKET socket, const char* data, int size, int flags) {
        const int count = real(socket, data, std::min(size, 5), flags);
        sent += count;
        return count;
    });
    // A request that is cut short must fail this test, and not hang it.
    const auto onceAllIsSent =
        INTERCEPT(recv, [&](auto real, auto... arguments) { return sent < 23 ? 0 : real(arguments...); });
    EXPECT_EQ(exchange(), 23u);
    EXPECT_EQ(sent, 23);
    EXPECT_EQ(machine.commands().at(0).request, hex("0a0b0c"));
}

TEST_F(RelaySocket, CleansUpOnlyAfterItsOwnStartUp) {
    const HandleWatch handles;
    { const RaiiSocket neverConnected("127.0.0.1", port); }
    EXPECT_THAT(log.text(),
                HasSubstr("[ERR] [0x_] [kobr::RaiiSocket::~RaiiSocket] Error during shutting down socket. Status: "));
    EXPECT_THAT(log.text(), HasSubstr("] Closing ClientSocket failed with error: Status: "));

    const auto patch = FAIL_CALLS(WSAStartup, WSASYSNOTREADY, 5);
    EXPECT_THAT(failure(),
                StartsWith("kobr::RaiiSocket::InitializeWinSock:WinSock initialization failed Status: 10091: "));
    EXPECT_EQ(handles.startUps(), 0);
}

TEST_F(RelaySocket, ReportsTheErrorOfTheStepThatFailed) {
    const HandleWatch handles;
    const auto closingSpoilsTheError = INTERCEPT(closesocket, [](auto real, SOCKET socket) {
        const int result = real(socket);
        return WSASetLastError(5), result;
    });
    const auto noConnection = FAIL_CALLS(connect, SOCKET_ERROR, WSAETIMEDOUT);
    EXPECT_THAT(failure(), StartsWith("kobr::RaiiSocket::Connect:Connecting to socket failed. Status: 10060: "));
    const auto noSocket = FAIL_CALLS(socket, INVALID_SOCKET, WSAEMFILE);
    EXPECT_THAT(failure(), StartsWith("kobr::RaiiSocket::Connect:Creating socket failed. Status: 10024: "));
    const auto noAddress = FAIL_CALLS(getaddrinfo, WSAHOST_NOT_FOUND, 5);
    EXPECT_THAT(
        failure(),
        StartsWith("kobr::RaiiSocket::Connect:Resolving server adress and port failed. Status: Status: 11001: "));
    EXPECT_EQ(handles.open(), 0u);
    EXPECT_EQ(handles.startUps(), 0);
}

TEST_F(RelaySocket, ReportsARefusedConnectionOnlyAsNotConnectedWhenItGoes) {
    const HandleWatch handles;
    {
        RaiiSocket connection("127.0.0.1", 1);  // on which nobody listens
        EXPECT_THAT(failureOf<Exception>([&] { connection.Connect(); }),
                    StartsWith("kobr::RaiiSocket::Connect:Connecting to socket failed. Status: 10061: "));
    }
    // Four lines, the second ending in the system's message for the code.
    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_THAT(text, StartsWith(R"([DBG] [0x_] [kobr::RaiiSocket::~RaiiSocket] Shutting down socket...
[ERR] [0x_] [kobr::RaiiSocket::~RaiiSocket] Error during shutting down socket. Status: 10057: )"));
    EXPECT_THAT(text, EndsWith(R"(
[DBG] [0x_] [kobr::RaiiSocket::~RaiiSocket] Calling closesocket...
[DBG] [0x_] [kobr::RaiiSocket::~RaiiSocket] Cleanup successful
)"));
    EXPECT_EQ(handles.open(), 0u);
    EXPECT_EQ(handles.startUps(), 0);
}

TEST_F(RelaySocket, ClosesASocketThatDidNotConnectAndTriesTheNextAddress) {
    addrinfo second;
    const auto twoAddresses =
        INTERCEPT(getaddrinfo, [&](auto real, auto host, auto service, auto hints, addrinfo** list) {
            const int error = real(host, service, hints, list);
            second = **list;
            (*list)->ai_next = &second;
            return error;
        });
    const auto oneToFree = INTERCEPT(freeaddrinfo, [](auto real, addrinfo* list) {
        list->ai_next = nullptr;
        real(list);
    });
    const auto firstFails = INTERCEPT(connect, [first = true](auto real, auto... arguments) mutable {
        return std::exchange(first, false) ? SOCKET_ERROR : real(arguments...);
    });
    const HandleWatch handles;
    EXPECT_EQ(exchange(), 23u);
    EXPECT_EQ(handles.open(), 0u);
}

}  // namespace
}  // namespace kobr
