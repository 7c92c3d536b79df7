#pragma once

#include <memory>

#include "QxiAccess/IQxiAccess.h"
#include "Support/IConfig.h"
#include "detection/PlatformType.h"
#include "firmware/FirmwareApi.h"
#include "transport/IDruvCaller.h"

namespace kobr {

// Puts together the transport, the command set and the access object that a platform needs.
class QxiAccessFactory {
public:
    // UNKNOWN_PLATFORM asks for detection. Throws QxiException with UNKNOWN_PLATFORM for a platform that the library
    // does not serve.
    static std::unique_ptr<IQxiAccess> CreateQxiAccess(IConfig& config, PlatformType platform);

    // Only WUL, whose firmware may be of either of two generations, is asked anything through `transport`, which is not
    // kept. A platform without a command set of its own gets that of DOV.
    static std::unique_ptr<FirmwareApi> CreateFirmwareApi(PlatformType platform, IDruvCaller& transport);
};

}  // namespace kobr
