// Each allocation of a call is refused in turn, whether our own code, the C++ run-time or libcrypto asks for it.
#include <gmock/gmock.h>

#include <optional>

#include "tests/common/SleepRecorder.h"
#include "tests/end_to_end/win32/DebuggerLog.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/ResourceMeter.h"
#include "tests/host/win32/Shortcut.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

// A use gives the status of its call, and expects the work to be done when that is 0.
using Use = ovraStatus(const Library&, World&, ResourceMeter&);

ovraStatus installation(const Library& library, World& world, ResourceMeter&) {
    sim::Firmware& firmware = world.firmware;
    // What a failed call has left pending is recovered in place of a new permit.
    if (!firmware.pending()) firmware.permits.clear();
    Order order;
    const ovraStatus status = install(library, order);
    if (status == STATUS_OK) {
        EXPECT_THAT(firmware.permits,
                    testing::ElementsAre(testing::Field(&sim::Permit::capability, order.capability.bytes())));
        EXPECT_FALSE(firmware.pending());
    }
    return status;
}

ovraStatus listing(const Library& library, World& world, ResourceMeter& meter) {
    sim::Firmware& firmware = world.firmware;
    if (firmware.permits.empty()) {
        // An old firmware names the last class only in the preferred form of its details.
        firmware.addPermit(firmware.classes.front().id);
        firmware.addPermit(firmware.classes.back().id);
    }
    ovraPermitInfoArray* array = nullptr;
    if (const ovraStatus status = library.ovraGetPermitInfo(&array)) return status;

    std::vector<uint32_t> ids;
    for (int i = 0; i < array->count; ++i) ids.push_back(uint32_t{array->permits[i]->permitId});
    EXPECT_THAT(ids, testing::ElementsAre(0x101, 0x102));

    const ovraStatus status = library.ovraDestroyPermitInfo(array);
    if (status != STATUS_OK) {
        meter.relent();
        EXPECT_EQ(library.ovraDestroyPermitInfo(array), STATUS_OK);
    }
    return status;
}

ovraStatus setUpOnly(const Library& library, World&, ResourceMeter&) {
    return library.ovraGetClientVersion().valid == 1 ? STATUS_OK : STATUS_ERROR;
}

// One command, for the way on which each costs much time.
ovraStatus oneCommand(const Library& library, World&, ResourceMeter&) {
    const int32_t pending = library.ovraGetGlobalAttribute(OVRA_GLOBAL_PENDING_MESSAGE);
    EXPECT_LE(pending, 0);
    return pending == 0 ? STATUS_OK : STATUS_ERROR;
}

template <bool sim::Identity::*need>
ovraStatus provide(const Library& library, World& world, ResourceMeter&) {
    const SleepRecorder sleeps(library.module());
    sim::Firmware& firmware = world.firmware;
    // A re-key that has failed after its permit went in is over, as far as the firmware's need goes.
    if (!firmware.pending()) firmware.grum1.*need = true;
    const ovraStatus status = library.ovraInitNLB(nullptr);
    if (status == STATUS_OK) {
        EXPECT_FALSE(firmware.grum1.*need);
        firmware.transaction.reset();
        firmware.permits.clear();
    }
    return status;
}

constexpr Use* provisioning = provide<&sim::Identity::needsPublicKey>;
constexpr Use* rekey = provide<&sim::Identity::needsRekey>;

enum Route { shortcut, device, relay };

enum Span {
    laterCall,
    wholeLife,  // the load and the first call; the DLL is then unloaded, and must have given everything back
};

// How many requests in a row are refused.
constexpr int64_t once = 1;
constexpr int64_t forGood = INT32_MAX;

struct Case {
    const char* name;
    Use* use;
    const char* platform;
    Route route;
    Span span;
    int64_t refusals;
    int64_t stride = 1;                   // more where a run is slow
    std::vector<const char*> lines = {};  // that the refusals must make the library log, each at least once
};

const std::vector<const char*> listingFailures = {
    "[ERR] ovraUtils::PlatformUtils::getPermitInfoArray: Could not allocate enough memory\n",
    "[ERR] ovraGetPermitInfo: An error occurred when processing PermitInfos. Status: STATUS_ERROR.\n",
    "[ERR] ovraGetPermitInfo: Unknown exception occurred. Status: STATUS_ERROR.\n",
    "[ERR] ovraDestroyPermitInfo: An unknown exception occurred while releasing resources\n",
};
const std::vector<const char*> attributeFailures = {
    "[ERR] getIsPendingMessageInternal: Unknown exception occurred when checking Pending Message presence.\n",
    "[ERR] ovraGetGlobalAttribute: An unknown exception occurred while getting permit attribute.\n",
};

