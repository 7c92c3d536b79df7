#include "tests/host/win32/Library.h"

#include <system_error>
#include <thread>

namespace test {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

}  // namespace

Module load(const std::wstring& path) {
    Module module(LoadLibraryW(path.c_str()));
    if (!module) fail("LoadLibrary");
    return module;
}

void* Library::find(const char* name) const {
    const FARPROC entry = GetProcAddress(module(), name);
    if (!entry) fail(name);
    return reinterpret_cast<void*>(entry);
}

bool apiLockIsFree() {
    bool free = false;
    std::thread([&] {
        const kobr::Handle mutex(OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\QuarnOvraClientMutex"));
        free = WaitForSingleObject(mutex.get(), 0) == WAIT_OBJECT_0;
        ReleaseMutex(mutex.get());
    }).join();
    return free;
}

}  // namespace test
