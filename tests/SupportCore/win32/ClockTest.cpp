#include <gmock/gmock.h>

#include "SupportCore/LogSink.h"
#include "SupportCore/Sleep.h"
#include "simulator/win32/ImportPatch.h"
#include "tests/common/SleepRecorder.h"

namespace {

TEST(LogLinePrefix, ShowsTheLocalTimeAndTheThread) {
    const sim::ImportPatch time(
        nullptr, "GetLocalTime", +[](SYSTEMTIME* now) { *now = {2024, 3, 2, 5, 14, 7, 9, 42}; });
    const sim::ImportPatch thread(
        nullptr, "GetCurrentThreadId", +[] { return DWORD{0x1F2C}; });
    EXPECT_EQ(logLinePrefix(), "2024-03-05 14:07:09:042 0000000000001f2c ");
}

TEST(RealSleep, SleepsAsLongAsItIsAsked) {
    test::SleepRecorder sleeps;
    EXPECT_EQ(RealSleep().Sleep(25'000), 0);
    EXPECT_THAT(sleeps.milliseconds, testing::ElementsAre(25'000));
}

}  // namespace
