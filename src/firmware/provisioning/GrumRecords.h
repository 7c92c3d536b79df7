// The records of the session manager's messages, and the record of the legacy certificate file.
#pragma once

#include <cstdint>

#include "firmware/VexRecords.h"

namespace kobr {

enum class SessionFunction : uint32_t { QueryStatus = 0, Provision = 1 };

// How the body of every request and every reply begins.
struct SESSMGR_HEADER {
    uint32_t ApiVersion = 0;
    SessionFunction Function = {};
    uint32_t Status = 0;  // only in a reply
    uint32_t Length = 0;  // of what follows
};
static_assert(sizeof(SESSMGR_HEADER) == 16);

// The body of the reply to a status query.
struct GRUM_STATUS_RESPONSE {
    SESSMGR_HEADER Header = {};
    uint32_t ProvisioningStatus = 0;  // each Sigma version has its own bit fields here
    uint32_t GID = 0;
};
static_assert(sizeof(GRUM_STATUS_RESPONSE) == 24);

// The whole reply to a provisioning message.
struct GRUM_PROVISION_RESPONSE {
    VexReplyHead Head = {};
    SESSMGR_HEADER Header = {};
};
static_assert(sizeof(GRUM_PROVISION_RESPONSE) == 32);

// Only the firmware understands more of it than the group.
struct LegacyCertificate {
    ByteArray<4> Head = {};
    uint32_t BigEndianGID = 0;
    ByteArray<384> Body = {};

    uint32_t groupId() const { return __builtin_bswap32(BigEndianGID); }
};
static_assert(sizeof(LegacyCertificate) == 392);

}  // namespace kobr
