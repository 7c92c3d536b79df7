#include "firmware/QX8FirmwareApi.h"
#include "firmware/commands/PermitMessages.h"
#include "firmware/dumps/Qx8Dumps.h"
#include "firmware/dumps/Qx9Dumps.h"

namespace kobr {

using namespace commands;

namespace {

constexpr const Generation& generation = qx8Generation.common;
constexpr auto sessionStatusText = statusTextIn<qxi::_VEX_SIGMA_SESSION_STATUS, qxi::MessageSet::qx8>;

}  // namespace

QXI_STATUS QX8FirmwareApi::createPermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                        BufferWriter& out, bool& sigmaSessionRequired) {
    sigmaSessionRequired = isSigmaSessionRequired(request.classId, identity_.platformType);
    const size_t capacity = replyCapacity(static_cast<uint32_t>(capability.size()) + 560);
    const Buffer reply = receiveBlock(transport, createCommand(generation, request, capability), capacity);
    return handOnBlock(__func__, reply, qx8::toString(RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST{reply}), out);
}

QXI_STATUS QX8FirmwareApi::exchangePermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                          BufferWriter& out, bool& sigmaSessionRequired) {
    sigmaSessionRequired = isSigmaSessionRequired(request.classId, identity_.platformType);
    const size_t capacity = replyCapacity(2 * static_cast<uint32_t>(capability.size()) + 924);
    const Buffer reply = receiveBlock(transport, exchangeCommand(generation, request, capability), capacity);
    return handOnBlock(__func__, reply, qx8::toString(RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST{reply}), out);
}

QXI_STATUS QX8FirmwareApi::exchangeGrum(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage,
                                        BufferWriter& out) {
    const Origin origin = generation.origin(__func__);
    requireRecord<GrumMessageHead>(serverMessage);
    const CommandBuilder command = serverMessageCommand(generation, classId, serverMessage);
    origin.log().info() << qx8::toString(SEND_VEX_QX_EXCHANGE_GRUM_REQUEST{command.bytes()});

    // Each piece is logged as soon as it is read, so that the log shows how far a short reply went.
    const Buffer reply = receiveReply(transport, command);
    BufferReader reader(reply);
    const auto replyHeader = reader.cast<VEX_RSP_HEADER>();
    LogItem(this).info() << qx9::toString(replyHeader);
    const auto status = reader.cast<uint32_t>();
    LogItem(this).info() << "byStatus: " << generation.statusText(status);
    const auto messageHeader = reader.cast<VEX_MESSAGE_HEADER>();
    LogItem(this).info() << qx8::toString(messageHeader);

    if (status != 0) {
        origin.log().error() << "VEX Error: " << generation.statusText(status);
        if (isSigmaSessionError(status)) {
            origin.log().error() << "Sigma session error status: " << sessionStatusText(messageHeader.Status);
        } else {
            origin.log().info() << "VEX status: " << generation.statusText(messageHeader.Status);
        }
        return refusedGrumResult(status, messageHeader.Status);
    }
    requireRecord<GrumReplyHead>(reply);
    LogItem() << qx8::toString(RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST{reply});
    out.write(bodyOf(reply));
    return QXI_STATUS_SUCCESS;
}

QXI_STATUS QX8FirmwareApi::installCreatedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                                const Buffer& serverMessage, BufferWriter& out,
                                                bool& shortTransaction) {
    return installPermit(transport, true, classId, capabilitySize, serverMessage, out, shortTransaction);
}

QXI_STATUS QX8FirmwareApi::installExchangedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                                  const Buffer& serverMessage, BufferWriter& out,
                                                  bool& shortTransaction) {
    LogItem() << "QX8FirmwareApi::installExchangedPermit called.";
    return installPermit(transport, false, classId, capabilitySize, serverMessage, out, shortTransaction);
}

QXI_STATUS QX8FirmwareApi::installPermit(IDruvCaller& transport, bool created, uint16_t classId,
                                         uint32_t capabilitySize, const Buffer& serverMessage, BufferWriter& out,
                                         bool& shortTransaction) const {
    const char* function = created ? "installCreatedPermit" : "installExchangedPermit";
    const CommandBuilder command = serverMessageCommand(generation, classId, serverMessage);
    const std::string dump = qx8::toString(VEX_SEND_PS_PERMIT_RESPONSE{command.bytes(), created});
    generation.log(function).info() << dump;

    const Buffer reply = receiveBlock(transport, command, vexNoticeCapacity(capabilitySize));
    shortTransaction = wasShortTransaction(generation, reply);
    if (!isAccepted(function, reply, qx8::toString(RECEIVE_VEX_PS_PERMIT_INSTALLED{reply, shortTransaction}))) {
        return QXI_STATUS_REFUSED;
    }
    copyVexResponse(reply, out);
    return QXI_STATUS_SUCCESS;
}

QXI_STATUS QX8FirmwareApi::recoverPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                         BufferWriter& out) {
    const Buffer reply = receivePendingMessage(generation, transport, classId, vexNoticeCapacity(capabilitySize));
    const QXI_STATUS result =
        checkPendingMessage(reply, qx8::toString(RECEIVE_VEX_PS_PERMIT_INSTALLED{.reply = reply, .recovery = true}));
    if (result == QXI_STATUS_SUCCESS) copyVexResponse(reply, out);
    return result;
}

}  // namespace kobr
