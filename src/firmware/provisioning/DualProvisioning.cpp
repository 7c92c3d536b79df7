// The state machine of QX12, which has the identities GRUM 1.1 and GRUM 2.0 side by side.
#include <algorithm>
#include <span>

#include "SupportCore/LogItem.h"
#include "firmware/provisioning/Provisioning.h"
#include "firmware/provisioning/SessionManager.h"
#include "firmware/provisioning/StatusPolicy.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

constexpr const char* origin = "kobr::QX12FirmwareApi::provisionGrumCertificates";

// Firmware that is still busy is sent nothing, and the second pass waits for it.
constexpr StatusPolicy statusPolicy{.acceptsProvisioningInProgress = true};

// One of the two identities.
struct Half {
    const char* name;
    const char* certificatesName;
    SessionManager sessionManager;
    GrumState state = {};

    bool needsRekey() const { return state.status == QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY; }
    bool hasPublicKey() const { return state.status == QXI_STATUS_OVRA_PROVISIONED || needsRekey(); }
};

// False when the session manager refuses them.
bool sendCertificates(const Half& half, ICertificateReader& reader) {
    const uint32_t refusal = half.sessionManager.sendGrumCertificates(reader, half.state.groupId);
    if (refusal != 0) {
        LogItem(origin).info() << "Failure: " << half.certificatesName << " not provisioned. Status: " << refusal;
        return false;
    }
    LogItem(origin).info() << half.certificatesName << " sent successfully, waiting for the changes to propagate.";
    return true;
}

QXI_STATUS combineProvisioningResults(const void* commandSet, std::span<const Half> halves) {
    if (std::ranges::all_of(halves, &Half::hasPublicKey)) {
        return std::ranges::any_of(halves, &Half::needsRekey) ? QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY
                                                              : QXI_STATUS_OVRA_PROVISIONED;
    }
    LogItem(commandSet).error() << "Unexpected status returned by provisioning operations!";
    for (const Half& half : halves) {
        if (!half.hasPublicKey()) LogItem(commandSet).error() << half.name << " provisioning failed!";
    }
    throw QxiException(QxiException::GENERIC);
}

}  // namespace

QXI_STATUS provisionGrumCertificates(const void* commandSet, IDruvCaller& transport, GrumIdentity& identity) {
    LogItem(origin) << "Checking GRUM 1 and GRUM 2 certificate statuses.";
    Half halves[] = {
        {"GRUM 1.1", "GRUM 1 certificates", {transport, sigma11, qxi::MessageSet::qx12}},
        {"GRUM 2.0", "GRUM 2 certificate", {transport, sigma20, qxi::MessageSet::qx12}},
    };
    auto& [grum11, grum20] = halves;

    grum11.state = grum11.sessionManager.waitForProvisioningStatus(slowPolling);
    identity.groupId = grum11.state.groupId;
    identity.groupIdKnown = true;
    grum20.state = grum20.sessionManager.waitForProvisioningStatus(slowPolling);

    for (const Half& half : halves) {
        validateProvisioningStatus(half.state.status, statusPolicy,
                                   "kobr::QX12FirmwareApi::validateProvisioningStatus");
    }
    for (const Half& half : halves) {
        if (half.state.status != QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY) continue;
        if (!sendCertificates(half, *identity.certificateReader)) return half.state.status;
    }

    for (Half& half : halves) half.state = half.sessionManager.waitForProvisioningStatus(fastPolling);
    for (const Half& half : halves) {
        LogItem(commandSet) << "Provisioning result for " << half.name << " = " << half.state.status;
    }
    return combineProvisioningResults(commandSet, halves);
}

}  // namespace kobr
