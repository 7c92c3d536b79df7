// The worker of the three ovraInit exports.
#pragma once

#include <cstdint>

#include "client/Failure.h"
#include "ovra/ovraClient.h"

// A controller interface: that of the platform controller hub, or that of the discrete graphics device.
enum class QxiType : uint32_t { QXI_NLB, QXI_RV7 };

ovraStatus provisionInterface(QxiType type, ovraUtils::Config* config);

// Both in turn. The graphics device may be absent; the hub may not, and its failure goes first.
ovraStatus provisionAllInterfaces(ovraUtils::Config* config);

// Takes the place of reportFailure for these exports, which have words of their own for most failures.
ovraStatus reportProvisioningFailure(const char* function, const Cascade& cascade) noexcept;
