#include "firmware/commands/PermitMessages.h"

#include "firmware/dumps/DovDumps.h"

namespace kobr::commands {
namespace {

// What M1 has before the capability descriptor.
struct PermitRequestHead {
    VEX_MESSAGE_HEADER MessageHeader = {};
    uint32_t Subject = 0;  // the class in a create, with subclass 0 in the upper half, and the handle in an exchange
    VEX_PERMIT_FEATURES Features = {};
};
static_assert(sizeof(PermitRequestHead) == 80);

CommandBuilder permitCommand(const Generation& generation, uint32_t messageCommand, uint32_t subject,
                             const M1Request& request, BufferReader& capability) {
    CommandBuilder command(generation.version, VexCommand::LicensingMessage,
                           sizeof(PermitRequestHead) + capability.size(), {request.classId, 0});
    PermitRequestHead head;
    head.MessageHeader = requestMessageHeader(generation.messageVersion(), command.header().wCommandLength,
                                              {request.seconds, request.microseconds}, messageCommand);
    head.Subject = subject;
    head.Features.DeletionPeriod = generation.isWyn() ? request.period : request.deletionPeriod;
    head.Features.FeatureFlags = request.featureFlags;
    command.body().write(head).write(capability);
    return command;
}

PermitRequestHead headOf(const CommandBuilder& command) {
    return recordAt<PermitRequestHead>(command.bytes(), sizeof(VEX_CMD_HEADER));
}

}  // namespace

CommandBuilder createCommand(const Generation& generation, const M1Request& request, BufferReader& capability) {
    CommandBuilder command =
        permitCommand(generation, VEX_MESSAGE_HEADER::createCommand, request.classId, request, capability);

    const Origin origin = generation.origin("createPermit");
    if (generation.announcesCreate) origin.log().info() << "Preparing SEND_VEX_QX_CREATE_PERMIT_REQUEST";
    origin.log().info() << generation.commandDump(command.header());
    if (generation.isWyn()) {
        origin.log().info() << "  Class: " << request.classId;
    } else {
        origin.log().info() << "  Class: 0x" << toHex(request.classId, 4) << ", SubClass: 0x"
                            << toHex(command.header().SubClass, 4) << generation.classLineEnd;
    }
    origin.log().info() << generation.featuresDump(headOf(command).Features);
    return command;
}

CommandBuilder exchangeCommand(const Generation& generation, const M1Request& request, BufferReader& capability) {
    // Dov and Wul name the permit to replace by its class.
    const uint32_t handle = generation.isWyn() ? request.classId : request.permitId;
    CommandBuilder command =
        permitCommand(generation, VEX_MESSAGE_HEADER::exchangeCommand, handle, request, capability);

    const Origin origin = generation.origin("exchangePermit");
    const PermitRequestHead head = headOf(command);
    origin.log().info() << "Preparing SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST";
    origin.log().info() << generation.commandDump(command.header());
    // A message header reads the same in every generation.
    origin.log().info() << dov::toString(head.MessageHeader);
    origin.log().info() << "  PermitHandle: 0x" << toHex(handle, 8);
    origin.log().info() << generation.featuresDump(head.Features);
    return command;
}

CommandBuilder serverMessageCommand(const Generation& generation, uint16_t classId, ByteView message) {
    CommandBuilder command(generation.version, VexCommand::LicensingMessage, message.size(), {classId, 0});
    command.body().write(message);
    return command;
}

CommandBuilder confirmCommand(const Generation& generation, uint16_t classId, ByteView message) {
    if (message.size() != sizeof(SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE)) throw AssertException("Wrong request size");
    return serverMessageCommand(generation, classId, message);
}

Buffer receivePendingMessage(const Generation& generation, IDruvCaller& transport, uint16_t classId, size_t capacity,
                             const FailureLine& failure) {
    const CommandBuilder command(generation.version, VexCommand::PendingMessage, 0, {classId, 0});
    generation.log("recoverPermit").info() << (generation.isWyn() ? "WYN_GENERIC_CMD" : "VEX_GENERIC_CMD") << "\n"
                                           << generation.commandDump(command.header());

    const ByteView request = command.bytes();
    Buffer block(capacity);
    size_t actualSize = 0;
    if (transport.MalCommand(request.data(), request.size(), block.data(), block.size(), &actualSize)) return block;
    // The capacity is exact for the class that was asked for.
    if (actualSize > capacity) throw QxiException(QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS);
    failExchange(failure);
}

VEX_MESSAGE_HEADER messageHeaderOf(ByteView reply) {
    return recordAt<SEND_VEX_MESSAGE_RSP>(reply).MessageHeader;
}

bool wasShortTransaction(const Generation& generation, ByteView reply) {
    if (reply.size() < sizeof(SEND_VEX_MESSAGE_RSP)) {
        throw AssertException("Platform message reader does not have enough data to contain VEX_MESSAGE_HEADER");
    }
    const uint32_t flags = messageHeaderOf(reply).Flags;
    const bool isShort = flags & VEX_MESSAGE_HEADER::shortTransactionFlag;
    generation.log(__func__).info() << "Vex message header flags: 0x" << toHex(flags)
                                    << ". Short transaction used: " << isShort;
    return isShort;
}

void copyVexResponse(ByteView block, BufferWriter& out) {
    BufferReader reader(block);
    const auto head = reader.cast<VexReplyHead>();
    if (head.stHeader.wResponseLength < sizeof head.byStatus) throw AssertException("Invalid VEX response length");
    const size_t messageSize = head.stHeader.wResponseLength - sizeof head.byStatus;
    if (messageSize > block.size()) throw AssertException("Invalid response length");
    out.write(reader.read(messageSize));
}

QXI_STATUS refusedGrumResult(uint32_t status, uint32_t messageStatus) {
    using SessionStatus = qxi::_VEX_SIGMA_SESSION_STATUS;
    const bool revoked = isSigmaSessionError(status) &&
                         static_cast<SessionStatus>(messageStatus) == SessionStatus::STATUS_SIGRL_PLATFORM_REVOKED;
    return revoked ? QXI_STATUS_GRUM_SIG_REVOKED : QXI_STATUS_REFUSED;
}

}  // namespace kobr::commands
