#include "firmware/commands/PermitMessages.h"
#include "firmware/commands/WynFirmwareApi.h"
#include "firmware/dumps/DovDumps.h"

namespace kobr {

using namespace commands;

namespace {

// For M4.
uint32_t noticeCapacity(uint16_t classId, uint32_t capabilitySize) {
    return classId == 1 ? 1888 : replyCapacity(2 * capabilitySize + 820);
}

}  // namespace

QXI_STATUS WynFirmwareApi::createPermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                        BufferWriter& out, bool& sigmaSessionRequired) {
    sigmaSessionRequired = false;
    // This is the one message that the firmware does not encrypt.
    const size_t capacity = capability.size() + 452;
    const Buffer reply =
        receiveBlock(transport, createCommand(generation_.early.common, request, capability), capacity);
    return handOnBlock(__func__, reply, dov::toString(RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST{reply}), out);
}

QXI_STATUS WynFirmwareApi::exchangePermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                          BufferWriter& out, bool& sigmaSessionRequired) {
    sigmaSessionRequired = false;
    const size_t capacity = replyCapacity(2 * static_cast<uint32_t>(capability.size()) + 800);
    const Buffer reply =
        receiveBlock(transport, exchangeCommand(generation_.early.common, request, capability), capacity);
    if (generation_.logsReplyStatus) LogItem() << "ExchangePermitReq status=" << statusOf(reply);
    return handOnBlock(__func__, reply, dov::toString(RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST{reply}), out);
}

QXI_STATUS WynFirmwareApi::installCreatedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                                const Buffer& serverMessage, BufferWriter& out,
                                                bool& shortTransaction) {
    shortTransaction = false;
    return installPermit(transport, true, classId, capabilitySize, serverMessage, out);
}

QXI_STATUS WynFirmwareApi::installExchangedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                                  const Buffer& serverMessage, BufferWriter& out,
                                                  bool& shortTransaction) {
    shortTransaction = false;
    return installPermit(transport, false, classId, capabilitySize, serverMessage, out);
}

QXI_STATUS WynFirmwareApi::installPermit(IDruvCaller& transport, bool created, uint16_t classId,
                                         uint32_t capabilitySize, const Buffer& serverMessage,
                                         BufferWriter& out) const {
    const char* function = created ? "installCreatedPermit" : "installExchangedPermit";
    const CommandBuilder command = serverMessageCommand(generation_.early.common, classId, serverMessage);
    const std::string dump = dov::toString(VEX_SEND_PS_PERMIT_RESPONSE{command.bytes(), created});
    generation_.early.common.log(function).info() << dump;

    const Buffer reply = receiveBlock(transport, command, noticeCapacity(classId, capabilitySize));
    if (created && generation_.logsReplyStatus) LogItem() << "Create PermitInstalledRsp status=" << statusOf(reply);
    return handOnBlock(function, reply, dov::toString(RECEIVE_VEX_PS_PERMIT_INSTALLED{reply}), out);
}

QXI_STATUS WynFirmwareApi::recoverPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                         BufferWriter& out) {
    const Buffer reply =
        receivePendingMessage(generation_.early.common, transport, classId, noticeCapacity(classId, capabilitySize));
    const QXI_STATUS result =
        checkPendingMessage(reply, dov::toString(RECEIVE_VEX_PS_PERMIT_INSTALLED{.reply = reply, .recovery = true}));
    if (result == QXI_STATUS_SUCCESS) out.write(bodyOf(reply));
    return result;
}

}  // namespace kobr
