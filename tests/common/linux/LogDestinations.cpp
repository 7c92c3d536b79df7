#include "tests/common/LogDestinations.h"

#include <utility>

#include "tests/Support/linux/StoodInDestinations.h"

namespace test {

struct LogDestinations::Parts : StoodInDestinations {};

LogDestinations::LogDestinations() : parts_(std::make_unique<Parts>()) {
    stoodInDestinations = parts_.get();
}

LogDestinations::~LogDestinations() {
    stoodInDestinations = nullptr;
}

std::vector<std::string> LogDestinations::takeDebuggerOutput() {
    return std::exchange(parts_->debuggerOutput, {});
}

void LogDestinations::setDebuggerOutOfMemory(bool outOfMemory) {
    parts_->debuggerOutOfMemory = outOfMemory;
}

void LogDestinations::setEtwRegistrationFails(bool fails) {
    parts_->etwRegistrationFails = fails;
}

int LogDestinations::etwRegistrations() const {
    return parts_->etwRegistrations;
}

std::vector<uint8_t> LogDestinations::etwProvider() const {
    return parts_->etwProvider;
}

size_t LogDestinations::takeEtwEvents() {
    return std::exchange(parts_->etwEvents, 0);
}

void LogDestinations::setEventLogFails(bool fails) {
    parts_->eventLogFails = fails;
}

std::vector<LogDestinations::Event> LogDestinations::events() const {
    return parts_->events;
}

}  // namespace test
