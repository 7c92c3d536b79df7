#include "firmware/QX9FirmwareApi.h"
#include "firmware/commands/PermitMessages.h"
#include "firmware/commands/QX9Replies.h"
#include "firmware/dumps/Qx9Dumps.h"

namespace kobr {

using namespace commands;

namespace {

// The sizes of the replies for the smallest capability, which is that of a chipset permit.
constexpr size_t minimumCreateReply = 864;
constexpr size_t minimumExchangeReply = 1120;
constexpr size_t minimumInstallReply = 1120;

// The dump is made before its line is begun, because it throws for a malformed message.
void logDump(const char* function, const std::string& dump) {
    qx9Family.log(function).info() << dump;
}

// Sends the command, and hands on the `Message` of a valid reply.
template <typename Message>
ResponseVerdict obtainMessage(IDruvCaller& transport, const char* function, const CommandBuilder& command,
                              size_t minimumSize, BufferWriter& out) {
    const Buffer reply = receiveReply(transport, command, qx9Failure(function));
    const ResponseVerdict verdict = isValidResponse(reply, minimumSize);
    if (verdict.valid) {
        logDump(function, qx9::toString(Message{reply}));
        out.write(bodyOf(reply));
    } else {
        qx9Family.log(function).error() << "Invalid response returned from QXI";
    }
    return verdict;
}

QXI_STATUS resultOf(const ResponseVerdict& verdict) {
    return verdict.valid ? QXI_STATUS_SUCCESS : QXI_STATUS_REFUSED;
}

bool isRefused(const char* function, uint32_t status) {
    if (status != 0) qx9Family.log(function).error() << "VEX Status: " << qx9Family.statusText(status);
    return status != 0;
}

QXI_STATUS installPermit(IDruvCaller& transport, bool created, uint16_t classId, const Buffer& serverMessage,
                         BufferWriter& out, bool& shortTransaction) {
    const CommandBuilder command = serverMessageCommand(qx9Family, classId, serverMessage);
    logDump(__func__, qx9::toString(VEX_SEND_PS_PERMIT_RESPONSE{command.bytes(), created}));

    const Buffer reply = receiveReply(transport, command, qx9Failure(__func__));
    shortTransaction = wasShortTransaction(qx9Family, reply);
    if (!isValidResponse(reply, shortTransaction ? sizeof(SEND_VEX_MESSAGE_RSP) : minimumInstallReply).valid) {
        qx9Family.log(__func__).error() << "Invalid response returned from QXI.";
        return QXI_STATUS_REFUSED;
    }
    logDump(__func__, qx9::toString(RECEIVE_VEX_PS_PERMIT_INSTALLED{reply, shortTransaction}));
    out.write(bodyOf(reply));
    return QXI_STATUS_SUCCESS;
}

}  // namespace

QXI_STATUS QX9FirmwareApi::createPermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                        BufferWriter& out, bool& sigmaSessionRequired) {
    sigmaSessionRequired = true;
    return resultOf(obtainMessage<RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST>(
        transport, __func__, createCommand(qx9Family, request, capability), minimumCreateReply, out));
}

QXI_STATUS QX9FirmwareApi::exchangePermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                          BufferWriter& out, bool& sigmaSessionRequired) {
    sigmaSessionRequired = true;
    return resultOf(obtainMessage<RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST>(
        transport, __func__, exchangeCommand(qx9Family, request, capability), minimumExchangeReply, out));
}

QXI_STATUS QX9FirmwareApi::exchangeGrum(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage,
                                        BufferWriter& out) {
    BufferReader message(serverMessage);
    const size_t s2Length = message.cast<GrumMessageHead>().S2VlrHeader.Length;
    if (s2Length < sizeof(VEX_VLR_HEADER_T) || s2Length - sizeof(VEX_VLR_HEADER_T) > message.remaining()) {
        LogItem(this).error() << "exchangeGrum: incorrect size in S2Vlr";
        throw QxiException(QxiException::GENERIC);
    }
    const CommandBuilder command = serverMessageCommand(qx9Family, classId, serverMessage);
    logDump(__func__, qx9::toString(VEX_SEND_EXCHANGE_GRUM_REQUEST{command.bytes()}));

    const ResponseVerdict verdict =
        obtainMessage<VEX_RECEIVE_EXCHANGE_GRUM_RSP>(transport, __func__, command, sizeof(GrumReplyHead), out);
    return verdict.valid ? QXI_STATUS_SUCCESS : refusedGrumResult(verdict.vexStatus, verdict.messageStatus);
}

QXI_STATUS QX9FirmwareApi::installCreatedPermit(IDruvCaller& transport, uint16_t classId, uint32_t,
                                                const Buffer& serverMessage, BufferWriter& out,
                                                bool& shortTransaction) {
    return installPermit(transport, true, classId, serverMessage, out, shortTransaction);
}

QXI_STATUS QX9FirmwareApi::installExchangedPermit(IDruvCaller& transport, uint16_t classId, uint32_t,
                                                  const Buffer& serverMessage, BufferWriter& out,
                                                  bool& shortTransaction) {
    return installPermit(transport, false, classId, serverMessage, out, shortTransaction);
}

QXI_STATUS QX9FirmwareApi::recoverPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                         BufferWriter& out) {
    const Buffer reply = receivePendingMessage(qx9Family, transport, classId, vexNoticeCapacity(capabilitySize),
                                               qx9Failure(__func__, "GetPendingMessage command failed."));
    logDump(__func__, qx9::toString(RECEIVE_VEX_PS_PERMIT_INSTALLED{.reply = reply, .recovery = true}));
    if (isRefused(__func__, statusOf(reply))) return QXI_STATUS_REFUSED;
    if (messageHeaderOf(reply).Status != 0) {
        LogItem() << "QX9FirmwareApi::recoverPermit: No pending message found.";
        return QXI_STATUS_NOT_FOUND;
    }
    LogItem() << "QX9FirmwareApi::recoverPermit: Pending message found!";
    copyVexResponse(reply, out);
    return QXI_STATUS_SUCCESS;
}

QXI_STATUS QX9FirmwareApi::confirmPermit(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage) {
    const CommandBuilder command = confirmCommand(qx9Family, classId, serverMessage);
    logDump(__func__, qx9::toString(VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE{command.bytes()}));

    const auto reply = recordAt<SEND_VEX_MESSAGE_RSP>(receiveReply(transport, command, qx9Failure(__func__)));
    logDump(__func__, qx9::toString(reply));
    if (isRefused(__func__, reply.Head.byStatus)) return QXI_STATUS_REFUSED;
    qx9Family.log(__func__).info() << "Permit installation was successful";
    return QXI_STATUS_SUCCESS;
}

}  // namespace kobr
