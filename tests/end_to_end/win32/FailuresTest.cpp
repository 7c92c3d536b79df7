// The failures that a host will meet. After each, the lock is free and an installation works.
#include <gmock/gmock.h>

#include <windows.h>

#include <cfgmgr32.h>

#include "simulator/win32/ImportPatch.h"
#include "tests/common/SleepRecorder.h"
#include "tests/end_to_end/win32/DebuggerLog.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The results of ovraInitNLB, the listing, both installations, the pass-through, the platform record and attribute 0.
std::vector<int> firmwareExports(const Library& library) {
    Message message;
    return {library.ovraInitNLB(nullptr),     listPermits(library).status, install(library),
            installStep(library, message),    passThrough(library),        readPlatform(library),
            library.ovraGetGlobalAttribute(0)};
}

struct Failures : testing::Test {
    World world{"FAZ", {.withRv7 = true, .settings = DebuggerLog::everyLevel}};
    sim::Firmware& firmware = world.firmware;
    Library library;
    SleepRecorder sleeps{library.module()};
    DebuggerLog log{library};

    void TearDown() override {
        EXPECT_TRUE(apiLockIsFree());
        EXPECT_EQ(library.ovraGetGlobalAttribute(0), 16) << "which a singleton left behind would refuse";
        EXPECT_EQ(install(library), 0);
    }
};

