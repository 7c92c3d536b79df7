// Whole transactions through the built DLL, on each of the newer generations and both ways to the firmware.
#include <gmock/gmock.h>

#include <ctime>

#include "tests/common/SleepRecorder.h"
#include "tests/end_to_end/win32/DebuggerLog.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Steps = std::vector<int>;

struct Generation {
    const char* platform;
    uint32_t publicType;
    uint16_t rekeyClass;
    const char* rekeyCapability;  // how it begins
};

Steps steps;

class OnEachGeneration : public testing::TestWithParam<std::tuple<Generation, sim::Way>> {
protected:
    const Generation generation = std::get<0>(GetParam());
    World world{generation.platform, {.way = std::get<1>(GetParam()), .withRv7 = true}};
    sim::Firmware& firmware = world.firmware;
    Library library;

    ~OnEachGeneration() override {
        EXPECT_THAT(firmware.complaints, IsEmpty());
        EXPECT_THAT(world.rv7.complaints, IsEmpty());
        EXPECT_THAT(world.server.complaints, IsEmpty());
        EXPECT_TRUE(world.machine.allClosed());
        for (const sim::Command& command : world.machine.commands()) EXPECT_EQ(command.way, std::get<1>(GetParam()));
    }

    Order orderFor(uint16_t classId, uint32_t permitId, uint32_t featureId) {
        steps.clear();
        return {.descriptor = {{classId, 0}, permitId, 0x21, 0x42, 0x63},
                .capability = sim::capabilityFor(firmware.platform(), classId, featureId),
                .callback = [](int step) { steps.push_back(step); }};
    }

    // The wait for the service to start must be a real one, so it comes before sleeps are recorded.
    void startRelay() { ASSERT_EQ(readPlatform(library), 0); }
};

TEST_P(OnEachGeneration, CreatesAndExchangesInLongAndShortTransactions) {
    world.configure(DebuggerLog::everyLevel);
    const DebuggerLog log(library);
    const Steps longSteps = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const Steps shortSteps = {0, 1, 2, 3, 4, 5, 6};
    for (const bool direct : {true, false}) {
        for (const bool isShort : {false, true}) {
            SCOPED_TRACE(testing::Message() << "direct " << direct << ", short " << isShort);
            const auto run = [&](Order order) {
                if (direct) return install(library, order);
                // Only the first call names the permit: that an M3 answers an exchange, its Command alone says.
                Message message;
                ovraStatus status = installStep(library, message, order);
                order.descriptor.permitId = OVRA_NO_PERMIT;
                while (status == STATUS_NEED_SUBSEQUENT_CALL) {
                    const sim::IServer::Answer answer = world.server.answer(message.bytes());
                    if (answer.status != 0) return static_cast<ovraStatus>(answer.status);
                    message.set(answer.message);
                    status = installStep(library, message, order);
                }
                return status;
            };
            firmware.shortTransactions = isShort;
            firmware.permits.clear();
            const uint32_t id = firmware.nextPermitId;

            ASSERT_EQ(run(orderFor(2, OVRA_NO_PERMIT, 5)), 0);
            EXPECT_EQ(steps, isShort ? shortSteps : longSteps);
            EXPECT_THAT(listPermits(library).permitIds, ElementsAre(id));

            Order exchange = orderFor(2, id, 6);
            log.take();
            ASSERT_EQ(run(exchange), 0);
            EXPECT_EQ(steps, isShort ? shortSteps : longSteps);
            const std::string text = log.take();
            EXPECT_NE(text.find("InstallExchangedPermit: Installing permit during exchange operation"),
                      std::string::npos);
            EXPECT_EQ(text.find("during create operation"), std::string::npos);
            ASSERT_EQ(firmware.permits.size(), 1u);
            EXPECT_EQ(firmware.permits[0].capability, exchange.capability.bytes());
            EXPECT_EQ(firmware.permits[0].expiration, 0x21);
            EXPECT_EQ(firmware.permits[0].featureFlags, 0x42);
            EXPECT_FALSE(firmware.pending());
        }
    }
}

TEST_P(OnEachGeneration, TellsTheProxyAllThatItNeeds) {
    const auto now = [] { return static_cast<uint32_t>(std::time(nullptr) + 2208988800); };
    const uint32_t before = now();
    Order order = orderFor(1, OVRA_NO_PERMIT, 5);
    ASSERT_EQ(library.ovraPermitInstall(caid, &order.descriptor, order.capability.get(), Binary(hex("0102")).get(),
                                        Binary(hex("03")).get(), nullptr, nullptr, 0xFF),
              0);

    std::vector<std::optional<Bytes>> payloads;
    for (const sim::ProxyCall& call : world.machine.proxyCalls()) {
        EXPECT_EQ(call.version, 1);
        EXPECT_EQ(call.platform, generation.publicType);
        EXPECT_EQ(call.classId, 1);
        EXPECT_EQ(call.caid, 0xCA1Du);
        EXPECT_NE(call.config, 0u);
        EXPECT_EQ(call.groupId, 0x1A2B3C4Du);
        EXPECT_EQ(call.capacity, 8192);
        payloads.push_back(call.payload);
    }
    EXPECT_THAT(payloads, ElementsAre(hex("0102"), hex("0102"), hex("03")));

    const sim::Permit& permit = firmware.permits.at(0);
    EXPECT_THAT(permit.seconds, testing::AllOf(testing::Ge(before), testing::Le(now() + 1)));
    EXPECT_TRUE(permit.fraction % 1000 == 0 && permit.fraction < 1000000) << permit.fraction;
}

