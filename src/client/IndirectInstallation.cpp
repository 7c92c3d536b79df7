#include "client/IndirectInstallation.h"

#include "client/Failure.h"
#include "client/FirmwareScope.h"
#include "client/HostRecords.h"
#include "client/Installation.h"
#include "client/MessageUtils.h"

namespace {

constexpr char worker[] = "ovraPermitInstallIndirectInternal";

// Ends a call whose step, when it succeeds, leaves the message `produced` for the server.
ovraStatus handBack(const char* step, ovraStatus status, const char* produced) {
    if (status != STATUS_OK) {
        LogItem(worker).error() << step << " error, status =" << static_cast<uint32_t>(status);
        return status;
    }
    LogItem(worker).info() << produced << " prepared. Status: STATUS_NEED_SUBSEQUENT_CALL.";
    return STATUS_NEED_SUBSEQUENT_CALL;
}

ovraStatus begin(ovraMessageBuffer& message, const PermitOrder& order, const installation::Platform& platform) {
    const TransactionType type = installation::identifyTransaction(worker, platform, order.descriptor);
    if (type == TransactionType::Recovery) {
        return handBack("HandleRecovery", HandleRecovery(message, order), "recovery M4");
    }
    bool m2_1Follows = false;  // the server's answer will show it
    return handBack("PrepareM2", PrepareM2(message, order, type, m2_1Follows), "M2");
}

ovraStatus install(ovraMessageBuffer& message, const PermitOrder& order, TransactionType type) {
    LogItem(worker).info() << "M3 message received.";
    bool isShort = false;
    const ovraStatus status = HandleM3(message, order, type, isShort);
    if (status == STATUS_OK && isShort) return installation::endShortTransaction(worker);
    return handBack("HandleM3", status, "M4");
}

ovraStatus resume(ovraMessageBuffer& message, const PermitOrder& order, ovraPlatformType platform) {
    switch (ovraUtils::MessageUtils::GetCommand(platform, messageIn(message))) {
        case Quarn::Protocol::M3_CREATE:
            return install(message, order, TransactionType::Create);
        case Quarn::Protocol::M3_EXCHANGE:
            return install(message, order, TransactionType::Exchange);
        case Quarn::Protocol::M5:
            LogItem(worker).info() << "M5 message received. Finalizing transaction.";
            return installation::confirm(worker, "Permit recovery failure", message, order);
        case Quarn::Protocol::M2_1:
            LogItem(worker).info() << "M2.1 message received. Preparing M2.2";
            return handBack("HandleM2_1", HandleM2_1(message, order), "M2.2");
        default:
            LogItem(worker).error() << "Unrecognized request type. Status: STATUS_ERROR.";
            return STATUS_ERROR;
    }
}

}  // namespace

ovraStatus ovraPermitInstallIndirectInternal(ovraMessageBuffer* message,
                                             const ovraPermitInfoDescriptor* permitInfoDescriptor,
                                             const ovraBinary* permitCapability, const ovraBinary* payload,
                                             ovraProgressCallback callbackFunction,
                                             ovraUtils::Config* config) noexcept {
    LogItem(worker) << "called";
    if (!message) return refuseNull(worker, "message");
    LogItem(worker).info() << "message size=" << message->capacity;
    if (!permitInfoDescriptor) return refuseNull(worker, "permitInfoDescriptor");
    installation::logDescriptor(worker, *permitInfoDescriptor, /*withPermitId=*/false);
    if (!permitCapability) return refuseNull(worker, "permitCapability");
    installation::logBinary(worker, "permitCapability", permitCapability);
    installation::logBinary(worker, "payload", payload);
    installation::logCallbackAndConfig(worker, callbackFunction, config);

    try {
        const FirmwareScope firmware(config);
        if (!firmware) return reportNoAccess(worker);
        const installation::Platform platform = installation::identifyPlatform(worker, firmware.access());

        const PermitOrder order = {*permitInfoDescriptor, *permitCapability, callbackFunction};
        return message->length == 0 ? begin(*message, order, platform) : resume(*message, order, platform.type);
    } catch (...) {
        return reportFailure(worker, workerCascade);
    }
}
