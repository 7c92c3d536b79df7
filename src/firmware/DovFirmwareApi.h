#pragma once

#include "firmware/commands/WynFirmwareApi.h"

namespace kobr {

// The command set of the first generation. It reports the platform as DOV, whichever type it is built for.
class DovFirmwareApi : public WynFirmwareApi {
public:
    explicit DovFirmwareApi(PlatformType platformType);

    uint16_t getTargetDeviceId(uint16_t currentNlbDeviceId, uint16_t productNewNlbId) override;
    void getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) override;
};

}  // namespace kobr
