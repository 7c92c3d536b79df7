// The event log on Linux. A report fails at once where a Windows one would after its retries.
#include "Support/EventLog.h"

#include "SupportCore/ResourceException.h"

#include "StoodInDestinations.h"

void kobr::EventLog::StoreEvent(const string_t& message) const {
    auto* destinations = test::stoodInDestinations;
    if (!destinations) return;
    if (destinations->eventLogFails) throw EventLogAccessException();
    destinations->events.emplace_back(utf8ToWide(sourceName_), eventType_, 0, eventId_, message);
}

// The same event as on Windows: an error of facility 2 from the source ovraProxy.
void reportExceptionToEventLog(const Exception& exception, uint16_t eventCode) {
    kobr::EventLog("ovraProxy", 1, 0xC002'0000 | eventCode).StoreEvent(L"Exception: " + utf8ToWide(exception.what()));
}
