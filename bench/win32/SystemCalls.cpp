#include "bench/win32/SystemCalls.h"

#include <x86intrin.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <list>

#include "simulator/win32/ImportPatch.h"

namespace bench {
namespace {

constexpr const char* names[] = {
    "CreateMutexW",
    "ReleaseMutex",
    "SetEntriesInAclW",
    "WaitForSingleObject",
    "CloseHandle",
    "CreateEventW",
    "CreateFileW",
    "GetFileAttributesExW",
    "SetFilePointer",
    "ReadFile",
    "WriteFile",
    "DeviceIoControl",
    "GetOverlappedResult",
    "RegOpenKeyExW",
    "RegQueryValueExW",
    "RegCloseKey",
    "OpenSCManagerW",
    "OpenServiceW",
    "QueryServiceStatusEx",
    "CloseServiceHandle",
    "WSAStartup",
    "WSACleanup",
    "getaddrinfo",
    "socket",
    "connect",
    "send",
    "recv",
    "shutdown",
    "closesocket",
    "GetEnvironmentVariableW",
};

// On x86-64 this passes on the arguments of any of those functions, whatever their number and types.
using AnyCall = uint64_t WINAPI(uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t);

struct Account {
    const char* name;
    AnyCall* original;
    uint64_t calls;
    uint64_t ticks;
};
std::array<Account, std::size(names)> accounts;

template <size_t index>
uint64_t WINAPI timed(uint64_t a, uint64_t b, uint64_t c, uint64_t d, uint64_t e, uint64_t f, uint64_t g, uint64_t h) {
    Account& account = accounts[index];
    const uint64_t start = __rdtsc();
    const uint64_t result = account.original(a, b, c, d, e, f, g, h);
    account.ticks += __rdtsc() - start;
    ++account.calls;
    return result;
}

template <size_t... index>
void patchAll(HMODULE module, std::list<sim::ImportPatch>& patches, std::index_sequence<index...>) {
    ((accounts[index] = {names[index],
                         patches.emplace_back(module, names[index], timed<index>).template original<AnyCall>(), 0, 0}),
     ...);
}

}  // namespace

void printSystemCallShares(const test::Library& library, int runs, const std::function<void()>& work) {
    std::list<sim::ImportPatch> patches;
    patchAll(library.module(), patches, std::make_index_sequence<std::size(names)>());
    const uint64_t start = __rdtsc();
    for (int run = 0; run < runs; ++run) work();
    const auto total = static_cast<double>(__rdtsc() - start);

    std::ranges::sort(accounts, std::greater(), &Account::ticks);
    double inSystem = 0;
    for (const Account& account : accounts) {
        const double share = 100 * static_cast<double>(account.ticks) / total;
        inSystem += share;
        if (share >= 1) std::printf("    %5.1f%% in %4llu x %s\n", share, account.calls / runs, account.name);
    }
    std::printf("    %5.1f%% outside the system calls\n", 100 - inSystem);
}

}  // namespace bench
