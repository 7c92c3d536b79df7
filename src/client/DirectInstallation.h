#pragma once

#include "client/ProxyInterface.h"
#include "ovra/ovraClient.h"

// The worker of ovraPermitInstall: one whole transaction, with `messageFunction` as the way to the server.
ovraStatus ovraPermitInstallInternal(void* caid, const ovraPermitInfoDescriptor* permitInfoDescriptor,
                                     const ovraBinary* permitCapability, const ovraBinary* payload1,
                                     const ovraBinary* payload2, ovraProgressCallback callbackFunction,
                                     ovraUtils::Config* config, ovraMessageExFunction messageFunction) noexcept;
