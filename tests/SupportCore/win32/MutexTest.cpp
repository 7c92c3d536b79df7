#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "SupportCore/CriticalSection.h"
#include "SupportCore/Exception.h"
#include "SupportCore/Mutex.h"
#include "tests/common/Failure.h"
#include "tests/common/win32/Intercept.h"

namespace kobr {
namespace {

using namespace test;
using enum WaitResult;

string_t uniqueName() {
    return L"Global\\ovra-test-" + std::to_wstring(GetCurrentProcessId());
}

auto onAnotherThread(auto action) {
    return std::async(std::launch::async, action).get();
}

WaitResult tryOnAnotherThread(Mutex& mutex) {
    return onAnotherThread([&] {
        const WaitResult result = mutex.Lock(0);
        if (result == Done) mutex.Unlock();
        return result;
    });
}

TEST(Mutex, AdmitsOnlyItsOwnerUntilTheLastUnlock) {
    Mutex mutex;
    ASSERT_EQ(mutex.Lock(0), Done);
    ASSERT_EQ(mutex.Lock(0xFFFFFFFF), Done);
    EXPECT_EQ(onAnotherThread([&] { return mutex.Unlock(); }), Failed);
    EXPECT_EQ(mutex.Unlock(), Done);
    EXPECT_EQ(tryOnAnotherThread(mutex), TimedOut);
    EXPECT_EQ(mutex.Unlock(), Done);
    EXPECT_EQ(tryOnAnotherThread(mutex), Done);
}

TEST(Mutex, FailsOnceAfterItWasAbandonedAndIsThenFreeForAll) {
    Mutex mutex;
    onAnotherThread([&] { return mutex.Lock(0); });
    EXPECT_EQ(mutex.Lock(0xFFFFFFFF), Failed);
    EXPECT_EQ(tryOnAnotherThread(mutex), Done);
}

TEST(Locks, DifferInTheTimeoutsThatTheyTake) {
    EXPECT_EQ(failureOf<Exception>([] { Mutex().Lock(5000); }), "Mutex:Invalid timeout");
    EXPECT_EQ(failureOf<Exception>([] { GlobalMutex(uniqueName()).Lock(0); }), "GlobalMutex:Invalid timeout");
    CriticalSection section;
    EXPECT_EQ(section.Lock(5000), Done);
    EXPECT_EQ(section.Unlock(), Done);
}

TEST(Locks, NameTheCallThatKeptThemFromBeingCreated) {
    const auto global = [] { return failureOf<Exception>([] { GlobalMutex{uniqueName()}; }); };
    const auto expectStep = [&](const std::string& step, const Patch&) {
        EXPECT_EQ(global(), "GlobalMutex::GlobalMutex():" + step + " failed: err: 8");
    };
    expectStep("InitializeSecurityDescriptor", FAIL_CALLS(InitializeSecurityDescriptor, FALSE, 8));
    expectStep("AllocateAndInitializeSid for everyone", FAIL_CALLS(AllocateAndInitializeSid, FALSE, 8));
    expectStep("SetEntriesInAcl", FAIL_CALLS(SetEntriesInAclW, 8, 0));
    expectStep("SetSecurityDescriptorDacl", FAIL_CALLS(SetSecurityDescriptorDacl, FALSE, 8));
    expectStep("CreateMutex", FAIL_CALLS(CreateMutexW, nullptr, 8));

    const auto creation = FAIL_CALLS(CreateMutexW, nullptr, ERROR_ACCESS_DENIED);
    EXPECT_EQ(global(), "GlobalMutex::GlobalMutex():OpenMutex failed: err: 2");
    EXPECT_EQ(failureOf<Exception>([] { Mutex(); }), "Mutex::Mutex():CreateMutex failed: err: 5");

    const auto section = FAIL_CALLS(InitializeCriticalSectionAndSpinCount, FALSE, 8);
    EXPECT_EQ(failureOf<Exception>([] { CriticalSection(); }),
              "CriticalSection:InitializeCriticalSectionAndSpinCount failed with error: 8");
}

TEST(GlobalMutex, LetsEveryoneWaitAndAdministratorsManageIt) {
    const GlobalMutex mutex(uniqueName());
    const Handle handle(OpenMutexW(READ_CONTROL, FALSE, uniqueName().c_str()));
    alignas(8) char descriptor[256];
    DWORD size = 0;
    ASSERT_TRUE(GetKernelObjectSecurity(handle.get(), DACL_SECURITY_INFORMATION, descriptor, sizeof descriptor, &size));
    char* text = nullptr;
    ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1,
                                                                     DACL_SECURITY_INFORMATION, &text, nullptr));
    const Owned<HLOCAL, LocalFree> owner(text);
    EXPECT_STREQ(text, "D:(A;;0x100000;;;WD)(A;;0x1f0000;;;BA)");
}

