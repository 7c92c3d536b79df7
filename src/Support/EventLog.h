// The Windows event log, where failures go when there is no other log yet.
#pragma once

#include <cstdint>
#include <string>

#include "SupportCore/Exception.h"
#include "SupportCore/Text.h"

namespace kobr {

// Reports events of one source, type and identifier. It holds no handle between two reports.
class EventLog {
public:
    EventLog(std::string sourceName, uint16_t eventType, uint32_t eventId)
        : sourceName_(std::move(sourceName)), eventType_(eventType), eventId_(eventId) {}

    // Retries for a few seconds, and then throws EventLogAccessException.
    void StoreEvent(const string_t& message) const;

private:
    std::string sourceName_;
    uint16_t eventType_;
    uint32_t eventId_;
};

}  // namespace kobr

// Reports an error event whose identifier has the code `eventCode`. Throws what StoreEvent throws.
void reportExceptionToEventLog(const Exception& exception, uint16_t eventCode);
