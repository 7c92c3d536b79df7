// The group-signature identity, as the command sets from QX8 on keep it.
#pragma once

#include "firmware/FirmwareApi.h"
#include "firmware/provisioning/Provisioning.h"

namespace kobr::commands {

// The permit that gives the firmware a new private key.
struct RekeyPermit {
    uint16_t classId;
    uint32_t capabilitySize;
};
inline constexpr RekeyPermit singleIdentityRekey = {5, 644};
inline constexpr RekeyPermit dualIdentityRekey = {8, 804};

// Throws AssertException without a reader.
GrumIdentity newIdentity(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType);

// FirmwareApi::getGrumGroupID for the command set that owns `identity`.
QXI_STATUS determineGroupId(FirmwareApi& commandSet, const char* className, const GrumIdentity& identity,
                            IDruvCaller& transport, uint32_t& groupId);

}  // namespace kobr::commands
