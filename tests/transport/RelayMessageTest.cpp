#include <gmock/gmock.h>

#include "tests/common/LogCapture.h"
#include "tests/common/ScriptedCaller.h"
#include "transport/RelayMessage.h"

namespace kobr {
namespace {

using namespace test;

TEST(RelayMessage, ARequestIsTheHeaderAndThePayload) {
    LogCapture log;
    EXPECT_EQ(bytesOf(relay::BuildRequest(&log, DruvClientType::BoxuClient, PlatformType::ROSU, hex("0a0b"))),
              hex("01000000 00000000 03000000 02000000 19000000 0a0b"));
    EXPECT_EQ(log.text(),
              "[DBG] [0x_] [kobr::MalCommandSocket::MalCommand] Sending data - Header: [SocketServerMessageHeader]\n"
              "\tVersion: 1\n"
              "\tStatus: 0x00 [STATUS_OK]\n"
              "\tClientType: 0x03 [BoxuClient]\n"
              "\tLength: 2\n"
              "\tPlatformType: 0x19 [ROSU]\n"
              "[VER] [0x_] [kobr::MalCommandSocket::MalCommand] Request data: 0A0B\n");
    EXPECT_EQ(bytesOf(relay::BuildRequest(&log, DruvClientType::VexClient, PlatformType::FAM, {})),
              hex("01000000 00000000 00000000 00000000 01000000"));
}

TEST(RelayMessage, AReplyMayNameAnyPlatformAndBeEmpty) {
    const Bytes message = hex("01000000 00000000 00000000 00000000 ffffffff");
    EXPECT_TRUE(relay::Check(nullptr, message));
    Buffer body;
    relay::GetResponseBody(nullptr, message, body);
    EXPECT_TRUE(body.hasStorage());
    EXPECT_EQ(body.size(), 0u);
}

// Each reply also has all the faults of those below it, which shows the order of the checks.
TEST(RelayMessage, RefusesAReplyWithABadHeader) {
    const std::pair<const char*, std::string> cases[] = {
        {"02000000 07000000 01000000 0a000000 00000000 0102030405",
         "Invalid message length. In header is: 10. But received: 25"},
        {"02000000 07000000 01000000 00000000 00000000 01",
         "Invalid message length. In header is: 0. But received: 21"},
        {"02000000 00040000 01000000 00000000 00000000", "Invalid message status: 1024 (INVALID_MESSAGE)."},
        {"02000000 00050000 01000000 00000000 00000000", "Invalid message status: 1280 (EXECUTING_COMMAND_FAILURE)."},
        {"02000000 07000000 01000000 00000000 00000000", "Invalid message status: 7 (EXECUTING_COMMAND_FAILURE)."},
        {"02000000 00000000 01000000 00000000 00000000",
         "Invalid ClientType returned in response header: 0x01 [WobeClient]"},
        {"02000000 00000000 00000000 00000000 00000000", "Invalid protocol version taht is: 2"},
    };
    for (const auto& [reply, complaint] : cases) {
        LogCapture log;
        EXPECT_FALSE(relay::Check(&log, hex(reply))) << complaint;
        EXPECT_THAT(
            log.text(),
            testing::EndsWith("\n[ERR] kobr::MalCommandSocket::Validate: " + complaint +
                              "\n[ERR] [0x_] [kobr::MalCommandSocket::Check] Validation of the message failed\n"));
    }
}

TEST(RelayMessage, RefusesAReplyShorterThanItsHeader) {
    EXPECT_THROW(relay::Check(nullptr, zeros(19)), BufferReaderException);

    // 19 - 20 would pass for this length.
    const SocketServerMessageHeader header = {1, {}, {}, 0xFFFFFFFF, {}};
    EXPECT_EQ(reasonOf([&] { relay::Validate(header, 19); }), QxiException::GENERIC);
}

}  // namespace
}  // namespace kobr
