#pragma once

#include <winsock2.h>

#include <set>
#include <thread>
#include <vector>

#include "SupportCore/Handle.h"
#include "tests/common/win32/Intercept.h"

namespace test {

// Follows the files, events, sockets, registry keys and service handles that this thread opens while it lives, and its
// start-ups of Windows Sockets.
class HandleWatch {
public:
    HandleWatch() {
        const auto opens = [this](auto real, auto... arguments) { return opened(real(arguments...)); };
        const auto closes = [this](auto real, auto handle) {
            open_.erase(reinterpret_cast<intptr_t>(reinterpret_cast<void*>(handle)));
            return real(handle);
        };
        patches_ = {
            INTERCEPT(CreateFileW, opens),
            INTERCEPT(CreateEventW, opens),
            INTERCEPT(socket, opens),
            INTERCEPT(OpenSCManagerW, opens),
            INTERCEPT(OpenServiceW, opens),
            INTERCEPT(RegOpenKeyExW,
                      [this](auto real, HKEY root, LPCWSTR name, DWORD options, REGSAM access, HKEY* key) {
                          const LSTATUS status = real(root, name, options, access, key);
                          if (status == ERROR_SUCCESS) opened(*key);
                          return status;
                      }),
            INTERCEPT(CloseHandle, closes),
            INTERCEPT(closesocket, closes),
            INTERCEPT(CloseServiceHandle, closes),
            INTERCEPT(RegCloseKey, closes),
            INTERCEPT(WSAStartup, [this](auto real, auto... arguments) { return ++startUps_, real(arguments...); }),
            INTERCEPT(WSACleanup, [this](auto real) { return --startUps_, real(); }),
        };
    }

    size_t open() const { return open_.size(); }
    int startUps() const { return startUps_; }

private:
    template <typename Handle>
    Handle opened(Handle handle) {
        const DWORD error = GetLastError();
        const auto value = reinterpret_cast<intptr_t>(reinterpret_cast<void*>(handle));
        if (value != 0 && value != -1) open_.insert(value);
        SetLastError(error);
        return handle;
    }

    std::set<intptr_t> open_;
    int startUps_ = 0;
    std::vector<Patch> patches_;
};

// Whether the named mutex exists and another thread could take it now.
inline bool isFree(const wchar_t* mutexName) {
    bool free = false;
    std::thread([&] {
        const kobr::Handle mutex(OpenMutexW(SYNCHRONIZE, FALSE, mutexName));
        free = WaitForSingleObject(mutex.get(), 0) == WAIT_OBJECT_0;
        if (free) ReleaseMutex(mutex.get());
    }).join();
    return free;
}

}  // namespace test
