// The debugger output and ETW on Linux, where a session listens at every level.
#include <new>
#include <stdexcept>

#include "Support/DebugLogOutlet.h"
#include "Support/EtwLogOutlet.h"
#include "SupportCore/Exception.h"

#include "StoodInDestinations.h"

using test::stoodInDestinations;

void DebugLogOutlet::Dump(const kobr::string_t& text) {
    if (!stoodInDestinations) return;
    if (stoodInDestinations->debuggerOutOfMemory) throw std::bad_alloc();
    stoodInDestinations->debuggerOutput.push_back(wideToUtf8(text + L"\r\n"));
}

EtwLogOutlet::~EtwLogOutlet() {
    if (registration_ && stoodInDestinations) --stoodInDestinations->etwRegistrations;
}

void EtwLogOutlet::Register(const std::array<uint8_t, 16>& provider) {
    if (stoodInDestinations && stoodInDestinations->etwRegistrationFails) {
        throw Exception("TraceLoggingRegister failed");
    }
    registration_ = 1;
    if (!stoodInDestinations) return;
    ++stoodInDestinations->etwRegistrations;
    stoodInDestinations->etwProvider.assign(provider.begin(), provider.end());
}

bool EtwLogOutlet::Accepts(LogLevel level) const {
    return registration_ && OutletBase::Accepts(level) && logLevelName(level);
}

void EtwLogOutlet::Write(const kobr::string_t&, const kobr::string_t&, const kobr::string_t&, LogLevel level) {
    if (Accepts(level) && stoodInDestinations) ++stoodInDestinations->etwEvents;
}

void EtwLogOutlet::Dump(const kobr::string_t&) {
    throw std::logic_error("EtwLogOutlet: Dump(const kobr::string_t& message) should not be called");
}
