#include "firmware/provisioning/SessionManager.h"

#include <bit>

#include "SupportCore/LogItem.h"
#include "SupportCore/Sleep.h"
#include "firmware/provisioning/GroupFiles.h"
#include "firmware/provisioning/GrumRequests.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

using qxi::_VEX_STATUS;
using qxi::KOLMYR_PROVISIONING_STATUS;
using qxi::SESSMGR_STATUS;

// Sigma 1.1 also reports the state of GRUM 1.0, which is only logged.
constexpr uint32_t grum10StateMask = 0x07;

uint32_t bitField(uint32_t word, uint32_t mask) {
    return (word & mask) >> std::countr_zero(mask);
}

bool isBusy(QXI_STATUS status) {
    return status == QXI_STATUS_OVRA_INIT_IN_PROGRESS || status == QXI_STATUS_OVRA_PROVISIONING_IN_PROGRESS;
}

}  // namespace

GrumState SessionManager::waitForProvisioningStatus(Polling polling) const {
    GrumState state = querySigmaProvisioningStatus();
    for (uint32_t count = 1; isBusy(state.status) && count <= polling.tries; ++count) {
        RealSleep().Sleep(polling.seconds * 1000);
        LogItem().info() << "oVRA operation in progress, waiting " << polling.seconds
                         << "s for the next status check. Current try: " << count + 1;
        state = querySigmaProvisioningStatus();
    }
    return state;
}

uint32_t SessionManager::sendGrumCertificates(ICertificateReader& reader, uint32_t groupId) const {
    const GroupMaterial material = readGrumGroupFiles(version_, groupId, reader);
    return sendProvisioningCommand(buildProvisionRequest(version_, material).bytes());
}

GrumState SessionManager::querySigmaProvisioningStatus() const {
    LogItem() << "Checking certificate status for Sigma 1.x";
    const Buffer reply = exchange(buildStatusRequest(version_).bytes());
    BufferReader reader(reply);

    // A refusal may come without a body.
    if (const uint32_t status = reader.cast<VexReplyHead>().byStatus; status != 0) {
        LogItem().error() << "oVRA error occured: " << text<_VEX_STATUS>(status);
        throw QxiException(QxiException::CMD_FAILED);
    }
    const auto response = reader.cast<GRUM_STATUS_RESPONSE>();
    if (response.Header.Status != 0) {
        LogItem().error() << "Session Manager error occured: " << text<SESSMGR_STATUS>(response.Header.Status);
        throw QxiException(QxiException::SESSMGR_CMD_FAILED);
    }

    LogItem().info() << "GID=0x" << toHex(response.GID) << " (GID=" << response.GID << ")";
    {
        LogItem line;
        line << "Get provisioning status for " << version_.name << " - processing response";
        if (messageSet_ == qxi::MessageSet::qx8) {
            line << " (SessMgr status: " << text<SESSMGR_STATUS>(response.Header.Status) << ").";
        }
    }
    return {decodeGrumStateResponse(response), response.GID};
}

QXI_STATUS SessionManager::decodeGrumStateResponse(const GRUM_STATUS_RESPONSE& response) const {
    const uint32_t state = bitField(response.ProvisioningStatus, version_.stateMask);
    LogItem().info() << "Provisioning status: " << text<KOLMYR_PROVISIONING_STATUS>(state);

    switch (static_cast<KOLMYR_PROVISIONING_STATUS>(state)) {
        case KOLMYR_PROVISIONING_STATUS::KOLMYR_PROVISIONING_COMPLETE:
            if (messageSet_ == qxi::MessageSet::qx8 && version_.apiVersion == sigma11.apiVersion) {
                dumpGrumStateResponse(response);
            }
            return response.ProvisioningStatus & version_.rekeyNeededMask
                       ? QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY
                       : QXI_STATUS_OVRA_PROVISIONED;
        case KOLMYR_PROVISIONING_STATUS::KOLMYR_INIT_IN_PROGRESS:
            return QXI_STATUS_OVRA_INIT_IN_PROGRESS;
        case KOLMYR_PROVISIONING_STATUS::KOLMYR_NO_PUB_KOLMYR_KEY:
            return QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY;
        case KOLMYR_PROVISIONING_STATUS::KOLMYR_PROVISIONING_IN_PROGRESS:
            return QXI_STATUS_OVRA_PROVISIONING_IN_PROGRESS;
    }
    LogItem().error() << "Unexpected response status: " << text<KOLMYR_PROVISIONING_STATUS>(state);
    throw QxiException(QxiException::GRUM_PROVISION_FAILED);
}

void SessionManager::dumpGrumStateResponse(const GRUM_STATUS_RESPONSE& response) const {
    const uint32_t word = response.ProvisioningStatus;
    LogItem() << "Got GRUM state response:"
              << "\n\tSessMgr status:  " << text<SESSMGR_STATUS>(response.Header.Status)
              << "\n\tGRUM 1.0 status: " << text<KOLMYR_PROVISIONING_STATUS>(bitField(word, grum10StateMask))
              << "\n\tGRUM 1.1 status: " << text<KOLMYR_PROVISIONING_STATUS>(bitField(word, sigma11.stateMask))
              << "\n\tRekeyNeeded: " << bitField(word, sigma11.rekeyNeededMask) << "\n\tGID        : 0x"
              << toHex(response.GID);
}

uint32_t SessionManager::sendProvisioningCommand(ByteView request) const {
    const Buffer reply = exchange(request);
    const auto response = BufferReader(reply).cast<GRUM_PROVISION_RESPONSE>();

    const bool succeeded = response.Head.byStatus == 0;
    LogItem().at(succeeded ? LogLevel::DBG : LogLevel::ERR)
        << (succeeded ? "Command succeeded. oVRA status: " : "oVRA error occured: ")
        << text<_VEX_STATUS>(response.Head.byStatus)
        << ", SessMgr status: " << text<SESSMGR_STATUS>(response.Header.Status);
    if (!succeeded) throw QxiException(QxiException::CMD_FAILED);
    return response.Header.Status;
}

Buffer SessionManager::exchange(ByteView request) const {
    BufferReader reader(request);
    Buffer reply;
    if (!transport_.MalCommand(DruvClientType::VexClient, reader, reply)) {
        LogItem().error() << "MalCommand failed.";
        throw QxiException(QxiException::DRUV_COMM_FAILED);
    }
    return reply;
}

}  // namespace kobr
