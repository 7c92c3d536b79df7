// Tells the permit server's messages apart.
#pragma once

#include <cstdint>

#include "SupportCore/Buffer.h"
#include "ovra/ovraClient.h"

namespace Quarn {
enum class Protocol : uint32_t { M3_CREATE = 0, M3_EXCHANGE = 1, M5 = 2, UNKNOWN = 8, M2_1 = 9 };
}

namespace ovraUtils::MessageUtils {

// A malformed message is logged and is UNKNOWN, and so is a group-key exchange on a platform that has none.
Quarn::Protocol GetCommand(ovraPlatformType platform, kobr::ByteView message);

// The Command of the message's header. Throws Exception when it does not begin with one.
uint32_t GetCommandFromMessage(kobr::ByteView message);

}  // namespace ovraUtils::MessageUtils
