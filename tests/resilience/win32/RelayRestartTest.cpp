// A relay that is stopped behind the library's back.
#include <gmock/gmock.h>

#include <winsock2.h>

#include "simulator/win32/ImportPatch.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

sim::RelayService* relay = nullptr;
size_t stops = 0;

// Each command has a connection of its own, so this is the moment between two of them.
int WSAAPI closeAndStopRelay(SOCKET socket) {
    const int result = closesocket(socket);
    stops += relay->running();
    relay->stop();
    return result;
}

// The library's pause for the service ends as soon as that runs.
void WINAPI awaitRelay(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!relay->running() && GetTickCount64() < end) SwitchToThread();
}

TEST(RelayRestart, FollowsEachStopWithinACallAndBetweenTwo) {
    World world("FAZ", sim::Way::Relay);
    relay = &world.machine.relay();
    const Library library;
    const sim::ImportPatch closing(library.module(), "closesocket", closeAndStopRelay);
    const sim::ImportPatch pausing(library.module(), "Sleep", awaitRelay);

    const struct {
        const char* name;
        size_t commands;
        std::function<ovraStatus()> run;
    } calls[] = {
        {"install", 10, [&] { return install(library); }},
        {"list", 5, [&] { return listPermits(library).status; }},
        {"pass through", 1, [&] { return passThrough(library); }},
    };
    for (const auto& call : calls) {
        stops = 0;
        world.machine.forget();
        EXPECT_EQ(call.run(), 0) << call.name;
        EXPECT_EQ(stops, call.commands) << call.name;
        EXPECT_EQ(world.machine.commands().size(), call.commands) << call.name;
    }
    EXPECT_EQ(world.firmware.permits.size(), 1u);
    EXPECT_FALSE(world.firmware.transaction);
    EXPECT_THAT(world.firmware.complaints, testing::IsEmpty());
}

}  // namespace
}  // namespace test
