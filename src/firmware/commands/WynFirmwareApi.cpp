#include "firmware/commands/WynFirmwareApi.h"

#include "firmware/commands/Queries.h"

namespace kobr {

using namespace commands;

WynFirmwareApi::WynFirmwareApi(const WynGeneration& generation)
    : EarlyFirmwareApi(generation.early), generation_(generation) {}

void WynFirmwareApi::getPermitInfo(IDruvCaller& transport, uint32_t permitId, uint16_t classId, Buffer& payload,
                                   PermitInfoHeader& header) {
    queryPermitInfo(generation_.early.common, transport, permitId, classId, payload, header);
}

void WynFirmwareApi::getClassesPreferred(IDruvCaller& transport, std::vector<PluginClass>& out) {
    queryClasses(transport, wynExtendedDetails, out);
}

void WynFirmwareApi::getClasses(IDruvCaller& transport, std::vector<PluginClass>& out) {
    queryClasses(transport, wynDetails, out);
}

void WynFirmwareApi::getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) {
    queryPlatform(transport, wynExtendedDetails, generation_.platformType, out);
}

void WynFirmwareApi::getPlatformDetails(IDruvCaller& transport, PlatformInfo& out) {
    queryPlatform(transport, wynDetails, generation_.platformType, out);
}

void WynFirmwareApi::getClassPermitIDs(IDruvCaller& transport, const PluginClass& plugin,
                                       std::vector<uint32_t>& permitIds) {
    const CommandBuilder command(CommandVersion::Wyn, VexCommand::ClassPermitIds, 0, plugin);
    const Buffer reply = receiveBlock(transport, command, generation_.permitIdsReplySize);
    requireSuccess(generation_.early.common, statusOf(reply), {}, "getClassPermitIDs error: ");
    extractPermitIds(generation_.early.common, {}, reply, plugin, permitIds);
}

void WynFirmwareApi::notSupported() {
    throw QxiException(QxiException::OVRA2_NOT_SUPPORTED);
}

}  // namespace kobr