TEST_F(Failures, NullArguments) {
    Order order;
    const auto* descriptor = &order.descriptor;
    const auto* capability = order.capability.get();
    Message message;
    Binary binary;
    const ovraPermitClassInfo plugin = {};
    const int statuses[] = {
        library.ovraGetPermitInfo(nullptr),
        library.ovraDestroyPermitInfo(nullptr),
        library.ovraGetPlatformInfo(nullptr),
        library.ovraDestroyPlatformInfo(nullptr),
        library.ovraPassThrough(nullptr, &plugin, binary.get()),
        library.ovraPassThrough(binary.get(), nullptr, binary.get()),
        library.ovraPassThrough(binary.get(), &plugin, nullptr),
        library.ovraPermitInstall(nullptr, descriptor, capability, nullptr, nullptr, nullptr, nullptr, 0),
        library.ovraPermitInstall(caid, nullptr, capability, nullptr, nullptr, nullptr, nullptr, 0),
        library.ovraPermitInstall(caid, descriptor, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
        library.ovraPermitInstallIndirect(nullptr, descriptor, capability, nullptr, nullptr, nullptr, 0),
        library.ovraPermitInstallIndirect(message.get(), nullptr, capability, nullptr, nullptr, nullptr, 0),
        library.ovraPermitInstallIndirect(message.get(), descriptor, nullptr, nullptr, nullptr, nullptr, 0),
    };
    EXPECT_THAT(statuses, testing::Each(3));
    EXPECT_EQ(library.ovraGetGlobalAttribute(2), -3);
    EXPECT_EQ(firmware.requestCount, 0u);
    EXPECT_THAT(
        messagesOf(log.take()),
        AllOf(HasSubstr("[ERR] ovraGetPermitInfo: permitInfoArray is NULL. Status: STATUS_INVALID_PARAM.\n"),
              HasSubstr("[ERR] ovraDestroyPermitInfo: permitInfoArray is NULL. Status: STATUS_INVALID_PARAM.\n"),
              HasSubstr("[ERR] ovraUtils::PlatformUtils::getPlatformInfoInternal: platformInfo is NULL, "
                        "Status: STATUS_INVALID_PARAM\n"),
              HasSubstr("[ERR] ovraDestroyPlatformInfo: platformInfo is NULL. Status: STATUS_INVALID_PARAM.\n"),
              HasSubstr("[ERR] ovraGetGlobalAttribute: An exception occurred while getting permit attribute: "
                        "Unknown attribute=2\n")));
}

TEST_F(Failures, AMessageBufferThatIsTooSmallOrLies) {
    Message small(100);
    EXPECT_EQ(installStep(library, small), 2);
    EXPECT_EQ(small.get()->length, 0);

    Message message;
    ASSERT_EQ(installStep(library, message), 18);
    message.set(world.server.answer(message.bytes()).message);
    message.get()->capacity = message.get()->length - 1;
    log.take();
    EXPECT_EQ(installStep(library, message), 2);
    EXPECT_THAT(log.take(), testing::Not(HasSubstr("MessageUtils"))) << "the classifier must not see it";

    message.get()->capacity = 8192;
    message.set(zeros(72));
    EXPECT_EQ(installStep(library, message), 2);
    EXPECT_THAT(log.take(), HasSubstr("ovraPermitInstallIndirectInternal: Unrecognized request type."));
}

TEST_F(Failures, AProxyThatLiesAboutTheAnswersLength) {
    for (int honest = 0; honest < 3; ++honest) {
        for (const bool rekey : {false, true}) {
            SCOPED_TRACE(testing::Message() << honest << " honest answers, re-key " << rekey);
            int calls = 0;
            uint64_t requestsAtTheLie = 0;
            world.machine.onProxyCall([&](const sim::ProxyCall& call, sim::ProxyReply& reply) {
                EXPECT_EQ(call.capacity, 8192);
                reply.claimedCapacity = 65535;
                if (calls++ == honest) reply.claimedLength = 8193;
                requestsAtTheLie = firmware.requestCount;
            });
            firmware.grum1.needsRekey = rekey;
            EXPECT_EQ(rekey ? library.ovraInit(nullptr) : install(library), 2);
            EXPECT_EQ(calls, honest + 1);
            EXPECT_EQ(firmware.requestCount, requestsAtTheLie);
            firmware.transaction.reset();
        }
    }
    world.machine.onProxyCall({});
}

TEST_F(Failures, NoOvraClientUntilTheHostLoadsIt) {
    library.ovraClient.reset();
    EXPECT_THAT(firmwareExports(library), ElementsAre(2, 2, 2, 2, 2, 2, -3));
    ovraPermitInfoArray array = {};
    EXPECT_EQ(library.ovraDestroyPermitInfo(&array), 2);
    EXPECT_EQ(library.ovraGetPermitAttribute(nullptr, 0), -3);
    EXPECT_EQ(library.ovraGetPlatformType(), 18u);
    EXPECT_STREQ(library.ovraGetClientVersion().text, "1.0.0.0");
    EXPECT_EQ(firmware.requestCount, 0u);
    EXPECT_THAT(
        messagesOf(log.take()),
        AllOf(
            HasSubstr("[ERR] ovraGetPermitInfo: InitializeModuleInfoSingleton returned error. Status: STATUS_ERROR.\n"),
            HasSubstr(
                "[ERR] ovraGetPlatformInfo: InitializeModuleInfoSingleton returned error. Status: STATUS_ERROR.\n"),
            HasSubstr("[ERR] ovraGetGlobalAttribute: InitializeModuleInfoSingleton returned error.\n"),
            HasSubstr("[ERR] ovraDestroyPermitInfo: InitializeModuleInfoSingleton returned error. "
                      "Status: STATUS_ERROR.\n"),
            HasSubstr("[ERR] ovraGetPermitAttribute: InitializeModuleInfoSingleton returned error. "
                      "Status: STATUS_GENERIC_ERROR.\n")));
    library.ovraClient = load(L"ovraClient.dll");
}

TEST_F(Failures, NoRelay) {
    world.folder.write("ovraProxy.conf", "");
    EXPECT_THAT(firmwareExports(library), ElementsAre(22, 22, 22, 22, 22, 2, -3));
    world.configure("");
}

TEST_F(Failures, NoDevice) {
    sim::Hardware hardware = sim::hardwareOf(firmware.platform());
    hardware.hubInterface = false;
    hardware.rv7Interface = true;
    world.machine.present(hardware);
    EXPECT_THAT(firmwareExports(library), ElementsAre(5, 22, 22, 22, 22, 2, -3));
    EXPECT_THAT(
        messagesOf(log.take()),
        AllOf(HasSubstr("[ERR] ovraGetPermitInfo: QXI exception occurred with reason=0x06 "
                        "[QxiException::DRUV_COMM_FAILED]\n"),
              HasSubstr("[ERR] ovraGetPermitInfo: ovraGetPermitInfo: Status: STATUS_QXI_COMMUNICATION_ERROR\n"),
              HasSubstr("[ERR] ovraGetPlatformInfo: An unknown exception occurred while getting platformInfo\n"),
              HasSubstr("[ERR] getOvraPlatformTypeInternal: QxiException occurred when getting Platform "
                        "Type=0x06 [QxiException::DRUV_COMM_FAILED] (DRUV Command Failed)\n")));
    EXPECT_THAT(sleeps.milliseconds, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(10000)));
    EXPECT_EQ(library.ovraInit(nullptr), 5) << "although the graphics device is in order";
    EXPECT_EQ(world.rv7.grum1.queries, 1u);

    // A configuration manager that cannot even size the list ends the whole run.
    static int sizeQueries;
    sizeQueries = 0;
    {
        const sim::ImportPatch noSize(
            library.module(), "CM_Get_Device_Interface_List_SizeW",
            +[](ULONG*, const GUID*, const wchar_t*, ULONG) -> CONFIGRET {
                ++sizeQueries;
                return CR_FAILURE;
            });
        EXPECT_EQ(library.ovraInit(nullptr), 2);
    }
    EXPECT_EQ(sizeQueries, 1) << "the graphics device is not tried";
    world.machine.present(sim::hardwareOf(firmware.platform()));
}

