#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "SupportCore/Handle.h"

namespace kobr::utils {

// Starts Windows services. A failure is logged and returned, not thrown.
class ServiceManager {
public:
    // True when the service runs at the end. It blocks for up to 25.5 seconds while the service is starting.
    bool StartServiceByName(const std::string& name);

    // One of the SERVICE_ states, or 0 when the service cannot be asked.
    uint32_t GetServiceStatus(SC_HANDLE service) const;

private:
    using ServiceHandle = Owned<SC_HANDLE, CloseServiceHandle>;

    bool Initialize();
    bool waitUntilRunning(SC_HANDLE service) const;
    void logLastError(const char* origin, const char* failure) const;

    ServiceHandle manager_;
};

}  // namespace kobr::utils
