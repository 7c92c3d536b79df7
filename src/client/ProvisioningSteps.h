// The state machine that provisions and re-keys the group-signature identity behind one controller interface.
#pragma once

#include "QxiAccess/IQxiAccess.h"
#include "SupportCore/Sleep.h"
#include "ovra/ovraClient.h"

// Begins with an empty `message`. STATUS_NEED_SUBSEQUENT_CALL means that it now holds a message of the re-key
// transaction, and that the next step wants the server's answer in its place.
ovraStatus ovraInitIndirectInternal(ovraMessageBuffer* message, ovraUtils::Config* config, kobr::IQxiAccess& access,
                                    ISleep& sleeper);