const Case cases[] = {
    {"Installation", installation, "FAZ", shortcut, laterCall, once},
    {"InstallationOnDov", installation, "DOV", shortcut, laterCall, once},
    {"InstallationExhausted", installation, "FAZ", shortcut, laterCall, forGood},
    {"InstallationOverTheDevice", installation, "FAZ", device, laterCall, once, 7},
    {"Listing", listing, "FAZ", shortcut, laterCall, once, 1, listingFailures},
    {"ListingExhausted", listing, "FAZ", shortcut, laterCall, forGood},
    {"ListingOnDov", listing, "DOV", shortcut, laterCall, once},
    {"ListingOnWul", listing, "WUL", shortcut, laterCall, once},
    {"ListingOnDovOverTheRelay", listing, "DOV", relay, laterCall, once, 13},
    {"OneCommandOverTheRelay", oneCommand, "FAZ", relay, laterCall, once, 1, attributeFailures},
    {"Provisioning", provisioning, "FAZ", shortcut, laterCall, once},
    {"ProvisioningExhausted", provisioning, "FAZ", shortcut, laterCall, forGood},
    {"Rekey", rekey, "NEH", shortcut, laterCall, once},
    {"FirstCall", setUpOnly, "FAZ", shortcut, wholeLife, once},
    {"FirstInstallation", installation, "FAZ", shortcut, wholeLife, once, 5},
    {"FirstInstallationExhausted", installation, "FAZ", shortcut, wholeLife, forGood, 7},
    {"FirstProvisioning", provisioning, "FAZ", shortcut, wholeLife, once, 61},
    {"FirstProvisioningExhausted", provisioning, "FAZ", shortcut, wholeLife, forGood, 97},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// All calls are made on this thread, so nobody else can hold it. Asking from another thread would take too long.
bool holdsApiLock() {
    const kobr::Handle mutex(OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\QuarnOvraClientMutex"));
    return ReleaseMutex(mutex.get());
}

class Allocation : public testing::TestWithParam<Case> {
protected:
    struct Host {
        Host(World& world, Route route) {
            if (route == shortcut) straight.emplace(library, world.firmware, world.server);
        }

        Library library;
        DebuggerLog log{library};
        std::optional<Shortcut> straight;
    };

    const Case& c = GetParam();
    World world{c.platform,
                {.way = c.route == relay ? sim::Way::Relay : sim::Way::Device,
                 .keepsHistory = false,
                 .settings = std::string("FirmwareCallTimeout = 0\n") + DebuggerLog::errorsOnly}};
    ResourceMeter meter;
    std::optional<Host> host;
    // Loading these anew for each run would take most of the time.
    const Module pinned[6] = {load(L"shell32.dll"),  load(L"ole32.dll"),      load(L"ws2_32.dll"),
                              load(L"cfgmgr32.dll"), load(L"ovraClient.dll"), load(L"ovraProxy.dll")};
    int64_t failedCalls = 0;
    std::string logged;

    // Gives the number of allocations that were asked for while the order stood.
    int64_t runRefusingAfter(int64_t granted) {
        SCOPED_TRACE(testing::Message() << "allocation " << granted);
        const int64_t before = meter.allocations();
        meter.refuse(granted, c.refusals);
        if (!host) host.emplace(world, c.route);
        const ovraStatus status = c.use(host->library, world, meter);
        meter.relent();
        const int64_t asked = meter.allocations() - before;

        EXPECT_FALSE(holdsApiLock());
        if (status != STATUS_OK) {
            ++failedCalls;
            EXPECT_EQ(c.use(host->library, world, meter), STATUS_OK) << "the next call";
        }
        logged += DebuggerLog::take();
        if (c.span == wholeLife) host.reset();
        EXPECT_TRUE(world.machine.allClosed());
        return asked;
    }
};

TEST_P(Allocation, EachOneMayFail) {
    constexpr int64_t all = INT32_MAX;
    runRefusingAfter(all);
    const int64_t allocations = runRefusingAfter(all);
    ASSERT_EQ(failedCalls, 0);

    // The C++ run-time's reserve for exceptions is among the first two. Without it and without any other memory,
    // nothing can be thrown and the process ends.
    const int64_t first = c.span == wholeLife && c.refusals == forGood ? 2 : 0;

    const Resources before = meter.read();
    for (int64_t granted = first; granted < allocations && !HasFailure(); granted += c.stride) {
        runRefusingAfter(granted);
        EXPECT_EQ(meter.read(), before) << "allocation " << granted;
    }
    EXPECT_GT(failedCalls, 0);
    const std::string messages = messagesOf(logged);
    for (const char* line : c.lines) EXPECT_THAT(messages, testing::HasSubstr(line));
    EXPECT_TRUE(!host || apiLockIsFree());
    EXPECT_THAT(world.firmware.complaints, testing::IsEmpty());
    EXPECT_THAT(world.server.complaints, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dll, Allocation, testing::ValuesIn(cases), [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace test
