#pragma once

#include "firmware/commands/WynFirmwareApi.h"

namespace kobr {

// The command set of the second generation. It reports the platform as WUL, whichever type it is built for.
class WulFirmwareApi : public WynFirmwareApi {
public:
    explicit WulFirmwareApi(PlatformType platformType);
};

}  // namespace kobr