TEST_F(Failures, AnUnknownPlatformOrABadTransportSetting) {
    world.machine.present({{sim::PciDevice::controllerHub("F000")}});
    EXPECT_THAT(firmwareExports(library), ElementsAre(2, 2, 2, 2, 2, 2, -3));
    EXPECT_THAT(
        messagesOf(log.take()),
        AllOf(
            HasSubstr("[ERR] ovraGetPermitInfo: initializeQxiAccessSingleton returned error. Status: STATUS_ERROR.\n"),
            HasSubstr(
                "[ERR] ovraGetPlatformInfo: initializeQxiAccessSingleton returned error. Status: STATUS_ERROR.\n"),
            HasSubstr("[ERR] ovraGetGlobalAttribute: Exception occurred when initializeQxiAccessSingletoan.\n")));
    EXPECT_EQ(library.ovraGetPlatformType(), 0u);
    EXPECT_THAT(messagesOf(log.take()), HasSubstr("[DBG] ovraGetPlatformType: Determined platform type=0x00\n"));
    world.machine.present(sim::hardwareOf(firmware.platform()));

    world.configure("FirmwareCallAttempts = 25\n");
    EXPECT_THAT(firmwareExports(library), ElementsAre(2, 2, 2, 2, 2, 2, -3));
    world.configure("");
}

TEST_F(Failures, AMalformedConfigurationFileCountsAsNone) {
    world.configure("no equals sign\n");
    world.machine.relay().install();
    world.machine.relay().start();
    EXPECT_EQ(install(library), 0);
    EXPECT_EQ(world.machine.commands().back().way, sim::Way::Relay);
    EXPECT_THAT(log.take(), testing::Not(HasSubstr("[ERR]"))) << "a malformed file is passed over in silence";
}

TEST_F(Failures, AServersRefusal) {
    const struct {
        sim::PermitServer::Refusal refusal;
        int status;
        const char* line;
    } cases[] = {
        {{10, 5, 0}, 10, "M2 error, status =0x0a [STATUS_GRUM_GROUP_REVOKED], error=0x05 [ERROR_INVALID_PRODUCT]"},
        {{21, 0, 1}, 8, "M2.2 error, status =0x15 [STATUS_EBO_BROKER_STATUS_WAIT], error=0x00 [SUCCESS]"},
        {{7, 1, 2}, 7, "M4 error, status =0x07 [STATUS_SERVICE_UNAVAILABLE], error=0x01 [ERROR_INTERNAL]"},
    };
    for (const auto& c : cases) {
        world.server.refusal = c.refusal;
        EXPECT_EQ(install(library), c.status);
        EXPECT_THAT(log.take(), HasSubstr(std::string("ovraPermitInstallInternal: Permit install failure: ") + c.line));

        firmware.transaction.reset();
        firmware.grum1.needsRekey = true;
        world.server.refusal = c.refusal;
        EXPECT_EQ(library.ovraInitNLB(nullptr), c.status);
        firmware.transaction.reset();
    }
    world.server.refusal.reset();
}

TEST_F(Failures, AFirmwareThatRefusesAStep) {
    const char* const lines[] = {
        "PrepareM2: Permit install failure: M1 QXI error d. Status: STATUS_ERROR.",
        "HandleM2_1: Permit install failure: M2.1 QXI error, qxiStatus=d. Status: STATUS_ERROR.",
        "HandleM3: Permit install failure: M3 QXI error, qxiStatus=d. Status: STATUS_ERROR.",
        "failure: M5 QXI error, qxiStatus=d. Status: STATUS_ERROR.",
    };
    for (const bool direct : {true, false}) {
        for (int step = 0; step < 4; ++step) {
            world.machine.onCommand([step, seen = 0](const sim::Command& command, sim::Reply& reply) mutable {
                if (command.request[7] == 0x04 && seen++ == step) reply.bytes[12] = 3;
            });
            EXPECT_EQ(direct ? install(library) : installIndirectly(library, world.server), 2);
            EXPECT_THAT(log.take(), HasSubstr(lines[step]));
            firmware.transaction.reset();
        }
    }
    world.machine.onCommand({});
}

TEST_F(Failures, ARevokedPlatform) {
    firmware.grum1.revoked = true;
    EXPECT_EQ(install(library), 12);
    EXPECT_EQ(installIndirectly(library, world.server), 12);
    EXPECT_EQ(world.server.messageCount, 2u) << "only the two M2";
    firmware.grum1.needsRekey = true;
    EXPECT_EQ(library.ovraInit(nullptr), 2);
    firmware.grum1.revoked = false;
}

