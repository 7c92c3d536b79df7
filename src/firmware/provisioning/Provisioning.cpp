// The state machine of the generations that have one identity.
#include "firmware/provisioning/Provisioning.h"

#include "SupportCore/LogItem.h"
#include "SupportCore/Sleep.h"
#include "firmware/provisioning/SessionManager.h"
#include "firmware/provisioning/StatusPolicy.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

struct Generation {
    const char* origin;
    qxi::MessageSet messageSet;
    StatusPolicy statusPolicy;
    bool choosesVersionByPlatform = false;  // the others speak Sigma 1.1
    const char* refusalText = nullptr;      // logged in place of the session manager's status

    // After the firmware has taken the certificates.
    uint32_t pauseSeconds;
    Polling polling;
};

// In the order of ProvisioningRules.
constexpr Generation generations[] = {
    {
        .origin = "kobr::QX8FirmwareApi::getOvraProvisioningState",
        .messageSet = qxi::MessageSet::qx8,
        .statusPolicy = {.acceptsProvisioningInProgress = false,
                         .provisionedLine = "oVRA provisioned. Status: QXI_STATUS_OVRA_PROVISIONED [0x1a]",
                         .unexpectedLine = "Error: Unexpected response status when checking ovra certificate"},
        .choosesVersionByPlatform = true,
        .refusalText = "QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY.",
        .pauseSeconds = 25,
        .polling = slowPolling,
    },
    {
        .origin = "kobr::QX9FirmwareApi::getOvraProvisioningState",
        .messageSet = qxi::MessageSet::qx9,
        .statusPolicy = {.acceptsProvisioningInProgress = false},
        .pauseSeconds = 25,
        .polling = slowPolling,
    },
    {
        .origin = "kobr::QX11FirmwareApi::getOvraProvisioningState",
        .messageSet = qxi::MessageSet::qx11,
        .statusPolicy = {.acceptsProvisioningInProgress = true},
        .pauseSeconds = 0,
        .polling = fastPolling,
    },
};

constexpr const char* platformCheckOrigin = "kobr::QX8FirmwareApi::checkOvraCertificateStatusByPlatform";

const SigmaVersion& versionOfPlatform(PlatformType platformType) {
    switch (platformType) {
        case PlatformType::WUL_QX8:
        case PlatformType::HOZ:
            return sigma10;
        case PlatformType::KIV:
        case PlatformType::MOQ:
        case PlatformType::VUN:
            return sigma11;
        default:
            LogItem(platformCheckOrigin).error() << "Do not know how to check oVRA certificate status";
            throw QxiException(QxiException::GENERIC);
    }
}

class Provisioner {
public:
    Provisioner(const Generation& generation, IDruvCaller& transport, PlatformType platformType)
        : generation_(generation),
          version_(generation.choosesVersionByPlatform ? versionOfPlatform(platformType) : sigma11),
          sessionManager_(transport, version_, generation.messageSet) {}

    GrumState checkStatus(Polling polling) const {
        if (generation_.choosesVersionByPlatform) {
            LogItem(platformCheckOrigin).info() << "Checking certificate status for " << version_.name;
        }
        return sessionManager_.waitForProvisioningStatus(polling);
    }

    // False when the session manager refuses them.
    bool sendCertificates(ICertificateReader& reader, uint32_t groupId) const {
        if (generation_.choosesVersionByPlatform) {
            LogItem(generation_.origin).info()
                << (version_.carriesX509Certificate ? "Sending certificates for " : "Sending legacy certificate for ")
                << version_.name;
        }
        const uint32_t refusal = sessionManager_.sendGrumCertificates(reader, groupId);
        if (refusal == 0) return true;

        LogItem(generation_.origin).info()
            << "oVRA not provisioned and failed to send oVRA certificate. Status: "
            << (generation_.refusalText ? generation_.refusalText : std::to_string(refusal));
        return false;
    }

    QXI_STATUS awaitOutcome() const {
        if (generation_.pauseSeconds == 0) {
            LogItem(generation_.origin).info()
                << "oVRA certificate sent successfully, waiting for the changes to propagate.";
        } else {
            LogItem(generation_.origin).info() << "oVRA provisioned successfully, waiting " << generation_.pauseSeconds
                                               << "s for the changes to propagate. ";
            RealSleep().Sleep(generation_.pauseSeconds * 1000);
        }
        return checkStatus(generation_.polling).status;
    }

private:
    const Generation& generation_;
    const SigmaVersion& version_;
    SessionManager sessionManager_;
};

}  // namespace

QXI_STATUS provisionGrum(ProvisioningRules rules, IDruvCaller& transport, GrumIdentity& identity) {
    const Generation& generation = generations[static_cast<size_t>(rules)];
    LogItem(generation.origin).info() << "Checking oVRA certificate status.";
    const Provisioner provisioner(generation, transport, identity.platformType);

    const auto [status, groupId] = provisioner.checkStatus(slowPolling);
    identity.groupId = groupId;
    identity.groupIdKnown = true;
    validateProvisioningStatus(status, generation.statusPolicy, generation.origin);

    if (status != QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY) return status;
    return provisioner.sendCertificates(*identity.certificateReader, groupId) ? provisioner.awaitOutcome() : status;
}

}  // namespace kobr