TEST(GlobalMutex, OpensAMutexThatItMayNotCreate) {
    GlobalMutex first(uniqueName());
    const auto creation = FAIL_CALLS(CreateMutexW, nullptr, ERROR_ACCESS_DENIED);
    GlobalMutex second(uniqueName());
    ASSERT_EQ(first.Lock(0xFFFFFFFF), Done);
    ASSERT_EQ(second.Lock(0xFFFFFFFF), Done);
    EXPECT_EQ(second.Unlock(), Done);
    EXPECT_EQ(second.Unlock(), Done);
    EXPECT_EQ(first.Unlock(), Failed);
}

TEST(GlobalMutex, CreatesAgainAMutexThatWentBeforeItCouldBeOpened) {
    // The errors of the first calls, in order; the calls after them go through.
    const struct {
        std::vector<DWORD> errors;
        std::string calls, failure;
    } cases[] = {
        {{ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND}, "create open create ", "(nothing was thrown)"},
        {{ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND},
         "create open create open create ",
         "(nothing was thrown)"},
        {{ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
          ERROR_FILE_NOT_FOUND},
         "create open create open create open ",
         "GlobalMutex::GlobalMutex():OpenMutex failed: err: 2"},
        {{ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
         "create open ",
         "GlobalMutex::GlobalMutex():OpenMutex failed: err: 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calls);
        std::string calls, failure;
        std::optional<GlobalMutex> mutex;
        {
            size_t next = 0;
            const auto scripted = [&](const char* call, auto real, auto... arguments) {
                calls += call;
                return next < c.errors.size() ? (SetLastError(c.errors[next++]), HANDLE{}) : real(arguments...);
            };
            const auto creation =
                INTERCEPT(CreateMutexW, [&](auto... arguments) { return scripted("create ", arguments...); });
            const auto opening =
                INTERCEPT(OpenMutexW, [&](auto... arguments) { return scripted("open ", arguments...); });
            failure = failureOf<Exception>([&] { mutex.emplace(uniqueName()); });
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(failure, c.failure);
        if (!mutex) continue;
        EXPECT_EQ(mutex->Lock(0xFFFFFFFF), Done);
        EXPECT_TRUE(static_cast<bool>(Handle(OpenMutexW(SYNCHRONIZE, FALSE, uniqueName().c_str()))));
        EXPECT_EQ(mutex->Unlock(), Done);
    }
}

TEST(GlobalMutex, WaitsUntilAnotherProcessReleasesOrAbandonsIt) {
    for (const wchar_t* ending : {L"release", L"abandon"}) {
        SCOPED_TRACE(ending);
        const string_t name = uniqueName() + ending;
        const auto event = [&](const wchar_t* suffix) {
            return Handle(CreateEventW(nullptr, TRUE, FALSE, (name + suffix).c_str()));
        };
        const Handle held = event(L"-held"), go = event(L"-go"), leaving = event(L"-leaving");

        string_t command = L"mutex_holder.exe " + name + L" " + ending;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started;
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                                   &startup, &started));
        const Handle process(started.hProcess), thread(started.hThread);
        ASSERT_EQ(WaitForSingleObject(held.get(), 60'000), WAIT_OBJECT_0);

        // The holder may go on only once the wait of this process has found the mutex taken.
        GlobalMutex mutex(name);
        {
            const auto wait = INTERCEPT(WaitForSingleObject, [&](auto real, HANDLE handle, DWORD timeoutMs) {
                EXPECT_EQ(real(handle, 0), DWORD{WAIT_TIMEOUT});
                SetEvent(go.get());
                return real(handle, timeoutMs);
            });
            EXPECT_EQ(mutex.Lock(0xFFFFFFFF), Done);
        }
        EXPECT_EQ(WaitForSingleObject(leaving.get(), 0), WAIT_OBJECT_0);
        EXPECT_EQ(mutex.Unlock(), Done);
    }
}

}  // namespace
}  // namespace kobr