TEST_P(OnEachGeneration, RecoversAnInterruptedTransactionInPlaceOfThePermitAskedFor) {
    for (const bool direct : {true, false}) {
        firmware.permits.clear();
        world.server.refusal = {.status = 7, .after = 2};
        ASSERT_EQ(install(library, orderFor(0, OVRA_NO_PERMIT, 5)), 7);
        world.server.refusal.reset();
        const std::vector<sim::Permit> interrupted = firmware.permits;
        EXPECT_EQ(library.ovraGetGlobalAttribute(1), 1);

        const Order other = orderFor(0, OVRA_NO_PERMIT, 6);
        EXPECT_EQ(direct ? install(library, other) : installIndirectly(library, world.server, other), 0);
        EXPECT_THAT(steps, ElementsAre(8, 9, 10));
        EXPECT_EQ(interrupted.size(), 1u);
        EXPECT_EQ(firmware.permits, interrupted);
        EXPECT_EQ(library.ovraGetGlobalAttribute(1), 0);
    }
}

TEST_P(OnEachGeneration, ProvisionsEachInterfaceThatItsExportNames) {
    startRelay();
    const SleepRecorder sleeps(library.module());
    const struct {
        ovraStatus (*init)(ovraConfig*);
        bool hub;
        bool rv7;
    } cases[] = {
        {library.ovraInitNLB, true, false}, {library.ovraInitRV7, false, true}, {library.ovraInit, true, true}};
    for (const auto& c : cases) {
        firmware.grum1.needsPublicKey = world.rv7.grum1.needsPublicKey = true;
        EXPECT_EQ(c.init(nullptr), 0);
        EXPECT_EQ(firmware.grum1.needsPublicKey, !c.hub);
        EXPECT_EQ(world.rv7.grum1.needsPublicKey, !c.rv7);
    }
    EXPECT_THAT(world.machine.proxyCalls(), IsEmpty());
}

TEST_P(OnEachGeneration, RekeysThroughTheNestedCall) {
    world.configure(DebuggerLog::everyLevel);  // before the first call, which reads the levels
    const DebuggerLog log(library);
    startRelay();
    log.take();
    const SleepRecorder sleeps(library.module());
    Bytes capability;
    world.machine.onProxyCall([&](auto&, auto&) { capability = firmware.transaction->permit.capability; });
    firmware.grum1.needsRekey = true;

    EXPECT_EQ(library.ovraInit(nullptr), 0);
    EXPECT_FALSE(firmware.grum1.needsRekey);
    EXPECT_THAT(sleeps.milliseconds, ElementsAre(5000));
    EXPECT_EQ(capability, resized(hex(generation.rekeyCapability), generation.rekeyClass == 8 ? 808 : 648));
    EXPECT_EQ(world.machine.proxyCalls().size(), 3u);
    for (const sim::ProxyCall& call : world.machine.proxyCalls()) {
        EXPECT_EQ(call.platform, generation.publicType);
        EXPECT_EQ(call.classId, generation.rekeyClass);
        EXPECT_EQ(call.groupId, 0x1A2B3C4Du);
        EXPECT_TRUE(call.caid != 0 && call.config != 0 && !call.payload);
    }
    EXPECT_TRUE(apiLockIsFree());

    // The re-key goes through the export itself, which takes the lock again inside the outer hold.
    const std::string text = log.take();
    const size_t outer = text.find("ovraInitRun: Lock acquired. Executing function.");
    const size_t nested = text.find("ovraPermitInstallIndirect: Lock acquired. Executing function.");
    EXPECT_LT(outer, nested);
    EXPECT_NE(nested, std::string::npos);
    EXPECT_NE(text.find("QxiAccess singleton already initialized", nested), std::string::npos);
}

TEST(OnTheGraphicsDevice, RekeysThroughTheNestedCall) {
    World world{"FAZ", {.way = sim::Way::Relay, .withRv7 = true}};
    const Library library;
    ASSERT_EQ(readPlatform(library), 0);  // the relay's start waits for real
    const SleepRecorder sleeps(library.module());
    world.rv7.grum1.needsRekey = true;

    EXPECT_EQ(library.ovraInitRV7(nullptr), 0);
    EXPECT_FALSE(world.rv7.grum1.needsRekey);
    EXPECT_THAT(sleeps.milliseconds, ElementsAre(5000));
    ASSERT_EQ(world.machine.proxyCalls().size(), 3u);
    for (const sim::ProxyCall& call : world.machine.proxyCalls()) {
        EXPECT_EQ(call.platform, 24u) << "the public number of RV7";
        EXPECT_EQ(call.classId, 5u);
    }
    EXPECT_THAT(world.rv7.complaints, IsEmpty());
    EXPECT_TRUE(apiLockIsFree());
}

INSTANTIATE_TEST_SUITE_P(Dll, OnEachGeneration,
                         testing::Combine(testing::Values(Generation{"ZEF", 5, 5, "04 00 8802 6002"},
                                                          Generation{"JOM", 8, 5, "04 00 8802 6002"},
                                                          Generation{"NEH", 10, 5, "04 00 8802 6002"},
                                                          Generation{"FAZ", 16, 8, "04 00 2803 0003"}),
                                          testing::Values(sim::Way::Relay, sim::Way::Device)),
                         [](const auto& test) {
                             const bool relay = std::get<1>(test.param) == sim::Way::Relay;
                             return std::get<0>(test.param).platform + std::string(relay ? "_Relay" : "_Device");
                         });

}  // namespace
}  // namespace test
