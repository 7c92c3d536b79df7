#include "firmware/commands/EarlyFirmwareApi.h"

#include <utility>

#include "firmware/commands/FeatureId.h"
#include "firmware/commands/PermitMessages.h"
#include "firmware/commands/Queries.h"

namespace kobr {

using namespace commands;

namespace {

void logDetailsCommand(Origin origin, LogLevel level, const DetailsForm& form) {
    origin.log().at(level) << "Called with command = 0x" << NumberMode::Hex << form.command;
}

PlatformVersionReply receiveVersion(const Generation& generation, IDruvCaller& transport) {
    return receiveRecord<PlatformVersionReply>(transport, {generation.version, VexCommand::PlatformVersion});
}

Buffer receiveDetails(const Generation& generation, IDruvCaller& transport, const DetailsForm& form, Origin origin,
                      const char* refusalLead) {
    const FailureLine failure = {refusalLead ? nullptr : "MalCommand failed (this may be OK).", origin};
    Buffer details = receiveBlock(transport, {generation.version, form.command}, form.size, failure);

    const uint32_t status = statusOf(details);
    if (status != 0 && !refusalLead) {
        origin.log() << "MalCommand successful. Firmware returned error (this may be OK). Status=0x" << toHex(status)
                     << ", error: " << generation.statusText(status);
        throw QxiException(QxiException::CMD_FAILED);
    }
    requireSuccess(generation, status, origin, refusalLead);
    return details;
}

}  // namespace

uint16_t EarlyFirmwareApi::getTargetDeviceId(uint16_t currentNlbDeviceId, uint16_t productNewNlbId) {
    if (productNewNlbId == 0) return currentNlbDeviceId;
    LogItem() << "Using productNewNLB=" << toHex(productNewNlbId);
    return productNewNlbId;
}

bool EarlyFirmwareApi::decodeFeatureId(Buffer& featureId, const std::string& text) {
    if (!text.empty() && text.size() != 2 * featureIdSize) return false;
    Buffer decoded(featureIdSize);
    if (!HexEncodedToByteArray(text, decoded.data())) return false;
    featureId = std::move(decoded);
    return true;
}

uint32_t EarlyFirmwareApi::getMessageVersion() {
    return generation_.common.messageVersion();
}

QXI_STATUS EarlyFirmwareApi::getPlatformVersion(IDruvCaller& transport, uint8_t& major) {
    const PlatformVersionReply version = receiveVersion(generation_.common, transport);
    if (version.Head.byStatus != 0) return QXI_STATUS_NOT_SUPPORTED;
    major = version.Major;
    LogItem() << "GetPlatformVersion: major version = " << version.Major << ", minor version = " << version.Minor;
    return QXI_STATUS_SUCCESS;
}

void EarlyFirmwareApi::queryClasses(IDruvCaller& transport, const DetailsForm& form,
                                    std::vector<PluginClass>& out) const {
    const Origin origin = generation_.common.origin("getClasses");
    logDetailsCommand(origin, LogLevel::DBG, form);
    const Buffer details = receiveDetails(generation_.common, transport, form, origin, generation_.refusedClassesLead);
    extractClasses(details, form, out);
}

void EarlyFirmwareApi::queryPlatform(IDruvCaller& transport, const DetailsForm& form, PlatformType type,
                                     PlatformInfo& out) const {
    const Origin origin = generation_.common.origin("getPlatformDetails");
    logDetailsCommand(origin, LogLevel::INF, form);
    const PlatformVersionReply version = receiveVersion(generation_.common, transport);
    requireSuccess(generation_.common, version.Head.byStatus, origin, generation_.refusedVersionLead);
    const Buffer details = receiveDetails(generation_.common, transport, form, origin, generation_.refusedDetailsLead);
    extractPlatform(version, details, form, type, out);
}

QXI_STATUS EarlyFirmwareApi::passThrough(IDruvCaller& transport, const PluginClass& plugin, const Buffer& request,
                                         BufferWriter& response) {
    return passThroughToPlugin(generation_.common, transport, plugin, request, response);
}

QXI_STATUS EarlyFirmwareApi::confirmPermit(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage) {
    const Origin origin = generation_.common.origin(__func__);
    const CommandBuilder command = confirmCommand(generation_.common, classId, serverMessage);
    origin.log().info() << generation_.confirmationDump({command.bytes()});

    const auto reply = receiveRecord<SEND_VEX_MESSAGE_RSP>(transport, command);
    origin.log().info() << generation_.confirmationReplyDump(reply);
    if (reply.Head.byStatus != 0) {
        logRefusal(__func__, viewOf(reply));
        return QXI_STATUS_REFUSED;
    }
    origin.log().info() << "Permit installation was successful";
    return QXI_STATUS_SUCCESS;
}

bool EarlyFirmwareApi::isAccepted(const char* function, ByteView reply, const std::string& dump) const {
    generation_.common.log(function).info() << dump;
    if (!generation_.isRefusal(statusOf(reply))) return true;
    logRefusal(function, reply);
    return false;
}

QXI_STATUS EarlyFirmwareApi::handOnBlock(const char* function, ByteView reply, const std::string& dump,
                                         BufferWriter& out) const {
    if (!isAccepted(function, reply, dump)) return QXI_STATUS_REFUSED;
    out.write(bodyOf(reply));
    return QXI_STATUS_SUCCESS;
}

QXI_STATUS EarlyFirmwareApi::checkPendingMessage(ByteView reply, const std::string& dump) const {
    if (!isAccepted("recoverPermit", reply, dump)) return QXI_STATUS_REFUSED;
    if (messageHeaderOf(reply).Status != 0) {
        generation_.common.log("recoverPermit") << "RecoverPermit() - no pending message found";
        return QXI_STATUS_NOT_FOUND;
    }
    LogItem() << "RecoverPermit() - Pending message found!";
    return QXI_STATUS_SUCCESS;
}

void EarlyFirmwareApi::logRefusal(const char* function, ByteView reply) const {
    generation_.common.log(function).error()
        << "VEX Error: " << generation_.common.statusText(messageHeaderOf(reply).Status);
}

}  // namespace kobr
