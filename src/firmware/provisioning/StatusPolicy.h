#pragma once

#include "firmware/QxiStatus.h"

namespace kobr {

// How a generation takes the status of its first check.
struct StatusPolicy {
    // Whether firmware that is still provisioning after all tries is a result, and not a failure.
    bool acceptsProvisioningInProgress;
    const char* provisionedLine = "oVRA provisioned. Status: QXI_STATUS_OVRA_PROVISIONED.";
    const char* unexpectedLine = "Unexpected response status when checking ovra certificate";
};

// Logs what `status` means, in the name of `origin`. Throws GENERIC for one that the policy does not accept.
void validateProvisioningStatus(QXI_STATUS status, const StatusPolicy& policy, const char* origin);

}  // namespace kobr
