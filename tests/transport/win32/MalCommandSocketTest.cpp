#include "tests/transport/win32/TransportFixture.h"

#include "transport/win32/MalCommandSocket.h"

namespace kobr {
namespace {

using namespace test;
using testing::Contains;
using testing::HasSubstr;

constexpr wchar_t relayKey[] = L"Software\\Quarn\\DruvServer";
const std::string failed =
    "[ERR] [0x_] [kobr::MalCommandSocket::MalCommand] kobr::MalCommandSocket::MalCommand: failed: ";

void setPort(DWORD port) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, relayKey, L"SocketPort", REG_DWORD, &port, sizeof port), 0);
}

struct RelayCaller : RelayFixture {
    // Expects that the command fails after it has reached the relay so many times, and that the last line of the log
    // begins with `lastLine`.
    void expectFailure(const std::string& lastLine, size_t commands) {
        SCOPED_TRACE(lastLine);
        log.lines.clear();
        machine.forget();
        const bool hadStorage = reply.hasStorage();
        {
            const SleepRecorder sleeps;
            const HandleWatch handles;
            EXPECT_FALSE(call(caller));
            EXPECT_EQ(sleeps.milliseconds, Sleeps());
            EXPECT_EQ(handles.open(), 0u);
            EXPECT_EQ(handles.startUps(), 0);
        }
        const std::string text = log.text();
        EXPECT_THAT(text.substr(text.rfind("\n[") + 1), testing::StartsWith(lastLine));
        EXPECT_EQ(reply.hasStorage(), hadStorage);
        EXPECT_TRUE(isFree(L"SocketCommandMutex"));
        EXPECT_TRUE(machine.allClosed());
        EXPECT_EQ(machine.commands().size(), commands);
    }

    MalCommandSocket caller{PlatformType::FAZ};
};

TEST_F(RelayCaller, CarriesACommandAndItsReplyUnderTheCommandMutex) {
    bool mutexWasFree = true;
    machine.onCommand([&](auto&, auto&) { mutexWasFree = isFree(L"SocketCommandMutex"); });
    setPort(0x50000 + machine.relay().port());  // only the low half counts
    const HandleWatch handles;
    EXPECT_TRUE(call(caller, DruvClientType::WobeClient));
    EXPECT_EQ(handles.open(), 0u);
    EXPECT_EQ(bytesOf(reply), hex("0c0b0a"));

    ASSERT_EQ(machine.commands().size(), 1u);
    EXPECT_EQ(machine.commands()[0].header, hex("01000000 00000000 01000000 03000000 12000000"));
    EXPECT_EQ(machine.commands()[0].request, hex("0a0b0c"));
    EXPECT_FALSE(mutexWasFree);
    EXPECT_TRUE(isFree(L"SocketCommandMutex"));
    EXPECT_THAT(log.text(), HasSubstr("[VER] [0x_] [kobr::MalCommandSocket::GetResponseBody] Response data: 0C0B0A\n"));
}

TEST_F(RelayCaller, CarriesFromNothingUpTo64KiB) {
    for (const size_t size : {0, 65536}) {
        request.resize(size);
        for (size_t i = 0; i < size; ++i) request[i] = static_cast<uint8_t>(i % 251);
        reply = {};
        EXPECT_TRUE(call(caller));
        EXPECT_TRUE(bytesOf(reply) == Bytes(request.rbegin(), request.rend())) << size;
    }
}

TEST_F(RelayCaller, GathersAReplyThatArrivesInPieces) {
    // Pieces of 7 bytes split the header as well as the body, and none fills a whole receive.
    machine.answerNextCommand(sim::Reply::message(hex("0102030405060708090a0b0c0d0e0f10111213"), 7));
    EXPECT_TRUE(call(caller));
    EXPECT_EQ(bytesOf(reply), hex("0102030405060708090a0b0c0d0e0f10111213"));
    EXPECT_THAT(log.lines, Contains(HasSubstr("DruvServer response received successfully (data size: 7 bytes)")));
}

