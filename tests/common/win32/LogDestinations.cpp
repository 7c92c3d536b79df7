#include "tests/common/LogDestinations.h"

#include <limits>
#include <new>
#include <utility>

#include "SupportCore/Text.h"
#include "tests/Support/win32/FakeEtw.h"
#include "tests/Support/win32/FakeEventLog.h"

namespace test {

struct LogDestinations::Parts {
    static void write(const wchar_t* text) {
        if (debuggerOutOfMemory) throw std::bad_alloc();
        debuggerOutput.push_back(wideToUtf8(text));
    }

    static inline std::vector<std::string> debuggerOutput;
    static inline bool debuggerOutOfMemory;
    FakeEtw etw;
    FakeEventLog eventLog;
    sim::ImportPatch debugger{nullptr, "OutputDebugStringW", write};
};

LogDestinations::LogDestinations() : parts_(std::make_unique<Parts>()) {
    Parts::debuggerOutput.clear();
    Parts::debuggerOutOfMemory = false;
}

LogDestinations::~LogDestinations() = default;

std::vector<std::string> LogDestinations::takeDebuggerOutput() {
    return std::exchange(Parts::debuggerOutput, {});
}

void LogDestinations::setDebuggerOutOfMemory(bool outOfMemory) {
    Parts::debuggerOutOfMemory = outOfMemory;
}

void LogDestinations::setEtwRegistrationFails(bool fails) {
    parts_->etw.registrationError = fails ? ERROR_OUTOFMEMORY : 0;
}

int LogDestinations::etwRegistrations() const {
    return parts_->etw.registrations;
}

std::vector<uint8_t> LogDestinations::etwProvider() const {
    return parts_->etw.provider;
}

size_t LogDestinations::takeEtwEvents() {
    return std::exchange(parts_->etw.events, {}).size();
}

void LogDestinations::setEventLogFails(bool fails) {
    parts_->eventLog.failingRegistrations = fails ? std::numeric_limits<int>::max() : 0;
}

std::vector<LogDestinations::Event> LogDestinations::events() const {
    return {parts_->eventLog.events.begin(), parts_->eventLog.events.end()};
}

}  // namespace test
