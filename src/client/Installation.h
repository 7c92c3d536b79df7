// What the direct and the indirect installation have in common. Each line is logged under the name of `worker`.
#pragma once

#include "QxiAccess/IQxiAccess.h"
#include "client/TransactionSteps.h"
#include "ovra/ovraClient.h"

namespace installation {

void logDescriptor(const char* worker, const ovraPermitInfoDescriptor& descriptor, bool withPermitId);
void logBinary(const char* worker, const char* name, const ovraBinary* binary);
void logCallbackAndConfig(const char* worker, ovraProgressCallback callback, const ovraUtils::Config* config);

struct Platform {
    ovraPlatformType type;
    bool recoveryPending;
};

// Throws Exception for a platform that has no public number.
Platform identifyPlatform(const char* worker, kobr::IQxiAccess& access);

// An interrupted transaction goes before the permit that the host asks for.
TransactionType identifyTransaction(const char* worker, const Platform& platform,
                                    const ovraPermitInfoDescriptor& descriptor);

// Ends a long transaction with the server's M5. `failure` begins the line that reports a refusal.
ovraStatus confirm(const char* worker, const char* failure, const ovraMessageBuffer& m5, const PermitOrder& order);

ovraStatus endShortTransaction(const char* worker);

}  // namespace installation