TEST_F(RelayCaller, StartsARelayThatHasStopped) {
    EXPECT_TRUE(call(caller));
    machine.relay().stop();
    // A pause lasts only until the service is up.
    const auto patch = INTERCEPT(Sleep, [&](auto, DWORD milliseconds) {
        while (milliseconds-- > 0 && !machine.relay().running()) SleepEx(1, FALSE);
    });
    reply = {};
    EXPECT_TRUE(call(caller));
    EXPECT_EQ(bytesOf(reply), hex("0c0b0a"));
}

TEST_F(RelayCaller, SendsAgainAfterAFailedReceive) {
    machine.answerNextCommand(sim::Reply::close());
    machine.answerNextCommand(sim::Reply::message(zeros(65537)));
    EXPECT_TRUE(call(caller));
    EXPECT_EQ(bytesOf(reply), hex("0c0b0a"));
    EXPECT_THAT(machine.commands(), testing::Each(testing::Field(&sim::Command::request, request)));
    EXPECT_EQ(machine.commands().size(), 3u);
}

TEST_F(RelayCaller, GivesUpAfterThreeFailedReceives) {
    const std::pair<sim::Reply, std::string> cases[] = {
        {sim::Reply::close(), "kobr::RaiiSocket::Receive:No data has been received.Status: 0: "},
        {sim::Reply::reset(), "kobr::RaiiSocket::Receive:No data has been received.Status: 10054: "},
        {sim::Reply::message(zeros(65537)), "KOBR\\SupportCore\\Buffer:32:Unable to write data (space required:"},
    };
    for (const auto& [answer, cause] : cases) {
        machine.answerNextCommand(answer, 3);
        expectFailure(failed +
                          "kobr::MalCommandSocket::SendRecieveWithRetry:"
                          "kobr::MalCommandSocket::MalCommand: Timeout reached after 3 retries.\n",
                      3);
        EXPECT_THAT(log.lines, Contains(HasSubstr("An Exception occurred while receiving data on try 3. " + cause)));
    }
}

TEST_F(RelayCaller, DoesNotSendAgainForAReplyThatItCannotUse) {
    machine.answerNextCommand(sim::Reply::raw(zeros(19)));
    expectFailure(failed + "KOBR\\SupportCore\\Buffer:29:Unable to cast - not enough data in the buffer\n", 1);
    machine.answerNextCommand(sim::Reply::raw(hex("01000000 00000000 00000000 0a000000 00000000 0102")));
    expectFailure("[ERR] [0x_] [kobr::MalCommandSocket::Check] Validation of the message failed\n", 1);
    reply = Buffer(1);
    expectFailure(failed + "Unknown exception\n", 1);
}

TEST_F(RelayCaller, DoesNotTryAgainToConnectOrToSend) {
    const auto oneConnection = Contains(HasSubstr("Shutting down socket...")).Times(1);
    const auto noSend = FAIL_CALLS(send, SOCKET_ERROR, WSAENETDOWN);
    expectFailure(failed + "kobr::RaiiSocket::Send:Sending data failed. Status: Status: 10050: ", 0);
    EXPECT_THAT(log.lines, oneConnection);

    setPort(1);  // on which nobody listens
    expectFailure(failed + "kobr::RaiiSocket::Connect:Connecting to socket failed. Status: 10061: ", 0);
    EXPECT_THAT(log.lines, oneConnection);
}

TEST_F(RelayCaller, FailsWithoutItsSettingsOrItsService) {
    setPort(0x10000);
    expectFailure(failed + "Unknown exception\n", 0);
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, relayKey, L"SocketPort");
    expectFailure(failed +
                      "kobr::MalCommandSocket::GetSocketPort:"
                      "Failed to retrieve SocketDruvServer port from registry. Error: 2\n",
                  0);

    const std::string starting = "[ERR] [0x_] [kobr::MalCommandSocket::StartSocketDruvService] ";
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, relayKey, L"SocketServiceName", REG_SZ, L"Nobody", sizeof L"Nobody");
    expectFailure(starting + "Failed to start Nobody after 3 retries.\n", 0);
    EXPECT_THAT(log.lines, Contains(HasSubstr("Failed to start Nobody on ")).Times(3));
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, relayKey, L"SocketServiceName");
    expectFailure(starting + "Failed to retrieve service name from registry. Error code: 2\n", 0);

    machine.relay().remove();
    expectFailure(failed + "Unknown exception\n", 0);
}

}  // namespace
}  // namespace kobr
