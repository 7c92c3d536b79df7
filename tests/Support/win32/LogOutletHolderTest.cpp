#include <gmock/gmock.h>

#include <atomic>
#include <optional>
#include <regex>
#include <thread>

#include "Support/ConfigMemory.h"
#include "Support/LogOutletHolder.h"
#include "SupportCore/LogItem.h"
#include "tests/Support/win32/FakeEtw.h"
#include "tests/Support/win32/FakeEventLog.h"
#include "tests/common/SleepRecorder.h"
#include "tests/common/win32/Intercept.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr LogIdentity identity = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 9};

// Like the client's configuration, it stores a number whatever its range, and nothing for an empty value.
struct LenientConfig : ConfigMemory {
    bool getInt(const std::string& key, int32_t* out, int32_t, int32_t, const int32_t* def) override {
        ConfigMemory::getInt(key, out, INT32_MIN, INT32_MAX, def);
        return false;
    }
};

class LogSetUp : public testing::Test {
protected:
    LogSetUp() { outputs_.clear(); }

    void setLevels(const char* etwLevel, const char* debuggerLevel) {
        config.setString("ClientFileLogLevel", etwLevel);
        config.setString("ClientDebugLogLevel", debuggerLevel);
    }

    // The pieces written to the debugger since the last call, with "~" for the time, the thread and the sink's name.
    static std::vector<std::string> debuggerOutput() {
        const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3} [0-9a-f]{16} ovraClient:)");
        std::vector<std::string> pieces = std::exchange(outputs_, {});
        for (std::string& piece : pieces) piece = std::regex_replace(piece, stamp, "~");
        return pieces;
    }

    LenientConfig config;
    FakeEtw etw;
    FakeEventLog eventLog;
    std::optional<LogOutletHolder> holder{identity};

private:
    static inline std::vector<std::string> outputs_;
    sim::ImportPatch debugger_{nullptr, "OutputDebugStringW",
                               +[](const wchar_t* text) { outputs_.push_back(wideToUtf8(text)); }};
};

TEST_F(LogSetUp, ReplaysTheKeptLinesOnceAndInOnePiece) {
    LogItem().info() << "first";
    LogItem().debug() << "not kept";
    LogItem().fatal() << "second";
    holder->configure(config);
    EXPECT_THAT(debuggerOutput(), ElementsAre("~[INF] first\n~[FTL] second\n\r\n"));
    EXPECT_EQ(etw.provider, counting(16));
    EXPECT_THAT(etw.events, IsEmpty());

    setLevels("9", "0");
    holder->configure(config);
    LogItem().fatal() << "later";
    EXPECT_THAT(debuggerOutput(), IsEmpty());
    EXPECT_EQ(etw.events.size(), 1u);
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
        etw.events.clear();
        for (int level = 0; level <= 4; ++level) LogItem().at(static_cast<LogLevel>(level));
        EXPECT_EQ(etw.events.size(), c.etwEvents) << c.etwLevel;
        EXPECT_EQ(debuggerOutput().size(), c.debuggerLines) << c.debuggerLevel;
    }
}

TEST_F(LogSetUp, ReportsAFailedRegistrationAndGoesOn) {
    etw.registrationError = ERROR_OUTOFMEMORY;
    setLevels("1", "1");
    holder->configure(config);
    holder->configure(config);
    LogItem() << "line";
    EXPECT_THAT(eventLog.events, ElementsAre(FakeEventLog::Event(L"ovraProxy", 1, 0, 0xC0020009,
                                                                 L"Exception: TraceLoggingRegister failed:")));
    EXPECT_THAT(debuggerOutput(), ElementsAre("\r\n", "~[DBG] line\r\n"));
}

TEST_F(LogSetUp, GoesOnWhenTheReportFailsToo) {
    etw.registrationError = ERROR_OUTOFMEMORY;
    eventLog.failingRegistrations = 3;
    const SleepRecorder sleeps;
    LogItem().info() << "kept";
    holder->configure(config);
    EXPECT_THAT(debuggerOutput(), ElementsAre("~[INF] kept\n\r\n"));
}

TEST_F(LogSetUp, AddsOnlyWhatIsMissingWhenItIsRunAgain) {
    setLevels("2", "2");
    {
        const sim::ImportPatch abort(
            nullptr, "OutputDebugStringW", +[] { throw std::bad_alloc(); });
        EXPECT_THROW(holder->configure(config), std::bad_alloc);
    }
    LogItem().info() << "between";
    holder->configure(config);
    LogItem().info() << "after";
    EXPECT_EQ(etw.registrations, 1);
    EXPECT_EQ(etw.events.size(), 2u);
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
        EXPECT_EQ(etw.registrations, 0);
    }
}

}  // namespace
