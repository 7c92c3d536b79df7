#include <gtest/gtest.h>

#include <sstream>

#include "SupportCore/Exception.h"
#include "SupportCore/Waitable.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace test;

struct ScriptedLock : kobr::Waitable {
    WaitResult Lock(uint32_t timeoutMs) override {
        EXPECT_EQ(timeoutMs, 0xFFFFFFFF);
        return lockResult;
    }
    WaitResult Unlock() override {
        ++unlocks;
        return unlockResult;
    }
    std::string address() const {
        std::ostringstream text;
        text << std::hex << reinterpret_cast<uintptr_t>(this);
        return text.str();
    }

    WaitResult lockResult = WaitResult::Done;
    WaitResult unlockResult = WaitResult::Done;
    int unlocks = 0;
};

TEST(ScopedLock, ThrowsAndUnlocksNothingWhenTheWaitFails) {
    ScriptedLock lock;
    const auto take = [&] { ScopedLock held(&lock); };
    lock.lockResult = WaitResult::Failed;
    EXPECT_EQ(failureOf<Exception>(take), "ScopedLock:Lock failed for " + lock.address());
    lock.lockResult = WaitResult::TimedOut;
    EXPECT_EQ(failureOf<kobr::LockedException>(take), "ScopedLock:");
    EXPECT_EQ(lock.unlocks, 0);
}

TEST(ScopedLock, OnlyLogsAFailedUnlock) {
    ScriptedLock lock;
    const LogCapture log;
    ScopedLock{&lock};
    lock.unlockResult = WaitResult::Failed;
    ScopedLock{&lock};
    EXPECT_EQ(lock.unlocks, 2);
    EXPECT_EQ(log.text(), "[FTL] [0x_] ScopedLock dtor: Unlock failed for: " + lock.address() + "\n");
}

}  // namespace
