#include "firmware/DovFirmwareApi.h"

#include "detection/PlatformIdentifiers.h"
#include "firmware/StatusTexts.h"
#include "firmware/commands/Queries.h"
#include "firmware/dumps/DovDumps.h"

namespace kobr {

using namespace commands;

namespace {

constexpr Generation commonRow = {
    .className = "kobr::DovFirmwareApi",
    .version = CommandVersion::Wyn,
    .statusText = DovVexStatusText,
    .commandDump = dov::toString,
    .featuresDump = dov::toString,
};

constexpr EarlyGeneration earlyRow = {
    .common = commonRow,
    .isRefusal = isWynRefusal,
    .confirmationDump = dov::toString,
    .confirmationReplyDump = dov::toString,
    .refusedVersionLead = "VEX Error: ",
    .refusedClassesLead = nullptr,
    .refusedDetailsLead = nullptr,
    .chipsetCapabilityDump = dov::toString,
    .longCpuCapabilityDump = nullptr,
};

constexpr WynGeneration dovGeneration = {
    .early = earlyRow,
    .platformType = PlatformType::DOV,
    .permitIdsReplySize = 40,
    .logsReplyStatus = true,
};

// Unless it has all three classes, this firmware answers the extended command in the plain layout.
constexpr DetailsForm extendedDetailsInPlainLayout = {VexCommand::ExtendedPlatformDetails, wynDetails.size,
                                                      wynDetails.maxClasses, wynDetails.flagsFirst};

}  // namespace

DovFirmwareApi::DovFirmwareApi(PlatformType) : WynFirmwareApi(dovGeneration) {}

uint16_t DovFirmwareApi::getTargetDeviceId(uint16_t currentNlbDeviceId, uint16_t) {
    const auto [first, second] = identifiers::firstGenerationHubs;
    if (currentNlbDeviceId == first) return second;
    if (currentNlbDeviceId == second) return first;
    return currentNlbDeviceId;
}

void DovFirmwareApi::getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) {
    std::vector<PluginClass> classes;
    getClassesPreferred(transport, classes);
    const bool hasAllClasses = classes.size() == wynExtendedDetails.maxClasses;
    queryPlatform(transport, hasAllClasses ? wynExtendedDetails : extendedDetailsInPlainLayout,
                  dovGeneration.platformType, out);
}

}  // namespace kobr
