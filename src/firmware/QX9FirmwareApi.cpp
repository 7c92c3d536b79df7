#include "firmware/QX9FirmwareApi.h"

#include <optional>
#include <utility>

#include "firmware/commands/Generations.h"
#include "firmware/commands/GrumGroup.h"
#include "firmware/dumps/Qx9Dumps.h"

namespace kobr {

using namespace commands;

constinit const Generation commands::qx9Family = {
    .className = "kobr::QX9FirmwareApi",
    .version = CommandVersion::Vex,
    .statusText = statusTextIn<qxi::_VEX_STATUS, qxi::MessageSet::qx9>,
    .refusedQueryLevel = LogLevel::ERR,
    .missingPluginLevel = LogLevel::INF,
    .commandDump = qx9::toString,
    .featuresDump = qx9::toString,
};

struct commands::QX9Generation {
    const char* className;                   // in the lines about the group; all others name QX9
    std::optional<ProvisioningRules> rules;  // none where there are two identities
    RekeyPermit rekey;
};

namespace {

constexpr QX9Generation qx9Generation = {"kobr::QX9FirmwareApi", ProvisioningRules::QX9, singleIdentityRekey};
constexpr QX9Generation qx11Generation = {"kobr::QX11FirmwareApi", ProvisioningRules::QX11, singleIdentityRekey};
constexpr QX9Generation qx12Generation = {"kobr::QX12FirmwareApi", std::nullopt, dualIdentityRekey};

}  // namespace

QX9FirmwareApi::QX9FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType,
                               const QX9Generation& generation)
    : generation_(generation), identity_(newIdentity(std::move(certificateReader), platformType)) {}

QX9FirmwareApi::QX9FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType)
    : QX9FirmwareApi(std::move(certificateReader), platformType, qx9Generation) {}

QX10FirmwareApi::QX10FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType)
    : QX9FirmwareApi(std::move(certificateReader), platformType, qx9Generation) {}

QX11FirmwareApi::QX11FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType)
    : QX9FirmwareApi(std::move(certificateReader), platformType, qx11Generation) {}

QX12FirmwareApi::QX12FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType)
    : QX9FirmwareApi(std::move(certificateReader), platformType, qx12Generation) {}

QXI_STATUS QX9FirmwareApi::getOvraProvisioningState(IDruvCaller& transport) {
    if (generation_.rules) return provisionGrum(*generation_.rules, transport, identity_);
    LogItem(this) << "Starting provisioning with GRUM 1 and GRUM2.0 certificates...";
    return provisionGrumCertificates(this, transport, identity_);
}

uint32_t QX9FirmwareApi::getPermitCapabilityDescSize() {
    return generation_.rekey.capabilitySize;
}

uint16_t QX9FirmwareApi::getGrumClassId() {
    return generation_.rekey.classId;
}

QXI_STATUS QX9FirmwareApi::getGrumGroupID(IDruvCaller& transport, uint32_t& groupId) {
    return determineGroupId(*this, generation_.className, identity_, transport, groupId);
}

void QX9FirmwareApi::notImplemented() {
    throw Exception("Not implemented");
}

}  // namespace kobr
