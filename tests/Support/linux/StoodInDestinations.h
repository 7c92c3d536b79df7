#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace test {

// What the stand-ins of the debugger output, ETW and the event log were given, and how they are to fail.
struct StoodInDestinations {
    std::vector<std::string> debuggerOutput;
    bool debuggerOutOfMemory = false;

    bool etwRegistrationFails = false;
    int etwRegistrations = 0;  // that stand
    std::vector<uint8_t> etwProvider;
    size_t etwEvents = 0;

    bool eventLogFails = false;
    std::vector<std::tuple<std::wstring, uint16_t, uint16_t, uint32_t, std::wstring>> events;
};

// On Linux nobody reads those destinations. Where this points to a record, they write there, from any thread.
inline StoodInDestinations* stoodInDestinations = nullptr;

}  // namespace test
