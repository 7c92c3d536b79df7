// The commands that the library itself sends to the plug-in of a permit class.
#include <optional>

#include "firmware/commands/EarlyFirmwareApi.h"
#include "firmware/commands/Exchange.h"

namespace kobr {

using namespace commands;

namespace {

enum class SubCommand : uint32_t { ActivePermit = 2, PendingApproval = 3, Approve = 4 };

// The data follow.
struct PluginRequestHead {
    SubCommand Command;
    uint32_t DataLength;
    uint32_t Reserved = 0;
};
static_assert(sizeof(PluginRequestHead) == 12);

struct PluginReply {
    VexReplyHead Head;
    ByteArray<8> Reserved;
    QXI_STATUS Result;
};
static_assert(sizeof(PluginReply) == 28);

struct ActivePermitReply {
    PluginReply Plugin;
    uint32_t PermitId;
};
static_assert(sizeof(ActivePermitReply) == 32);

CommandBuilder pluginCommand(const Generation& generation, const PluginClass& plugin, SubCommand subCommand,
                             ByteView data = {}) {
    CommandBuilder command(generation.version, VexCommand::Plugin, sizeof(PluginRequestHead) + data.size(), plugin);
    command.body().write(PluginRequestHead{subCommand, static_cast<uint32_t>(data.size())}).write(data);
    return command;
}

// The result that the processor's plug-in gives, or nothing when the firmware refuses to ask it.
std::optional<QXI_STATUS> askCpuPlugin(const Generation& generation, IDruvCaller& transport, Origin origin,
                                       SubCommand subCommand, const char* purpose, uint32_t cpuComplexId) {
    origin.log() << purpose << " CPU complex ID = <0x" << toHex(cpuComplexId) << ">.";
    const auto reply = receiveRecord<PluginReply>(
        transport, pluginCommand(generation, {cpuPermitClass, 0}, subCommand, viewOf(cpuComplexId)));
    if (reply.Head.byStatus == 0) return reply.Result;
    origin.log() << "oVRA error occured: <" << generation.statusText(reply.Head.byStatus) << ">.";
    return std::nullopt;
}

}  // namespace

QXI_STATUS EarlyFirmwareApi::getActivePermit(IDruvCaller& transport, const PluginClass& plugin, uint32_t& permitId) {
    const Generation& generation = generation_.common;
    const Origin origin = generation.origin(__func__);
    const std::string pair = "(" + std::to_string(plugin.classId) + "," + std::to_string(plugin.subClassId) + ")";
    origin.log() << "Retrieving active permit ID for class=" << pair;
    if (!generation.isWyn() && plugin.classId != cpuPermitClass) {
        origin.log() << "Retrieving active permit is not supported for current permit class.";
        return QXI_STATUS_NOT_FOUND;
    }

    const auto reply =
        receiveRecord<ActivePermitReply>(transport, pluginCommand(generation, plugin, SubCommand::ActivePermit));
    if (const uint32_t status = reply.Plugin.Head.byStatus; status != 0) {
        origin.log() << "oVRA error occurred: <" << generation.statusText(status)
                     << (generation.isWyn() ? ">." : "> (0x" + toHex(status) + ")");
        throw QxiException(QxiException::CMD_FAILED);
    }

    const QXI_STATUS result = reply.Plugin.Result;
    if (result == QXI_STATUS_SUCCESS) {
        permitId = reply.PermitId;
        origin.log() << "Active permit ID for class " << pair << " is " << permitId;
    } else if (result == QXI_STATUS_NOT_FOUND) {
        origin.log() << "No active permit of class " << pair << " found";
    } else {
        origin.log() << "VEX_GET_ACTIVE_PERMIT returned unrecognized status code: " << (generation.isWyn() ? "0x" : "")
                     << toHex(result) << " <" << generation.statusText(result) << ">";
        throw QxiException(QxiException::UNSUPPORTED_VEX_STATUS);
    }
    return result;
}

QXI_STATUS EarlyFirmwareApi::isPermitPendingApproval(IDruvCaller& transport, const PlatformInfo& platform) {
    const Origin origin = generation_.common.origin(__func__);
    const auto result = askCpuPlugin(generation_.common, transport, origin, SubCommand::PendingApproval,
                                     "Checking if there is a permit waiting for user approval.", platform.CPUComplexID);
    if (!result) return QXI_STATUS_NOT_SUPPORTED;

    if (result == QXI_STATUS_PERMIT_PENDING_APPROVAL) {
        origin.log() << "There is a permit that is waiting for approval.";
    } else if (result == QXI_STATUS_NO_PERMIT_APPROVAL_PENDING) {
        origin.log() << "There is no permit that is waiting for approval.";
    } else {
        const bool isWyn = generation_.common.isWyn();
        origin.log() << "Unknown oVRA plugin response. Response code = <"
                     << (isWyn ? std::to_string(uint32_t{*result}) : "0x" + toHex(*result)) << ">.";
        throw QxiException(isWyn ? QxiException::UNSUPPORTED_VEX_STATUS : QxiException::GENERIC);
    }
    return *result;
}

QXI_STATUS EarlyFirmwareApi::approveActivePermit(IDruvCaller& transport, const PlatformInfo& platform) {
    const Origin origin = generation_.common.origin(__func__);
    const auto result = askCpuPlugin(generation_.common, transport, origin, SubCommand::Approve,
                                     "Approving active permit waiting for user approval.", platform.CPUComplexID);
    if (!result) return QXI_STATUS_NOT_SUPPORTED;

    if (result != QXI_STATUS_PERMIT_APPROVAL_SUCCESS) {
        origin.log() << "Permit approval failed.";
        throw QxiException(QxiException::GENERIC);
    }
    origin.log() << "Permit approved successfully";
    return *result;
}

}  // namespace kobr
