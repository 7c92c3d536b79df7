#include "client/MessageUtils.h"

#include <gmock/gmock.h>

#include "tests/common/Bytes.h"
#include "tests/common/LogCapture.h"

namespace ovraUtils::MessageUtils {
namespace {

using namespace test;
using enum Quarn::Protocol;

Bytes messageWith(uint32_t command) {
    return with(resized(hex("80 00 4800"), 72), 28, le32(command));
}

TEST(ServerMessage, IsKnownByItsCommandAndAGroupKeyExchangeOnlyFromQx8On) {
    const struct {
        uint32_t command;
        Quarn::Protocol kind;
    } cases[] = {{0x100, M3_CREATE},   {0x101, M3_CREATE}, {0x102, M5},   {0x103, M5},      {0x104, M3_EXCHANGE},
                 {0x105, M3_EXCHANGE}, {0x210, M2_1},      {0x220, M2_1}, {0x106, UNKNOWN}, {0x211, UNKNOWN}};
    for (int32_t platform = 0; platform <= 25; ++platform) {
        for (const auto& c : cases) {
            const bool known = platform <= 24 && (c.kind != M2_1 || platform >= 3);
            EXPECT_EQ(GetCommand(ovraPlatformType{platform}, messageWith(c.command)), known ? c.kind : UNKNOWN)
                << "platform " << platform << ", command " << c.command;
        }
    }
}

TEST(ServerMessage, ThatIsMalformedIsLoggedAndUnknown) {
    const Bytes m5 = messageWith(0x102);
    const struct {
        Bytes message;
        const char* lines;
    } cases[] = {
        {resized(m5, 3), "[ERR] Error: Buffer is incorrect can not read VEX_VLR_HEADER_T:\n"},
        {with(m5, 0, hex("04")),
         "[ERR] VEX_VLR_HEADER_T.ID is incorrect expected: 80 ,actual: 04\n"
         "[ERR] Error: VEX_VLR_HEADER_T.ID is incorrect:\n"},
        {with(m5, 2, le16(73)), "[ERR] Error: Can not read VEX_MESSAGE_HEADER_T - buffer is too small.:\n"},
        {resized(with(m5, 2, le16(4)), 71), "Buffer:29:Unable to cast - not enough data\n"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(GetCommand(OVRA_PLATFORM_KIV, c.message), UNKNOWN);
        EXPECT_THAT(log.text(), testing::EndsWith(c.lines));
    }
}

}  // namespace
}  // namespace ovraUtils::MessageUtils
