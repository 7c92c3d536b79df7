#include "firmware/QX9FirmwareApi.h"
#include "firmware/commands/QX9Replies.h"
#include "firmware/commands/Queries.h"

namespace kobr {

using namespace commands;

namespace {

Buffer query(IDruvCaller& transport, const char* function, const CommandBuilder& command, size_t minimumSize = 0,
             const char* tooShort = nullptr) {
    const Origin origin = qx9Family.origin(function);
    Buffer reply = receiveReply(transport, command, qx9Failure(function));
    if (!isValidResponseSize(reply, minimumSize)) {
        origin.log().error() << tooShort;
        throw QxiException(QxiException::CMD_FAILED);
    }
    requireSuccess(qx9Family, statusOf(reply), origin, "VEX Status: ");
    return reply;
}

// The reply in its block, where the fields that it does not reach read as zero.
struct Details {
    Buffer block{vexDetails.size};
    size_t received = 0;
};

Details queryDetails(IDruvCaller& transport) {
    const Buffer reply = query(transport, "getPlatformDetails", {CommandVersion::Vex, vexDetails.command});
    Details details;
    BufferWriter(details.block).write(ByteView(reply.data(), reply.size()));
    details.received = reply.size();
    return details;
}

}  // namespace

void QX9FirmwareApi::getPermitInfo(IDruvCaller& transport, uint32_t permitId, uint16_t classId, Buffer& payload,
                                   PermitInfoHeader& header) {
    queryPermitInfo(qx9Family, transport, permitId, classId, payload, header, qx9Failure(__func__));
}

void QX9FirmwareApi::getClasses(IDruvCaller& transport, std::vector<PluginClass>& out) {
    const Details details = queryDetails(transport);
    extractClasses(details.block, vexDetails, out, details.received);
}

void QX9FirmwareApi::getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) {
    getPlatformDetails(transport, out);
}

void QX9FirmwareApi::getPlatformDetails(IDruvCaller& transport, PlatformInfo& out) {
    const Buffer version = query(transport, __func__, {CommandVersion::Vex, VexCommand::PlatformVersion},
                                 sizeof(PlatformVersionReply), "Invalid response size.");
    const Details details = queryDetails(transport);
    extractPlatform(recordAt<PlatformVersionReply>(version), details.block, vexDetails, identity_.platformType, out,
                    details.received);
}

void QX9FirmwareApi::getClassPermitIDs(IDruvCaller& transport, const PluginClass& plugin,
                                       std::vector<uint32_t>& permitIds) {
    const Buffer reply = query(transport, __func__, {CommandVersion::Vex, VexCommand::ClassPermitIds, 0, plugin},
                               vexPermitIdsReplySize, "Invalid response size");
    extractPermitIds(qx9Family, qx9Family.origin(__func__), reply, plugin, permitIds);
}

QXI_STATUS QX9FirmwareApi::passThrough(IDruvCaller& transport, const PluginClass& plugin, const Buffer& request,
                                       BufferWriter& response) {
    return passThroughToPlugin(qx9Family, transport, plugin, request, response);
}

}  // namespace kobr
