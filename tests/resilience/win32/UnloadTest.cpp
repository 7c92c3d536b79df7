// A host may load the DLL anew for each use, on any thread, for as long as it runs.
#include <gmock/gmock.h>

#include <thread>

#include "tests/common/SleepRecorder.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/ResourceMeter.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

// It decodes certificates, loads the proxy, hands out records and throws.
void useEverything(const Library& library, sim::Firmware& firmware) {
    const SleepRecorder sleeps(library.module());
    firmware.permits.clear();
    firmware.grum1.needsPublicKey = true;
    EXPECT_EQ(library.ovraInit(nullptr), STATUS_OK);
    EXPECT_FALSE(firmware.grum1.needsPublicKey);
    EXPECT_EQ(install(library), STATUS_OK);
    EXPECT_EQ(listPermits(library).permitIds.size(), 1u);
    EXPECT_EQ(library.ovraGetGlobalAttribute(99), -3);
}

// A handler that an unloaded DLL has left behind shows in the exit status of this program.
TEST(Unload, GivesEverythingBackAHundredTimes) {
    using Round = void(const Library&, sim::Firmware&);
    const struct {
        const char* name;
        Round* run;
    } rounds[] = {
        {"on the thread that unloads", useEverything},
        {"on a thread that has ended",
         [](const Library& library, sim::Firmware& firmware) {
             std::thread([&] { useEverything(library, firmware); }).join();
         }},
    };
    World world("FAZ", {.keepsHistory = false});
    const ResourceMeter meter;
    const auto live = [&](Round* run) {
        run(Library(), world.firmware);
        EXPECT_EQ(GetModuleHandleW(L"ovraClientCore.dll"), nullptr);
        EXPECT_EQ(GetModuleHandleW(L"ovraProxy.dll"), nullptr);
        EXPECT_TRUE(world.machine.allClosed());
        return meter.read();
    };

    // The system's own libraries keep a few handles from their first use on.
    Resources resting = meter.read();
    resting = {resting.heapBytes, live(useEverything).handles, meter.read().tlsSlots};

    for (size_t number = 0; number < 100; ++number) {
        const auto& round = rounds[number % std::size(rounds)];
        ASSERT_EQ(live(round.run), resting) << "round " << number << ", " << round.name;
    }
}

TEST(Unload, TheMeterSeesWhatALoadedLibraryHolds) {
    World world;
    const ResourceMeter meter;
    useEverything(Library(), world.firmware);
    ASSERT_TRUE(world.machine.allClosed());
    const Resources unloaded = meter.read();

    const Library library;
    useEverything(library, world.firmware);
    ASSERT_TRUE(world.machine.allClosed());
    const Resources loaded = meter.read();
    EXPECT_GT(loaded.heapBytes, unloaded.heapBytes);
    EXPECT_GT(loaded.handles, unloaded.handles);
    EXPECT_GT(loaded.tlsSlots, unloaded.tlsSlots);
}

}  // namespace
}  // namespace test
