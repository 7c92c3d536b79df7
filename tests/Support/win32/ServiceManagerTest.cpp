#include <gmock/gmock.h>

#include <deque>

#include "Support/win32/ServiceManager.h"
#include "tests/Support/win32/Samples.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SleepRecorder.h"
#include "tests/common/win32/Intercept.h"

namespace kobr::utils {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

std::string line(const char* level, const char* function, const std::string& text) {
    return std::string("[") + level + "] [0x_] [kobr::utils::ServiceManager::" + function + "] " + text + "\n";
}

// A real service, installed under a name of its own and not yet started.
class Service : public testing::Test {
protected:
    Service() {
        const Owned<SC_HANDLE, CloseServiceHandle> all(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        const string_t command = L'"' + samplePath("sample_service.exe").wstring() + L'"';
        service = CreateServiceW(all.get(), utf8ToWide(name).c_str(), nullptr, SERVICE_ALL_ACCESS,
                                 SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, command.c_str(),
                                 nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ~Service() override {
        SERVICE_STATUS status;
        ControlService(service, SERVICE_CONTROL_STOP, &status);
        DeleteService(service);
        CloseServiceHandle(service);
    }

    // Starts nothing, and answers the queries with `states`, the last one for ever. 0 is a query that fails.
    bool startThrough(std::deque<DWORD> states) {
        const auto start = INTERCEPT(StartServiceW, [](auto...) { return TRUE; });
        const auto query = INTERCEPT(QueryServiceStatusEx, [&](auto, SC_HANDLE, auto, BYTE* status, auto...) {
            const DWORD state = states.front();
            if (states.size() > 1) states.pop_front();
            reinterpret_cast<SERVICE_STATUS_PROCESS*>(status)->dwCurrentState = state;
            SetLastError(ERROR_ACCESS_DENIED);
            return state != 0;
        });
        sleeps.milliseconds.clear();
        return manager.StartServiceByName(name);
    }

    SC_HANDLE service;
    const std::string name = "ovra-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                             testing::UnitTest::GetInstance()->current_test_info()->name();
    ServiceManager manager;
    SleepRecorder sleeps;
    LogCapture log;
};

TEST_F(Service, IsStartedOnceAndThenLeftAlone) {
    const auto untilStarted = INTERCEPT(Sleep, [this](auto...) {
        SERVICE_STATUS status;
        while (QueryServiceStatus(service, &status) && status.dwCurrentState == SERVICE_START_PENDING) SwitchToThread();
    });
    EXPECT_TRUE(manager.StartServiceByName(name));
    EXPECT_TRUE(manager.StartServiceByName(name));

    const std::string checking = line("DBG", "StartServiceByName", "Checking if " + name + " is already running...");
    const std::string running = line("INF", "GetServiceStatus", "Service status: 4 [SERVICE_RUNNING]");
    EXPECT_EQ(log.text(), checking + line("INF", "GetServiceStatus", "Service status: 1 [SERVICE_STOPPED]") +
                              line("DBG", "StartServiceByName", "Trying to start service " + name) +
                              line("DBG", "StartServiceByName", "Waiting 100 ms for service to start.") + running +
                              checking + running + line("INF", "StartServiceByName", name + " is already running"));
}

TEST_F(Service, IsWaitedForUntilItRunsOrStopsOrTakesTooLong) {
    EXPECT_TRUE(startThrough({1, 0, 9, 4}));
    EXPECT_THAT(sleeps.milliseconds, ElementsAre(100, 200, 400));
    EXPECT_THAT(log.text(), HasSubstr(line("ERR", "GetServiceStatus",
                                           "QueryServiceStatusEx call failed. Last error: 5 : Access denied.")));
    EXPECT_THAT(log.text(), HasSubstr(line("INF", "GetServiceStatus", "Service status: 9 [UNKNOWN STATUS]")));

    EXPECT_FALSE(startThrough({1, 2, 1}));
    EXPECT_THAT(sleeps.milliseconds, ElementsAre(100, 200));

    EXPECT_FALSE(startThrough({1, 2}));
    EXPECT_THAT(sleeps.milliseconds, ElementsAre(100, 200, 400, 800, 1600, 3200, 6400, 12800));
    EXPECT_THAT(log.text(), EndsWith(line("DBG", "StartServiceByName",
                                          "StartService call failed. Service didn't start within specified time.")));
}

TEST_F(Service, ReportsEachFailedCallAndTriesAgainNextTime) {
    {
        const auto failing = FAIL_CALLS(OpenSCManagerW, nullptr, 5);
        EXPECT_FALSE(manager.StartServiceByName(name));
        EXPECT_EQ(log.text(), line("ERR", "Initialize", "Failed to open SC Manager. Last error: 5 : Access denied.") +
                                  line("ERR", "StartServiceByName", "Failed to initialize ServiceManager"));
    }
    EXPECT_FALSE(manager.StartServiceByName("ovra-unknown"));
    EXPECT_THAT(log.lines.back(), HasSubstr("] Failed to open service handle. Last error: 1060 : "));

    const auto failing = FAIL_CALLS(StartServiceW, FALSE, 5);
    EXPECT_FALSE(manager.StartServiceByName(name));
    EXPECT_THAT(log.text(), EndsWith(line("ERR", "StartServiceByName",
                                          "StartService call failed. Last error: 5 : Access denied.")));
    EXPECT_TRUE(sleeps.milliseconds.empty());
}

}  // namespace
}  // namespace kobr::utils
