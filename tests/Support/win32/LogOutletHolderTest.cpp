#include <gmock/gmock.h>

#include "SupportCore/LogItem.h"
#include "tests/Support/LogSetUp.h"
#include "tests/common/win32/Intercept.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(LogSetUp, NeedsItsOwnLockButNotTheInMemoryOutlet) {
    int mutexesLeft = 0;
    const auto creation = INTERCEPT(
        CreateMutexW, [&](auto real, auto... arguments) { return mutexesLeft-- > 0 ? real(arguments...) : nullptr; });
    EXPECT_THROW(holder.emplace(identity), Exception);
    mutexesLeft = 1;
    holder.emplace(identity);
    LogItem().info() << "lost";
    setLevels("2", "2");
    holder->configure(config);
    LogItem().info() << "written";
    EXPECT_THAT(debuggerOutput(), ElementsAre("~[INF] written\r\n"));
}

TEST_F(LogSetUp, SurvivesAnInMemoryOutletThatLogsItsOwnFailure) {
    const auto failing = FAIL_CALLS(ReleaseMutex, FALSE, ERROR_NOT_OWNER);
    LogItem().info() << "kept";
    holder->configure(config);
    EXPECT_THAT(debuggerOutput(), ElementsAre("~[INF] kept\n\r\n"));
}

TEST_F(LogSetUp, IsTornDownWithoutAWait) {
    setLevels("1", "1");
    for (const bool configured : {false, true}) {
        holder.emplace(identity);
        if (configured) holder->configure(config);
        debuggerOutput();
        const sim::ImportPatch wait(
            nullptr, "WaitForSingleObject", +[] {
                ADD_FAILURE() << "waited";
                return WAIT_OBJECT_0;
            });
        holder.reset();
        LogItem().fatal() << "unheard";
        EXPECT_THAT(debuggerOutput(), IsEmpty());
        EXPECT_EQ(logs.etwRegistrations(), 0);
    }
}

}  // namespace