TEST_F(Failures, AFirmwareThatRefusesARecovery) {
    firmware.addPendingPermit();
    world.machine.onCommand([](const sim::Command& command, sim::Reply& reply) {
        if (command.request[7] == 0x05) reply.bytes[12] = 3;
    });
    EXPECT_EQ(install(library), 2);
    EXPECT_EQ(installIndirectly(library, world.server), 2);
    EXPECT_THAT(log.take(), HasSubstr("HandleRecovery: Permit recovery failure: M3 QXI error"));
    EXPECT_EQ(world.server.messageCount, 0u);
    EXPECT_TRUE(firmware.pending());
    world.machine.onCommand({});
}

TEST_F(Failures, APendingTransactionOfAnotherClass) {
    firmware.addPendingPermit(2);
    EXPECT_EQ(install(library), 9);
    EXPECT_EQ(installIndirectly(library, world.server), 2);
    EXPECT_EQ(install(library, {{{2, 0}, OVRA_NO_PERMIT, 0, 0, 0}, sim::capabilityFor(firmware.platform(), 2)}), 0);
}

TEST_F(Failures, ProvisioningThatDoesNotFinish) {
    using Busy = sim::Identity::Busy;
    const struct {
        sim::Identity identity;
        int status;
    } cases[] = {
        {{.busyState = Busy::Initializing, .busyQueries = 9}, 15},
        {{.busyState = Busy::Provisioning, .busyQueries = 9}, 20},
        {{.groupId = sim::defaultGroupId, .needsPublicKey = true, .certificateRefusal = 5}, 2},
        {{.groupId = 12345, .needsPublicKey = true}, 2},
    };
    for (const auto& c : cases) {
        world.rv7.grum1 = c.identity;
        EXPECT_EQ(library.ovraInit(nullptr), c.status) << &c - cases;
    }

    world.rv7.grum1 = {.needsRekey = true};
    world.server.refusal = {.status = 5};
    EXPECT_EQ(library.ovraInit(nullptr), 5) << "the proxy's 5 is not a missing device";
    world.server.refusal.reset();
}

TEST_F(Failures, ARekeyThatDoesNotHelpOrIsNotAnswered) {
    firmware.grum1.needsRekey = true;
    world.machine.onCommand([&](auto&, auto&) { firmware.grum1.needsRekey = true; });
    EXPECT_EQ(library.ovraInitNLB(nullptr), 16);
    EXPECT_EQ(world.server.messageCount, 3u) << "one re-key, and no second";
    world.machine.onCommand({});

    world.machine.onProxyCall([](auto&, sim::ProxyReply& reply) { reply.claimedLength = 0; });
    EXPECT_EQ(library.ovraInitNLB(nullptr), 3);
    world.machine.onProxyCall({});
    firmware.transaction.reset();
}

TEST_F(Failures, ARekeyThatNeverEnds) {
    Bytes first;
    world.machine.onProxyCall([&](auto&, sim::ProxyReply& reply) {
        if (first.empty()) first = reply.answer.message;
        reply.answer = {.message = first};
        firmware.transaction->awaits = sim::Transaction::Awaits::KeyExchange;
    });
    firmware.grum1.needsRekey = true;
    EXPECT_EQ(library.ovraInit(nullptr), 2);
    EXPECT_EQ(world.server.messageCount, 1000u);
    world.machine.onProxyCall({});
}

TEST_F(Failures, ExportsCalledFromInsideTheCallback) {
    static const Library* nested;
    static std::vector<int> results;
    nested = &library;
    results.clear();
    const auto callback = [](int step) {
        if (step != 5) return;
        results = {readPlatform(*nested), nested->ovraGetGlobalAttribute(0), listPermits(*nested).status,
                   passThrough(*nested), apiLockIsFree()};
    };
    EXPECT_EQ(install(library, {.callback = callback}), 0);
    EXPECT_THAT(results, ElementsAre(2, -3, 0, 0, false));
    EXPECT_THAT(messagesOf(log.take()),
                AllOf(HasSubstr("[ERR] ovraGetPlatformInfo: An unknown exception occurred while getting platformInfo: "
                                "Singleton:instance already set\n"),
                      HasSubstr("[ERR] ovraGetGlobalAttribute: An exception occurred while getting permit attribute: "
                                "Singleton:instance already set\n")));
}

TEST_F(Failures, ACallbackThatThrows) {
    EXPECT_EQ(install(library, {.callback = [](int) { throw 1; }}), 2);
}

}  // namespace
}  // namespace test
