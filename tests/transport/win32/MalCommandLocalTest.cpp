#include "tests/transport/win32/TransportFixture.h"

#include <algorithm>
#include <iterator>

#include "tests/common/Failure.h"
#include "transport/win32/MalCommandLocal.h"

namespace kobr {
namespace {

using namespace test;
using enum sim::DeviceFault;
using testing::HasSubstr;

struct DirectCaller : DeviceFixture {
    DirectCaller() { caller.Initialize(10, 3, 0, 0, PlatformType::FAZ); }

    void expectFailure(const std::string& line, size_t connections, const Sleeps& pauses) {
        SCOPED_TRACE(line);
        log.lines.clear();
        const size_t connectionsBefore = machine.connections(sim::Way::Device).opened;
        const bool hadStorage = reply.hasStorage();
        {
            const SleepRecorder sleeps;
            const HandleWatch handles;
            EXPECT_FALSE(call(caller));
            EXPECT_EQ(sleeps.milliseconds, pauses);
            EXPECT_EQ(handles.open(), 0u);
        }
        EXPECT_THAT(log.lines, testing::Contains(HasSubstr(line)).Times(pauses.size() + 1));
        // One retry line before each pause, numbered by the attempt that failed, and none after the last attempt.
        const std::string retries[] = {
            "[DBG] kobr::MalCommandLocal::ExecuteInternalWithRetries: Firmware call failed. Trying one more time after "
            "10 second(s). [1]",
            "[DBG] kobr::MalCommandLocal::ExecuteInternalWithRetries: Firmware call failed. Trying one more time after "
            "10 second(s). [2]",
        };
        ASSERT_LE(pauses.size(), std::size(retries));
        std::vector<std::string> retryLines;
        std::ranges::copy_if(log.lines, std::back_inserter(retryLines), [](const std::string& logged) {
            return logged.find("one more time") != std::string::npos;
        });
        EXPECT_THAT(retryLines, testing::ElementsAreArray(retries, pauses.size()));
        EXPECT_EQ(reply.hasStorage(), hadStorage);
        EXPECT_TRUE(isFree(L"WYNCommandMutex"));
        EXPECT_TRUE(machine.allClosed());
        EXPECT_EQ(machine.connections(sim::Way::Device).opened - connectionsBefore, connections);
    }
    void expectThreeAttempts(const std::string& line) { expectFailure(line, 3, {10'000, 10'000}); }

    // The driver claims to have read `count` bytes in place of the seven that it did read.
    Patch claimToRead(DWORD count) {
        machine.onCommand([](auto&, sim::Reply& answer) { answer.bytes = counting(7); });
        return INTERCEPT(GetOverlappedResult, [count](auto real, HANDLE file, OVERLAPPED* io, DWORD* size, BOOL wait) {
            const BOOL result = real(file, io, size, wait);
            if (*size == 7) *size = count;
            return result;
        });
    }

