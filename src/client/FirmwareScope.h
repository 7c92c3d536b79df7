// The configuration and the firmware access that a call publishes for as long as it runs, under apiMutex.
#pragma once

#include <optional>

#include "QxiAccess/IQxiAccess.h"
#include "SupportCore/Singleton.h"
#include "client/ConfigProvider.h"
#include "detection/PlatformType.h"
#include "ovra/ovraClient.h"

using AccessHolder = std::optional<Singleton<kobr::IQxiAccess>>;

// Builds the access object and publishes it through `holder`, unless an outer call has published one. The hint
// UNKNOWN_PLATFORM detects the platform. Every failure is logged and gives STATUS_ERROR.
ovraStatus initializeQxiAccessSingleton(IConfig& configuration, PlatformType platformHint,
                                        AccessHolder& holder) noexcept;

// A call nested in another finds both published, uses them, and leaves them in place.
class FirmwareScope {
public:
    // `config` is the host's, or null.
    explicit FirmwareScope(ovraUtils::Config* config, PlatformType platformHint = PlatformType::UNKNOWN_PLATFORM);

    // False when the firmware access could not be built.
    explicit operator bool() const { return Singleton<kobr::IQxiAccess>::isSet(); }

    kobr::IQxiAccess& access() const { return *Singleton<kobr::IQxiAccess>::getInstance(); }
    ovraUtils::Config* config() const { return provider_.getConfiguration(); }

private:
    ConfigProvider provider_;
    AccessHolder accessHolder_;
};

// The same with a default configuration of its own. It cannot be nested: the constructor then throws Exception.
class OwnFirmwareScope {
public:
    OwnFirmwareScope() { initializeQxiAccessSingleton(client_, PlatformType::UNKNOWN_PLATFORM, accessHolder_); }

    explicit operator bool() const { return accessHolder_.has_value(); }

    kobr::IQxiAccess& access() const { return *Singleton<kobr::IQxiAccess>::getInstance(); }

private:
    ovraUtils::Config config_;
    ovraUtils::ConfigClient client_{config_};
    Singleton<IConfig> configHolder_{&client_};
    AccessHolder accessHolder_;
};

// Logs that `function` has no firmware access, and returns STATUS_ERROR.
ovraStatus reportNoAccess(const char* function);
