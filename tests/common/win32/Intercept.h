#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "simulator/win32/ImportPatch.h"

// For as long as the result lives, this thread's calls of an imported function go to a lambda, which is handed the
// function that was there before and then the arguments. Other threads, such as the simulator's, are not affected.
//
//     const auto patch = INTERCEPT(send, [](auto real, SOCKET s, const char* data, int, int flags) { ... });
#define INTERCEPT(function, ...) test::intercept(#function, function, __VA_ARGS__)

// The function fails with `result` and leaves `error` as the last error.
#define FAIL_CALLS(function, result, error) INTERCEPT(function, [](auto...) { return SetLastError(error), result; })

namespace test {

using Patch = std::shared_ptr<void>;

template <typename Result, typename... Arguments, typename Body>
[[nodiscard]] Patch intercept(const char* name, Result (*function)(Arguments...), Body body) {
    // Each lambda has a type of its own, and so its own set of these.
    static std::optional<Body> replacement;
    static Result (*real)(Arguments...);
    static DWORD thread;
    replacement.emplace(body);
    real = function;
    thread = GetCurrentThreadId();
    return std::make_shared<sim::ImportPatch>(
        nullptr, name, +[](Arguments... arguments) -> Result {
            return GetCurrentThreadId() == thread ? (*replacement)(real, arguments...) : real(arguments...);
        });
}

}  // namespace test
