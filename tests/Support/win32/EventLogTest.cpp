#include <gmock/gmock.h>

#include "Support/EventLog.h"
#include "SupportCore/ResourceException.h"
#include "tests/Support/win32/FakeEventLog.h"
#include "tests/Support/win32/Samples.h"
#include "tests/common/SleepRecorder.h"
#include "tests/common/win32/Intercept.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(EventLog, DescribesItsSourceAndReportsOneErrorEvent) {
    const FakeEventLog log;
    reportExceptionToEventLog(InternalError("X") << "\xC3\xA9", 7);
    EXPECT_THAT(log.events, ElementsAre(FakeEventLog::Event(L"ovraProxy", 1, 0, 0xC0020007, L"Exception: X:\x00E9")));

    const auto read = [](const wchar_t* name, DWORD type, auto& value) {
        DWORD size = sizeof value;
        return RegGetValueW(HKEY_LOCAL_MACHINE,
                            L"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\ovraProxy", name,
                            type | RRF_NOEXPAND, nullptr, &value, &size);
    };
    wchar_t program[MAX_PATH] = {};
    DWORD types = 0;
    EXPECT_EQ(read(L"EventMessageFile", RRF_RT_REG_EXPAND_SZ, program), 0);
    EXPECT_EQ(read(L"TypesSupported", RRF_RT_REG_DWORD, types), 0);
    EXPECT_EQ(program, samplePath("Support_test.exe").wstring());
    EXPECT_EQ(types, 7u);
    EXPECT_THAT(log.openKeys, IsEmpty());
}

TEST(EventLog, ReportsWithoutTheRightToDescribeItsSource) {
    const FakeEventLog log;
    const auto denied = FAIL_CALLS(RegCreateKeyW, ERROR_ACCESS_DENIED, 0);
    reportExceptionToEventLog(Exception("X"), 1);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST(EventLog, RetriesARegistrationAndADeniedReport) {
    const char* const reported = "";
    const char* const unreported = "Resource exception of type 221 was thrown []";
    const struct {
        int failingRegistrations;
        std::deque<DWORD> reportErrors;
        std::vector<uint32_t> sleeps;
        std::string outcome;
    } cases[] = {
        {2, {}, {1000, 1000}, reported},
        {3,
         {},
         {1000, 1000, 1000},
         "Resource exception of type 220 was thrown from kobr::EventLog::StoreEvent [ovraProxy]"},
        {0, {1502}, {}, unreported},
        {0, {5, 1502, 5, 5, 5}, {100, 100, 100, 100, 100}, reported},
        {0, {5, 5, 5, 5, 5, 5}, {100, 100, 100, 100, 100}, unreported},
    };
    for (const auto& c : cases) {
        FakeEventLog log;
        log.failingRegistrations = c.failingRegistrations;
        log.reportErrors = c.reportErrors;
        SleepRecorder sleeps;
        std::string outcome = reported;
        try {
            reportExceptionToEventLog(Exception("X"), 1);
        } catch (const EventLogAccessException& error) {
            outcome = error.what() + (" [" + error.JoinParts(",") + "]");
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(sleeps.milliseconds, c.sleeps);
        EXPECT_EQ(log.events.size(), c.outcome == reported ? 1u : 0u);
        EXPECT_EQ(log.openHandles, 0);
        EXPECT_THAT(log.openKeys, IsEmpty());
    }
}

}  // namespace
