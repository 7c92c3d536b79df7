#include "tests/host/win32/ResourceMeter.h"

#include <windows.h>

#include <malloc.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace test {
namespace {

constexpr wchar_t libraryName[] = L"ovraClientCore.dll";

std::atomic<int64_t> liveBytes, requests, firstRefused, lastRefused;
std::list<sim::ImportPatch> patches;

bool granted() {
    const int64_t number = ++requests;
    return number < firstRefused || number > lastRefused;
}

int64_t sizeOf(void* block) {
    return block ? static_cast<int64_t>(_msize(block)) : 0;
}

void* counted(void* block) {
    liveBytes += sizeOf(block);
    return block;
}

// This program and the DLL share one C run-time, so the replacements pass the calls on to their own.
void* meteredMalloc(size_t size) {
    return granted() ? counted(std::malloc(size)) : nullptr;
}

void* meteredCalloc(size_t count, size_t size) {
    return granted() ? counted(std::calloc(count, size)) : nullptr;
}

void* meteredStrdup(const char* text) {
    return granted() ? counted(_strdup(text)) : nullptr;
}

void* meteredRealloc(void* block, size_t size) {
    if (size != 0 && !granted()) return nullptr;
    const int64_t before = sizeOf(block);
    void* const moved = std::realloc(block, size);
    if (moved || size == 0) liveBytes -= before;
    return counted(moved);
}

void meteredFree(void* block) {
    liveBytes -= sizeOf(block);
    std::free(block);
}

struct ModuleNotice {
    ULONG flags;
    const UNICODE_STRING* path;
    const UNICODE_STRING* name;
    HMODULE module;
};

// Wine gives notice of a load once the imports are bound and before the module starts, and of an unload after it has
// ended.
void CALLBACK onModule(ULONG reason, const ModuleNotice* notice, void*) {
    constexpr ULONG loaded = 1;
    if (_wcsicmp(notice->name->Buffer, libraryName) != 0) return;
    patches.clear();
    if (reason != loaded) return;
    const auto patch = [&](const char* name, auto* replacement) {
        if (sim::ImportPatch::imports(notice->module, name)) patches.emplace_back(notice->module, name, replacement);
    };
    patch("malloc", meteredMalloc);
    patch("calloc", meteredCalloc);
    patch("_strdup", meteredStrdup);
    patch("realloc", meteredRealloc);
    patch("free", meteredFree);
}

// Past this program's imports, some of which are replaced.
template <typename Result, typename... Arguments>
Result callSystem(const wchar_t* library, const char* name, Arguments... arguments) {
    auto* const entry = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(library), name));
    return reinterpret_cast<Result(WINAPI*)(Arguments...)>(entry)(arguments...);
}

NTSTATUS callNtdll(const char* name, auto... arguments) {
    return callSystem<NTSTATUS>(L"ntdll.dll", name, arguments...);
}

// This program's own mutexes and condition variables each take handles when they are first contended, which may be at
// any time. Those are marked here, by their values, and left out of the count.
std::atomic<bool> ownLocks[1 << 16];

HANDLE mark(HANDLE handle, bool own) {
    ownLocks[static_cast<uint16_t>(reinterpret_cast<uintptr_t>(handle))] = own;
    return handle;
}

HANDLE WINAPI createOwnEvent(void* security, BOOL manual, BOOL set, const char* name) {
    return mark(callSystem<HANDLE>(L"kernel32.dll", "CreateEventA", security, manual, set, name), true);
}

HANDLE WINAPI createOwnSemaphore(void* security, LONG count, LONG limit, const char* name) {
    return mark(callSystem<HANDLE>(L"kernel32.dll", "CreateSemaphoreA", security, count, limit, name), true);
}

BOOL WINAPI closeOwn(HANDLE handle) {
    return callSystem<BOOL>(L"kernel32.dll", "CloseHandle", mark(handle, false));
}

// GetProcessHandleCount always says 0 under Wine, but the list of the whole system is true.
int64_t openHandles() {
    static std::vector<char> list(1 << 16);
    while (const NTSTATUS status = callNtdll("NtQuerySystemInformation", SystemHandleInformation, list.data(),
                                             static_cast<ULONG>(list.size()), nullptr)) {
        constexpr auto tooSmall = static_cast<NTSTATUS>(0xC0000004);
        if (status != tooSmall) throw std::runtime_error("The system does not list its handles");
        list.resize(2 * list.size());
    }
    const auto* all = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(list.data());
    return std::count_if(all->Handle, all->Handle + all->Count, [](const SYSTEM_HANDLE_ENTRY& entry) {
        // One without a type is Wine's own, for as long as some thread is inside a transfer.
        return entry.OwnerPid == GetCurrentProcessId() && entry.ObjectType != 0 && !ownLocks[entry.HandleValue];
    });
}

// The system hands out the lowest free slot, so the number of one beyond all gaps tells how many are taken.
int64_t takenTlsSlots() {
    DWORD slots[64];
    for (DWORD& slot : slots) slot = TlsAlloc();
    for (const DWORD slot : slots) TlsFree(slot);
    return int64_t{slots[std::size(slots) - 1]} + 1 - std::ssize(slots);
}

}  // namespace

ResourceMeter::ResourceMeter() {
    if (GetModuleHandleW(libraryName)) throw std::logic_error("The meter must be made before the DLL is loaded");
    if (callNtdll("LdrRegisterDllNotification", ULONG{0}, onModule, nullptr, &notification_) != 0) {
        throw std::runtime_error("The loader gives no notice of modules");
    }
    for (std::atomic<bool>& own : ownLocks) own = false;
    ownPatches_.emplace_back(nullptr, "CloseHandle", closeOwn);
    ownPatches_.emplace_back(nullptr, "CreateEventA", createOwnEvent);
    ownPatches_.emplace_back(nullptr, "CreateSemaphoreA", createOwnSemaphore);
}

ResourceMeter::~ResourceMeter() {
    relent();
    callNtdll("LdrUnregisterDllNotification", notification_);
    patches.clear();
}

Resources ResourceMeter::read() const {
    return {liveBytes, openHandles(), takenTlsSlots()};
}

int64_t ResourceMeter::allocations() const {
    return requests;
}

void ResourceMeter::refuse(int64_t skipped, int64_t count) {
    firstRefused = requests + skipped + 1;
    lastRefused = firstRefused + count - 1;
}

void ResourceMeter::relent() {
    lastRefused = 0;
}

}  // namespace test
