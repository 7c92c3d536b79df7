// The steps of a permit transaction, as far as the generations have them in common.
#pragma once

#include "firmware/M1Request.h"
#include "firmware/QxiStatus.h"
#include "firmware/StatusTexts.h"
#include "firmware/commands/Exchange.h"

namespace kobr::commands {

// M1, which these log as they build it.
CommandBuilder createCommand(const Generation& generation, const M1Request& request, BufferReader& capability);
CommandBuilder exchangeCommand(const Generation& generation, const M1Request& request, BufferReader& capability);

// A message of the server behind a command header.
CommandBuilder serverMessageCommand(const Generation& generation, uint16_t classId, ByteView message);
// The same for M5. Throws AssertException unless it has its one size.
CommandBuilder confirmCommand(const Generation& generation, uint16_t classId, ByteView message);

// How M2.1 begins.
struct GrumMessageHead {
    VEX_MESSAGE_HEADER MessageHeader;
    VEX_VLR_HEADER_T S2VlrHeader;
};
static_assert(sizeof(GrumMessageHead) == 76);

// How the reply that carries M2.2 begins.
struct GrumReplyHead {
    SEND_VEX_MESSAGE_RSP Message;
    AlgorithmVlrHead EncryptedData;
};
static_assert(sizeof(GrumReplyHead) == 96);

// The size of a reply that carries `plainSize` bytes encrypted, in blocks of 256 bytes that hold 244 each.
constexpr uint32_t replyCapacity(uint32_t plainSize) {
    const uint32_t blocks = plainSize / 244 + (plainSize % 244 != 0);
    return blocks * 256 + uint32_t{sizeof(SEND_VEX_MESSAGE_RSP) + sizeof(AlgorithmVlrHead)};
}

// For M4, from QX8 on.
constexpr uint32_t vexNoticeCapacity(uint32_t capabilitySize) {
    return replyCapacity(2 * capabilitySize + 916);
}

// The reply to a recovery, in a block like that of receiveBlock.
Buffer receivePendingMessage(const Generation& generation, IDruvCaller& transport, uint16_t classId, size_t capacity,
                             const FailureLine& failure = {});

VEX_MESSAGE_HEADER messageHeaderOf(ByteView reply);

// Throws AssertException when the reply has no message header.
bool wasShortTransaction(const Generation& generation, ByteView reply);

// Copies the message out of a block, by the length in its reply header.
void copyVexResponse(ByteView block, BufferWriter& out);

// With this status, that of the message is one of the Sigma session.
constexpr bool isSigmaSessionError(uint32_t status) {
    return static_cast<qxi::_VEX_STATUS>(status) == qxi::_VEX_STATUS::VEX_STATUS_SIGMA_SESSION_ERROR;
}

// The result of a group-key exchange whose reply was refused.
QXI_STATUS refusedGrumResult(uint32_t status, uint32_t messageStatus);

}  // namespace kobr::commands
