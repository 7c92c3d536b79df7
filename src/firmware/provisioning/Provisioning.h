// Provisioning of the firmware's group-signature identity (GRUM), for the command sets from QX8 on.
#pragma once

#include <cstdint>
#include <memory>

#include "detection/PlatformType.h"
#include "firmware/ICertificateReader.h"
#include "firmware/QxiStatus.h"
#include "transport/IDruvCaller.h"

namespace kobr {

// What a command set keeps for provisioning.
struct GrumIdentity {
    PlatformType platformType;
    std::unique_ptr<ICertificateReader> certificateReader;
    uint32_t groupId = 0;
    bool groupIdKnown = false;  // set as soon as the first status check has returned, whatever follows
};

// QX10 follows the rules of QX9.
enum class ProvisioningRules { QX8, QX9, QX11 };

// Asks for the state, waits while the firmware is busy, and sends the group's certificates when it lacks them.
QXI_STATUS provisionGrum(ProvisioningRules rules, IDruvCaller& transport, GrumIdentity& identity);

// The same for QX12, which has two identities side by side. The log names `commandSet` by its address.
QXI_STATUS provisionGrumCertificates(const void* commandSet, IDruvCaller& transport, GrumIdentity& identity);

}  // namespace kobr
