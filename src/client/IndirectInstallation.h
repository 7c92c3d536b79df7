#pragma once

#include "ovra/ovraClient.h"

// The worker of ovraPermitInstallIndirect: begins a transaction when `message` is empty, and otherwise runs the step
// that the server's message in it calls for. It remembers nothing, so a message out of order is the firmware's to
// judge.
ovraStatus ovraPermitInstallIndirectInternal(ovraMessageBuffer* message,
                                             const ovraPermitInfoDescriptor* permitInfoDescriptor,
                                             const ovraBinary* permitCapability, const ovraBinary* payload,
                                             ovraProgressCallback callbackFunction, ovraUtils::Config* config) noexcept;
