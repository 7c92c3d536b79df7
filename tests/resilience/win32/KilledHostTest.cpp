// A host that is killed in the middle of an installation, and the process that comes after it.
#include <gmock/gmock.h>

#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"
#include "tests/resilience/win32/ChildHost.h"

extern "C" LONG WINAPI NtQueryMutant(HANDLE mutex, int informationClass, void* information, ULONG size, ULONG* used);

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A wait would tell this too, but would take the mark off before the library has met it.
bool isAbandoned(const sim::Handle& mutex) {
    struct {
        LONG count;
        BOOLEAN ownedByCaller;
        BOOLEAN abandoned;
    } state = {};
    return NtQueryMutant(mutex.get(), 0, &state, sizeof state, nullptr) == 0 && state.abandoned;
}

// Kills a host once the firmware or the server has acted on its message of that number, and before it has the answer.
// In a command it holds the transport's lock as well. Gives the exit code, which is 0 if it never sent so many.
std::optional<DWORD> installAndDieAt(sim::Machine& machine, unsigned fatalMessage) {
    const ChildHost host(L"install");
    unsigned messages = 0;
    const auto count = [&](auto&, auto&) {
        if (++messages == fatalMessage) host.kill();
    };
    machine.onCommand(count);
    machine.onProxyCall(count);
    host.resume();
    const std::optional<DWORD> code = host.exitCode();
    machine.onCommand({});
    machine.onProxyCall({});
    return code;
}

struct Row {
    const char* name;
    const char* platform;
    sim::Way way;
    bool shortTransactions;

    // What a death at each message leaves: nothing (-), an open transaction (o), a pending one (p) or the permit (P).
    const char* left;
};

constexpr Row rows[] = {
    {"Dov", "DOV", sim::Way::Device, false, "---ooppP"},
    {"Qx8_Relay", "KIV", sim::Way::Relay, false, "--oooooppP"},
    {"Qx9_Short", "ZEF", sim::Way::Device, true, "--oooooP"},
    {"Qx12", "FAZ", sim::Way::Device, false, "--ooooooooppP"},
};

char stateOf(const sim::Firmware& firmware) {
    if (firmware.transaction) return firmware.pending() ? 'p' : 'o';
    return firmware.permits.empty() ? '-' : 'P';
}

class KilledHost : public testing::TestWithParam<Row> {};

TEST_P(KilledHost, LeavesTheNextProcessTheLockAndOnePermit) {
    const Row& row = GetParam();
    World world(row.platform, row.way);
    sim::Firmware& firmware = world.firmware;
    firmware.shortTransactions = row.shortTransactions;
    if (row.way == sim::Way::Relay) world.machine.relay().start();

    // Without this handle the lock would go with the killed host, and the next one would make a new one.
    const sim::Handle lock(CreateMutexW(nullptr, FALSE, L"Global\\QuarnOvraClientMutex"));
    ASSERT_TRUE(lock);

    const std::string_view left = row.left;
    for (unsigned message = 1; message <= left.size(); ++message) {
        SCOPED_TRACE(testing::Message() << "killed at message " << message);
        firmware.permits.clear();
        const uint32_t id = firmware.nextPermitId;
        ASSERT_EQ(installAndDieAt(world.machine, message), ChildHost::killed);
        ASSERT_TRUE(isAbandoned(lock));
        const char state = left[message - 1];
        ASSERT_EQ(stateOf(firmware), state);

        // The next host has only the library to tell it whether anything is left to do.
        const Library library;
        EXPECT_EQ(library.ovraGetGlobalAttribute(OVRA_GLOBAL_PENDING_MESSAGE), state == 'p');
        ASSERT_TRUE(apiLockIsFree());
        EXPECT_EQ(listPermits(library).permitIds.size(), state == 'p' || state == 'P');
        if (state != 'P') {
            EXPECT_EQ(install(library), 0);
        }
        EXPECT_THAT(listPermits(library).permitIds, ElementsAre(id));
        EXPECT_EQ(stateOf(firmware), 'P');
    }
    EXPECT_EQ(installAndDieAt(world.machine, left.size() + 1), 0u) << "A transaction has more messages than the row";
    EXPECT_FALSE(isAbandoned(lock));
    EXPECT_THAT(firmware.complaints, IsEmpty());
    EXPECT_THAT(world.server.complaints, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dll, KilledHost, testing::ValuesIn(rows), [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace test
