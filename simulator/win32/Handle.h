#pragma once

#include <windows.h>

#include <memory>
#include <system_error>

namespace sim {

template <auto close>
struct Closer {
    template <typename T>
    void operator()(T* handle) const {
        close(handle);
    }
};

template <typename H, auto close>
using Owned = std::unique_ptr<std::remove_pointer_t<H>, Closer<close>>;

using Handle = Owned<HANDLE, CloseHandle>;

[[noreturn]] inline void fail(const char* call, DWORD error = GetLastError()) {
    throw std::system_error(static_cast<int>(error), std::system_category(), call);
}

// Passes on what a Windows function returned, unless that means failure.
template <typename Result>
Result check(Result result, const char* call) {
    if (!result) fail(call);
    return result;
}

inline Handle makeEvent() {
    return Handle(check(CreateEventW(nullptr, TRUE, FALSE, nullptr), "CreateEventW"));
}

}  // namespace sim
