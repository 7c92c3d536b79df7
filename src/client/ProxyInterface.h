// What the library and ovraProxy.dll agree on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ovra/ovraClient.h"

// The proxy's own account of a failure, which the library only logs.
enum class ovraError : int32_t {
    SUCCESS = 0,
    ERROR_INTERNAL = 1,
    ERROR_INVALID_ISV_ID = 3,
    ERROR_INVALID_PRODUCT = 5,
    ERROR_INVALID_SYS_INT_ID = 7,
    ERROR_RESERVED = 8,
    ERROR_MAX_PENDING_TRANSACTIONS = 9,
    ERROR_UNKNOWN = 10,
};

struct ovraMessageResult {
    ovraStatus status;  // with STATUS_OK, the server's answer has replaced the message
    ovraError error;
};
static_assert(sizeof(ovraMessageResult) == 8);

// The proxy reads it during the call and keeps no pointer to it.
struct ovraMessageParams {
    static constexpr uint32_t noGroup = 0xFFFFFFFF;

    uint16_t version = 1;
    ovraPlatformType platformType = {};
    uint16_t classId = 0;
    void* caid = nullptr;
    ovraMessageBuffer* message = nullptr;
    const ovraBinary* payload = nullptr;
    ovraUtils::Config* config = nullptr;
    uint32_t groupId = noGroup;
};
static_assert(sizeof(ovraMessageParams) == 56);
static_assert(offsetof(ovraMessageParams, caid) == 16 && offsetof(ovraMessageParams, groupId) == 48);

using ovraMessageFunction = ovraMessageResult (*)(uint32_t, void*, void*, void*, void*);
using ovraMessageExFunction = ovraMessageResult (*)(ovraMessageParams*);

// What the host is told when the proxy reports a failure.
constexpr ovraStatus statusForHost(ovraMessageResult result) {
    return result.status == STATUS_EBO_BROKER_STATUS_WAIT ? STATUS_CONNECTION_ERROR : result.status;
}