    MalCommandLocal caller;
};

TEST_F(DirectCaller, CarriesACommandAndItsReplyUnderTheCommandMutex) {
    bool mutexWasFree = true;
    machine.onCommand([&](auto&, auto&) { mutexWasFree = isFree(L"WYNCommandMutex"); });
    caller.Initialize(0, 1, 0, 0, PlatformType::RV7);
    EXPECT_TRUE(call(caller, DruvClientType::TarfClient));
    EXPECT_EQ(bytesOf(reply), hex("0c0b0a"));

    ASSERT_EQ(machine.commands().size(), 1u);
    const sim::Command command = machine.commands().front();
    EXPECT_EQ(command.request, hex("0a0b0c"));
    EXPECT_EQ(command.client, sim::Client::Tarf);
    EXPECT_EQ(command.platform, 27u);
    EXPECT_FALSE(mutexWasFree);
    EXPECT_TRUE(isFree(L"WYNCommandMutex"));
    EXPECT_THAT(log.text(), HasSubstr("[DBG] Sending command to FW\n"
                                      "[DBG] Allocated buffer for response size=[4096]\n"
                                      "[DBG] InBuff[3]=0A0B0C\n"
                                      "[DBG] OutBuff[3]=0C0B0A\n"
                                      "[DBG] Closing device handle...\n"));
}

TEST_F(DirectCaller, TakesAnyReplyUpToTheClientsMaximum) {
    for (const size_t size : {0, 4096}) {
        machine.answerNextCommand(sim::Reply::message(counting(size)));
        reply = {};
        EXPECT_TRUE(call(caller));
        EXPECT_EQ(bytesOf(reply), counting(size));
    }
}

TEST_F(DirectCaller, SleepsWithoutTheMutexAndSendsAgain) {
    machine.spoilNextDeviceConnection(ConnectFails);
    machine.answerNextCommand(sim::Reply::close());
    std::vector<bool> mutexWasFree;
    const auto patch = INTERCEPT(Sleep, [&](auto, DWORD milliseconds) {
        // Starting the thread that tries the mutex yields with a sleep of 0.
        if (milliseconds > 0) mutexWasFree.push_back(isFree(L"WYNCommandMutex"));
    });
    EXPECT_TRUE(call(caller));
    EXPECT_EQ(bytesOf(reply), hex("0c0b0a"));
    EXPECT_EQ(machine.commands().size(), 2u);
    EXPECT_EQ(mutexWasFree, std::vector({true, true}));
    EXPECT_THAT(log.lines, testing::Contains("[DBG] kobr::MalCommandLocal::ExecuteInternalWithRetries: Firmware call "
                                             "failed. Trying one more time after 10 second(s). [2]"));
}

TEST_F(DirectCaller, UsesAllAttemptsWhenNoCommandGetsThrough) {
    const std::pair<sim::DeviceFault, const char*> cases[] = {
        {VersionFails, "ExecuteInternalWithRetries: QxiException caught: DRUV Command Failed"},
        {ConnectFails, "ExecuteInternalWithRetries: QxiException caught: DRUV Command Failed"},
        {ZeroMaxLength, "kobr::MalCommandLocal::ExecuteInternal: Error: Read buffer size is zero"},
        {ShortWrite, "kobr::MalCommandLocal::ExecuteInternal: Error: could not send data to DRUV client"},
    };
    for (const auto& [fault, line] : cases) {
        machine.spoilNextDeviceConnection(fault, 3);
        expectThreeAttempts(line);
    }
    machine.present({.hubInterface = false});
    expectFailure("QxiException caught: Generic Exception", 0, {10'000, 10'000});

    caller.Initialize(10, 1, 0, 0, PlatformType::FAZ);
    expectFailure("QxiException caught: Generic Exception", 0, {});
}

TEST_F(DirectCaller, UsesAllAttemptsWhenNoReplyCanBeRead) {
    for (const sim::Reply& answer : {sim::Reply::close(), sim::Reply::message(counting(4097))}) {
        machine.answerNextCommand(answer, 3);
        expectThreeAttempts("QXI: Error: Could not read data from DRUV client");
    }
    {
        const Patch patch = claimToRead(0x7FFFFFFF);
        expectThreeAttempts("QXI: Error: Response too big: 2147483647");
    }
    caller.Initialize(10, 3, 0, 20, PlatformType::FAZ);
    machine.onCommand([](auto&, sim::Reply& answer) { answer = sim::Reply::silence(); });
    expectThreeAttempts("Timeout occured while reading from druv device.");
}

TEST_F(DirectCaller, GivesUpAtOnceOnAnyOtherFailure) {
    const std::string unknown = "ExecuteInternalWithRetries: Unknown exception occured";
    {
        const auto patch = INTERCEPT(WaitForSingleObject, [](auto...) -> DWORD { throw LockedException("lock"); });
        EXPECT_FALSE(call(caller));
        EXPECT_THAT(log.lines.back(), testing::EndsWith(unknown));
    }
    {
        const auto patch = INTERCEPT(WaitForSingleObject, [first = true](auto real, auto... arguments) mutable {
            return std::exchange(first, false) ? WAIT_FAILED : real(arguments...);
        });
        expectFailure("ExecuteInternalWithRetries: Exception caught: ScopedLock:Lock failed for ", 0, {});
    }
    {
        const Patch patch = claimToRead(0x80000000);
        expectFailure(unknown, 1, {});
    }
    reply = Buffer(1);
    expectFailure(unknown, 1, {});
    reply = {};
    request = {};
    expectFailure(unknown, 1, {});
}

TEST_F(DirectCaller, RefusesSettingsThatMakeNoSense) {
    EXPECT_EQ(failureOf<AssertException>([&] { caller.Initialize(-1, 1, 0, 0, PlatformType::FAZ); }),
              "Bad callRetryDelay parameter");
    EXPECT_EQ(failureOf<AssertException>([&] { caller.Initialize(0, 0, 0, 0, PlatformType::FAZ); }),
              "Bad callAttempts parameter");
}

}  // namespace
}  // namespace kobr
