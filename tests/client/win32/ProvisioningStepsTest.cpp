#include "client/ProvisioningSteps.h"

#include <gmock/gmock.h>

#include "QxiAccess/DovQxiAccessImpl.h"
#include "QxiAccess/QxiAccessFactory.h"
#include "client/HostRecords.h"
#include "simulator/firmware/Firmware.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ScriptedCaller.h"

namespace {

// The exports always pass a sound buffer, so these refusals show only here.
TEST(ProvisioningStep, RefusesABufferThatIsMissingSmallOrUsed) {
    sim::Firmware firmware("ZEF");
    auto caller = std::make_unique<test::ScriptedCaller>();
    caller->otherwise = [&](auto, const test::Bytes& request) { return firmware.handle(sim::Client::Vex, 0, request); };
    auto commands = kobr::QxiAccessFactory::CreateFirmwareApi(PlatformType::ZEF, *caller);
    kobr::DovQxiAccessImpl access(std::move(caller), std::move(commands));
    RealSleep sleeper;
    const auto step = [&](ovraMessageBuffer* message) {
        return ovraInitIndirectInternal(message, nullptr, access, sleeper);
    };

    test::LogCapture log;
    const auto message = makeMessageBuffer();
    EXPECT_EQ(step(message.get()), 0);
    EXPECT_EQ(step(nullptr), 3);
    message->data[8191] = 1;
    EXPECT_EQ(step(message.get()), 3);
    EXPECT_THAT(log.lines.back(), testing::EndsWith("contains non-zero byte at position 8191"));
    message->capacity = 8191;
    EXPECT_EQ(step(message.get()), 14);
    EXPECT_EQ(log.lines.back(),
              "[ERR] ovraInitIndirectInternal: message buffer size is to small. Valid values: [8192-65535]b");
}

}  // namespace
