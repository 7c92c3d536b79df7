#pragma once

#include <memory>

#include "Support/IConfig.h"
#include "detection/PlatformType.h"
#include "transport/IDruvCaller.h"

namespace kobr {

class DruvCallerFactory {
public:
    // Builds the relay's caller, unless the published configuration sets UseDruvServer to 0. Then it builds the
    // device's, with the attempts and time limits of `config`, and throws ConfigError for one that is malformed or out
    // of range.
    static std::unique_ptr<IDruvCaller> CreateDruvCaller(IConfig& config, PlatformType platform);
};

}  // namespace kobr
