#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "SupportCore/LogItem.h"
#include "tests/Support/LogSetUp.h"
#include "tests/common/Bytes.h"
#include "tests/common/SleepRecorder.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(LogSetUp, ReplaysTheKeptLinesOnceAndInOnePiece) {
    LogItem().info() << "first";
    LogItem().debug() << "not kept";
    LogItem().fatal() << "second";
    holder->configure(config);
    EXPECT_THAT(debuggerOutput(), ElementsAre("~[INF] first\n~[FTL] second\n\r\n"));
    EXPECT_EQ(logs.etwProvider(), counting(16));
    EXPECT_EQ(logs.takeEtwEvents(), 0u);

    setLevels("9", "0");
    holder->configure(config);
    LogItem().fatal() << "later";
    EXPECT_THAT(debuggerOutput(), IsEmpty());
    EXPECT_EQ(logs.takeEtwEvents(), 1u);
}

TEST_F(LogSetUp, TakesTheThresholdsAsTheyAre) {
    const struct {
        const char *etwLevel, *debuggerLevel;
        size_t etwEvents, debuggerLines;
    } cases[] = {{"3", "1", 2, 4}, {"0", "9", 5, 0}, {"9", "0", 0, 5}, {"", "", 3, 0}};
    for (const auto& c : cases) {
        setLevels(c.etwLevel, c.debuggerLevel);
        holder.emplace(identity).configure(config);
        debuggerOutput();
        logs.takeEtwEvents();
        for (int level = 0; level <= 4; ++level) LogItem().at(static_cast<LogLevel>(level));
        EXPECT_EQ(logs.takeEtwEvents(), c.etwEvents) << c.etwLevel;
        EXPECT_EQ(debuggerOutput().size(), c.debuggerLines) << c.debuggerLevel;
    }
}

TEST_F(LogSetUp, ReportsAFailedRegistrationAndGoesOn) {
    logs.setEtwRegistrationFails(true);
    setLevels("1", "1");
    holder->configure(config);
    holder->configure(config);
    LogItem() << "line";
    EXPECT_THAT(logs.events(), ElementsAre(LogDestinations::Event(L"ovraProxy", 1, 0, 0xC0020009,
                                                                  L"Exception: TraceLoggingRegister failed:")));
    EXPECT_THAT(debuggerOutput(), ElementsAre("\r\n", "~[DBG] line\r\n"));
}

TEST_F(LogSetUp, GoesOnWhenTheReportFailsToo) {
    logs.setEtwRegistrationFails(true);
    logs.setEventLogFails(true);
    const SleepRecorder sleeps;
    LogItem().info() << "kept";
    holder->configure(config);
    EXPECT_THAT(debuggerOutput(), ElementsAre("~[INF] kept\n\r\n"));
}

TEST_F(LogSetUp, AddsOnlyWhatIsMissingWhenItIsRunAgain) {
    setLevels("2", "2");
    logs.setDebuggerOutOfMemory(true);
    EXPECT_THROW(holder->configure(config), std::bad_alloc);
    logs.setDebuggerOutOfMemory(false);
    LogItem().info() << "between";
    holder->configure(config);
    LogItem().info() << "after";
    EXPECT_EQ(logs.etwRegistrations(), 1);
    EXPECT_EQ(logs.takeEtwEvents(), 2u);
    EXPECT_THAT(debuggerOutput(), ElementsAre("~[INF] between\n\r\n", "~[INF] after\r\n"));
}

TEST_F(LogSetUp, NeitherLosesNorDoublesTheLinesOfAnotherThread) {
    setLevels("5", "2");
    std::atomic<int> count = 0;
    {
        const std::jthread writer([&](std::stop_token stop) {
            for (; !stop.stop_requested(); ++count) LogItem().info() << count.load();
        });
        while (count < 10) std::this_thread::yield();
        holder->configure(config);
        for (const int goal = count + 10; count < goal;) std::this_thread::yield();
    }
    std::string expected, written;
    for (int i = 0; i < count; ++i) expected += "~[INF] " + std::to_string(i);
    for (const std::string& piece : debuggerOutput()) written += piece;
    std::erase_if(written, [](char character) { return character == '\r' || character == '\n'; });
    EXPECT_EQ(written, expected);
}

}  // namespace
