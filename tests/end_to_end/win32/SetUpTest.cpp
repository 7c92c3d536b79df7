// How the built DLL finds its locks, its log, its proxy and its configuration.
#include <gmock/gmock.h>

#include <sstream>

#include "ovra/Config.h"
#include "simulator/win32/Sibling.h"
#include "tests/end_to_end/win32/DebuggerLog.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(SetUp, TheFirstCallReplaysWhatWasLoggedBeforeIt) {
    const World world;
    const Library library;
    const DebuggerLog log(library);
    library.ovraGetPermitInfo(nullptr);
    library.ovraGetPlatformType();
    EXPECT_EQ(log.take(), "");

    library.ovraGetClientVersion();
    EXPECT_THAT(messagesOf(log.take()),
                testing::StartsWith("[ERR] ovraGetPermitInfo: permitInfoArray is NULL. Status: STATUS_INVALID_PARAM.\n"
                                    "[INF] ovraClient - Version: 1.0.0.0\n"
                                    "[INF] Creating default config\n"));
    library.ovraGetPermitInfo(nullptr);
    EXPECT_EQ(log.take(), "") << "by default the debugger gets nothing more";
}

TEST(SetUp, EveryCallRunsTheFrameInItsOrder) {
    World world("FAZ", {.settings = DebuggerLog::everyLevel});
    const Library library;
    const DebuggerLog log(library);
    library.ovraGetClientVersion();
    log.take();

    library.ovraPermitInstallIndirect(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(messagesOf(log.take()),
              "[DBG] ovraUtils::InitializeModuleInfoSingleton: Checking if another function is in progress.\n"
              "[DBG] ovraUtils::InitializeModuleInfoSingleton: Lock acquired. Executing function.\n"
              "[INF] ovraClient - Version: 1.0.0.0\n"
              "[DBG] ModuleInfo::InitializeModuleInfo ModulInfo already initialized.\n"
              "[INF] Creating default config\n"
              "[INF] ovraPermitInstallIndirect: called\n"
              "[DBG] ovraPermitInstallIndirect: Checking if another function utilizing QXI is in progress.\n"
              "[DBG] ovraPermitInstallIndirect: Lock acquired. Executing function.\n"
              "[DBG] ovraPermitInstallIndirectInternal: called\n"
              "[ERR] ovraPermitInstallIndirectInternal: message is NULL. Status: STATUS_INVALID_PARAM.\n");

    // Each worker names the host's permit and config before it reaches the firmware.
    ovraUtils::Config config;
    const Order order = {.descriptor = {{2, 0}, OVRA_NO_PERMIT, 0x2a, 0xb4, 0x6c},
                         .capability = sim::capabilityFor(world.firmware.platform(), 2),
                         .config = &config};
    EXPECT_EQ(install(library, order), 0);
    EXPECT_EQ(installIndirectly(library, world.server, order), 0);
    std::ostringstream address;
    address << std::hex << reinterpret_cast<uintptr_t>(&config);
    const std::string lines = messagesOf(log.take());
    EXPECT_THAT(lines, HasSubstr("[INF] ovraPermitInstallInternal: permitInfoDescriptor permitClassInfo.classId=2, "
                                 "permitClassInfo.subClassId=0, permitId=4294967295, deletionPeriod=2a, "
                                 "featureFlags=b4, period=6c\n"));
    EXPECT_THAT(lines, HasSubstr("[DBG] ovraPermitInstallInternal: config=" + address.str() + "\n"));
    EXPECT_THAT(lines, HasSubstr("[INF] ovraPermitInstallIndirectInternal: permitInfoDescriptor "
                                 "permitClassInfo.classId=2, permitClassInfo.subClassId=0, deletionPeriod=2a, "
                                 "featureFlags=b4, period=6c\n"));
    EXPECT_THAT(lines, HasSubstr("[DBG] ovraPermitInstallIndirectInternal: config=" + address.str() + "\n"));
}

TEST(SetUp, ALockThatCouldNotBeCreatedFailsTheExportsThatNeedIt) {
    const World world("FAZ", {.settings = DebuggerLog::everyLevel});
    // An object of another kind under the lock's name makes its creation fail.
    kobr::Handle squatter(CreateEventW(nullptr, FALSE, FALSE, L"Global\\QuarnOvraClientMutex"));
    ASSERT_TRUE(squatter);
    const Library library;
    const DebuggerLog log(library);

    EXPECT_EQ(install(library), 2);
    EXPECT_EQ(library.ovraGetGlobalAttribute(0), -3);
    EXPECT_THAT(messagesOf(log.take()), HasSubstr("[ERR] ovraGetGlobalAttribute: An exception occurred while getting "
                                                  "permit attribute: GlobalMutex::GlobalMutex():CreateMutex failed: "
                                                  "err: 6\n"));
    EXPECT_EQ(world.firmware.requestCount, 0u);
    EXPECT_EQ(library.ovraGetPermitAttribute(nullptr, 0), -2);

    squatter.reset();
    EXPECT_EQ(install(library), 0);
}

TEST(SetUp, TheProxyComesOnlyFromTheLibrarysOwnDirectoryHoweverLong) {
    World world;
    const std::string deep = std::string(150, 'a') + "\\" + std::string(150, 'b') + "\\";
    const std::wstring base = L"\\\\?\\" + utf8ToWide(world.folder.path()) + L"\\";
    const auto copy = [&](const wchar_t* name, const std::string& directory) {
        const std::wstring target = base + utf8ToWide(directory) + name;
        EXPECT_TRUE(CopyFileW(sim::sibling(name).c_str(), target.c_str(), TRUE)) << GetLastError();
        return target;
    };
    CreateDirectoryW((base + utf8ToWide(deep.substr(0, 150))).c_str(), nullptr);
    CreateDirectoryW((base + utf8ToWide(deep)).c_str(), nullptr);
    copy(L"ovraProxy.dll", deep.substr(0, 151));
    const Library library(copy(L"ovraClientCore.dll", deep));

    world.firmware.grum1.needsRekey = true;
    EXPECT_EQ(library.ovraInit(nullptr), 2);
    EXPECT_EQ(install(library), 2);
    EXPECT_EQ(installIndirectly(library, world.server), 0) << "which needs no proxy";
    EXPECT_TRUE(apiLockIsFree());

    copy(L"ovraProxy.dll", deep);
    EXPECT_EQ(install(library), 0);
}

// Answers from its own virtual operations, so that the library would miss the setting by any other way.
struct HostConfig : ovraUtils::Config {
    int lent = 0;

    bool getStringAlloc(const std::string& key, std::string** out, const std::list<std::string>* allowed,
                        const std::string* def, const std::list<std::string>* denied) override {
        ++lent;
        const bool found = Config::getStringAlloc(key, out, allowed, def, denied);
        if (key == "UseDruvServer") **out = "0";
        return found || key == "UseDruvServer";
    }

    void freeString(std::string* text) override {
        --lent;
        Config::freeString(text);
    }
};

TEST(SetUp, AHostsConfigIsUsedThroughItsVirtualOperationsAndReachesTheProxy) {
    World world("FAZ", sim::Way::Relay);
    const Library library;
    const DebuggerLog log(library);
    HostConfig config;
    config.setValue("ClientDebugLogLevel", "2");

    EXPECT_EQ(install(library, {.config = &config}), 0);
    EXPECT_EQ(world.machine.commands().at(0).way, sim::Way::Device);
    EXPECT_EQ(world.machine.proxyCalls().at(0).config, reinterpret_cast<uintptr_t>(&config));
    EXPECT_EQ(config.lent, 0);
    EXPECT_THAT(log.take(), testing::AllOf(HasSubstr("[INF] ovraPermitInstallInternal: Operation successful."),
                                           Not(HasSubstr("[DBG]")), Not(HasSubstr("Creating default config"))));
}

}  // namespace
}  // namespace test
