#pragma once

#include <windows.h>

#include <string>

#include "SupportCore/Text.h"
#include "simulator/win32/ImportPatch.h"
#include "tests/host/win32/Library.h"

namespace test {

// Collects what the DLL sends to the debugger. That is all of its log once the configuration holds `everyLevel`, and
// its failures alone with `errorsOnly`.
class DebuggerLog {
public:
    static constexpr char everyLevel[] = "ClientDebugLogLevel = 1\n";
    static constexpr char errorsOnly[] = "ClientDebugLogLevel = 3\n";

    explicit DebuggerLog(const Library& library) : patch_(library.module(), "OutputDebugStringW", collect) { take(); }

    // What has arrived since the last time.
    static std::string take() { return std::exchange(text_, {}); }

private:
    static void WINAPI collect(LPCWSTR line) { text_ += wideToUtf8(line); }

    static inline std::string text_;
    sim::ImportPatch patch_;
};

// The lines without their time, thread and sink.
inline std::string messagesOf(std::string log) {
    for (size_t name; (name = log.find("ovraClient:[")) != std::string::npos;) {
        const size_t start = log.rfind('\n', name) + 1;
        log.erase(start, name + 11 - start);
    }
    std::erase(log, '\r');
    return log;
}

}  // namespace test
