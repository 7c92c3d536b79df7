#include "firmware/QX8FirmwareApi.h"

#include <utility>

#include "firmware/commands/GrumGroup.h"
#include "firmware/commands/Queries.h"
#include "firmware/dumps/Qx8Dumps.h"
#include "firmware/dumps/Qx9Dumps.h"

namespace kobr {

using namespace commands;

namespace {

constexpr Generation commonRow = {
    .className = "kobr::QX8FirmwareApi",
    .version = CommandVersion::Vex,
    .statusText = statusTextIn<qxi::_VEX_STATUS, qxi::MessageSet::qx8>,
    .classLineEnd = "\n",
    .commandDump = qx9::toString,
    .featuresDump = qx8::toString,
};

}  // namespace

constinit const EarlyGeneration commands::qx8Generation = {
    .common = commonRow,
    .isRefusal = [](uint32_t status) { return status != 0; },
    .confirmationDump = qx8::toString,
    .confirmationReplyDump = qx8::toString,
    .refusedClassesLead = "GetClasses error: ",
    .announcesDescriptorForms = true,
    .chipsetCapabilityDump = qx8::toString,
    .longCpuCapabilityDump = qx8::toString,
};

QX8FirmwareApi::QX8FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType)
    : EarlyFirmwareApi(qx8Generation), identity_(newIdentity(std::move(certificateReader), platformType)) {}

void QX8FirmwareApi::getPermitInfo(IDruvCaller& transport, uint32_t permitId, uint16_t classId, Buffer& payload,
                                   PermitInfoHeader& header) {
    queryPermitInfo(commonRow, transport, permitId, classId, payload, header);
}

void QX8FirmwareApi::getClassesPreferred(IDruvCaller&, std::vector<PluginClass>&) {
    throw QxiException(QxiException::GENERIC);
}

void QX8FirmwareApi::getClasses(IDruvCaller& transport, std::vector<PluginClass>& out) {
    constexpr DetailsForm roomyDetails = {vexDetails.command, 128, vexDetails.maxClasses, vexDetails.flagsFirst};
    queryClasses(transport, roomyDetails, out);
}

void QX8FirmwareApi::getPlatformDetailsPreferred(IDruvCaller&, PlatformInfo&) {
    throw QxiException(QxiException::GENERIC);
}

void QX8FirmwareApi::getPlatformDetails(IDruvCaller& transport, PlatformInfo& out) {
    if (identity_.platformType == PlatformType::HOZ) {
        commonRow.log(__func__) << "QX8FirmwareApi::getPlatformDetails: HOZ platform!";
        out.Type = identity_.platformType;
        PrintPlatformInfo(out);
    } else {
        queryPlatform(transport, vexDetails, identity_.platformType, out);
    }
}

void QX8FirmwareApi::getClassPermitIDs(IDruvCaller& transport, const PluginClass& plugin,
                                       std::vector<uint32_t>& permitIds) {
    const Origin origin = commonRow.origin(__func__);
    const CommandBuilder command(CommandVersion::Vex, VexCommand::ClassPermitIds, 0, plugin);
    const Buffer reply = receiveBlock(transport, command, vexPermitIdsReplySize);
    requireSuccess(commonRow, statusOf(reply), origin, "Error: ");
    extractPermitIds(commonRow, origin, reply, plugin, permitIds);
}

QXI_STATUS QX8FirmwareApi::getOvraProvisioningState(IDruvCaller& transport) {
    return provisionGrum(ProvisioningRules::QX8, transport, identity_);
}

uint32_t QX8FirmwareApi::getPermitCapabilityDescSize() {
    return singleIdentityRekey.capabilitySize;
}

uint16_t QX8FirmwareApi::getGrumClassId() {
    return singleIdentityRekey.classId;
}

QXI_STATUS QX8FirmwareApi::getGrumGroupID(IDruvCaller& transport, uint32_t& groupId) {
    return determineGroupId(*this, commonRow.className, identity_, transport, groupId);
}

bool QX8FirmwareApi::isSigmaSessionRequired(uint16_t permitClass, PlatformType platform) {
    LogItem() << "QX8FirmwareApi::isSigmaSessionRequired called. PermiClass: " << permitClass << ".";
    if (permitClass == 6 || permitClass > 7) throw Exception(__func__) << "Unsupported permit class: " << permitClass;

    const bool dependsOnPlatform = permitClass == 1 || permitClass == cpuPermitClass;
    const bool required = !dependsOnPlatform || platform == PlatformType::KIV || platform == PlatformType::MOQ ||
                          platform == PlatformType::VUN;
    commonRow.log(__func__).info() << "QX8FirmwareApi::isSigmaSessionRequired: Result: " << required << ".";
    return required;
}

}  // namespace kobr
