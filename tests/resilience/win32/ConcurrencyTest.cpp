// Four processes of eight threads in all exports of the built DLL at once. What each thread checks is in Mixer.cpp.
#include <gmock/gmock.h>

#include <list>

#include "tests/host/win32/World.h"
#include "tests/resilience/win32/ChildHost.h"
#include "tests/resilience/win32/Crowd.h"

namespace test {
namespace {

using testing::Each;
using testing::IsEmpty;

// Follows the exported calls through what reaches the machine, by the hosts' own count of them.
class Observer {
public:
    Observer(World& world, const Crowd& crowd) : world_(world), crowd_(crowd) {
        world.machine.onCommand([this](const sim::Command& command, auto&) { note(command.thread); });
        world.machine.onProxyCall([this](const sim::ProxyCall& call, auto&) { note(call.thread); });
    }
    ~Observer() {
        world_.machine.onCommand({});
        world_.machine.onProxyCall({});
    }

    size_t interruptions = 0;  // of one call by another
    size_t strangers = 0;      // messages from a thread that is not of the crowd
    size_t turns = 0;          // changes from one thread to another

private:
    struct Seen {
        uint32_t call = 0;
        uint32_t transaction = 0;
    };

    void note(uint32_t thread) {
        size_t index = 0;
        while (index < Crowd::size && crowd_[index].thread != thread) ++index;
        if (index == Crowd::size) return void(++strangers);

        Crowd::Member& member = crowd_[index];
        Seen& seen = seen_[index];
        const uint32_t transaction = world_.firmware.transaction ? world_.firmware.transaction->number : 0;
        if (member.call != seen.call) {
            // A call begins with a query, so the transaction is still as the call found it.
            member.overtaken = transaction != seen.transaction;
        } else if (index != last_) {
            ++interruptions;
        }
        turns += index != last_;
        last_ = index;
        seen = {member.call, transaction};
    }

    World& world_;
    const Crowd& crowd_;
    Seen seen_[Crowd::size];
    size_t last_ = Crowd::size;
};

struct Row {
    const char* name;
    sim::Way way;
    unsigned rounds;
};

class Concurrency : public testing::TestWithParam<Row> {};

TEST_P(Concurrency, KeepsEachCallInOnePieceAndEachRecordWhole) {
    World world(Crowd::platform, {.way = GetParam().way, .withRv7 = true, .keepsHistory = false});
    if (GetParam().way == sim::Way::Relay) world.machine.relay().start();
    for (const uint32_t id : Crowd::permitIds) {
        sim::Permit& permit = world.firmware.addPermit();
        ASSERT_EQ(permit.id, id);
        permit.expiration = 1;
    }
    world.firmware.grum1.needsPublicKey = world.rv7.grum1.needsPublicKey = true;

    const Crowd crowd;
    const Observer observer(world, crowd);
    std::list<ChildHost> hosts;
    for (unsigned process = 0; process < Crowd::processes; ++process) {
        hosts.emplace_back(L"mix " + std::to_wstring(process) + L" " + std::to_wstring(GetParam().rounds)).resume();
    }
    for (const ChildHost& host : hosts) {
        const std::optional<DWORD> code = host.exitCode();
        ASSERT_TRUE(code) << "A host hangs";
        EXPECT_EQ(*code, 1u) << "A host has crashed, or has not set up its log exactly once";
    }

    const auto held = world.machine.lock();
    for (size_t index = 0; index < Crowd::size; ++index) EXPECT_STREQ(crowd[index].fault, "") << "thread " << index;
    EXPECT_EQ(observer.interruptions, 0u);
    EXPECT_EQ(observer.strangers, 0u);
    EXPECT_GT(observer.turns, Crowd::size) << "The threads ran one after the other";

    EXPECT_EQ(world.firmware.grum1.certificateMessages, 1u);
    EXPECT_EQ(world.rv7.grum1.certificateMessages, 1u);
    EXPECT_THAT(world.firmware.complaints, Each(testing::EndsWith("the message belongs to no open transaction")));
    EXPECT_THAT(world.rv7.complaints, IsEmpty());
    EXPECT_THAT(world.server.complaints, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dll, Concurrency,
                         testing::Values(Row{"Device", sim::Way::Device, 4}, Row{"Relay", sim::Way::Relay, 1}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace test
