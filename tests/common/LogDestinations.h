#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace test {

// While it lives, the debugger output, ETW and the event log are stood in for, and what the log outlets write to them
// is kept here. An ETW session listens at every level from the start.
class LogDestinations {
public:
    // Source, type, category, identifier and text.
    using Event = std::tuple<std::wstring, uint16_t, uint16_t, uint32_t, std::wstring>;

    LogDestinations();
    LogDestinations(const LogDestinations&) = delete;
    LogDestinations& operator=(const LogDestinations&) = delete;
    ~LogDestinations();

    // Each text written to the debugger output since the last call, as it was written.
    std::vector<std::string> takeDebuggerOutput();
    // While set, a write to the debugger output throws std::bad_alloc.
    void setDebuggerOutOfMemory(bool outOfMemory);

    // While set, a provider cannot register.
    void setEtwRegistrationFails(bool fails);
    int etwRegistrations() const;              // that stand
    std::vector<uint8_t> etwProvider() const;  // the GUID of the last, as it lies in memory
    // The number of events written since the last call.
    size_t takeEtwEvents();

    // While set, no event can be reported.
    void setEventLogFails(bool fails);
    std::vector<Event> events() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace test
