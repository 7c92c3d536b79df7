#include "client/DirectInstallation.h"

#include "client/Failure.h"
#include "client/FirmwareScope.h"
#include "client/HostRecords.h"
#include "client/Installation.h"

using kobr::QxiException;

namespace {

constexpr char worker[] = "ovraPermitInstallInternal";
constexpr char installFailure[] = "Permit install failure";
constexpr char recoveryFailure[] = "Permit recovery failure";

// The server's answers are not inspected: what comes next follows from what the firmware has said.
struct Transaction {
    kobr::IQxiAccess& access;
    PermitOrder order;
    ovraMessageExFunction messageFunction;
    ovraMessageParams commonParams;
    const ovraBinary* payload1;
    const ovraBinary* payload2;
    HostRecord<ovraMessageBuffer> message = makeMessageBuffer();

    ovraStatus install(TransactionType type) const {
        bool m2_1Follows = false;
        if (const ovraStatus status = PrepareM2(*message, order, type, m2_1Follows)) return fail("PrepareM2", status);
        if (const ovraStatus status = askServer(installFailure, "M2", payload1)) return status;

        if (m2_1Follows) {
            if (const ovraStatus status = HandleM2_1(*message, order)) return fail("HandleM2_1", status);
            if (const ovraStatus status = askServer(installFailure, "M2.2", payload1)) return status;
        }

        bool isShort = false;
        if (const ovraStatus status = HandleM3(*message, order, type, isShort)) return fail("HandleM3", status);
        return isShort ? installation::endShortTransaction(worker) : finish(installFailure);
    }

    ovraStatus recover() const {
        if (const ovraStatus status = HandleRecovery(*message, order)) return fail("HandleRecovery", status);
        return finish(recoveryFailure);
    }

    ovraStatus finish(const char* failure) const {
        if (const ovraStatus status = askServer(failure, "M4", payload2)) return status;
        return installation::confirm(worker, failure, *message, order);
    }

    // Replaces the message with the server's answer.
    ovraStatus askServer(const char* failure, const char* messageName, const ovraBinary* payload) const {
        ovraMessageParams params = commonParams;
        params.message = message.get();
        params.payload = payload;
        params.groupId = readGroupId();

        const ovraMessageResult result = messageFunction(&params);
        if (result.status != STATUS_OK) {
            LogItem(worker).error() << failure << ": " << messageName << " error, status =" << result.status
                                    << ", error=" << result.error;
            return statusForHost(result);
        }
        reclaimMessageBuffer(*message);
        return STATUS_OK;
    }

    uint32_t readGroupId() const {
        uint32_t groupId = ovraMessageParams::noGroup;
        try {
            access.GetGrumGroupID(groupId);
        } catch (const QxiException& error) {
            // DOV and WUL have no group, and install permits all the same.
            if (error.reason() != QxiException::OVRA2_NOT_SUPPORTED) throw;
        }
        return groupId;
    }

    static ovraStatus fail(const char* step, ovraStatus status) {
        LogItem(worker).error() << step << " error, status =" << status;
        return status;
    }
};

ovraStatus reportInstallFailure() noexcept {
    try {
        throw;
    } catch (const QxiException& error) {
        if (error.reason() != QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS) {
            return reportFailure(worker, workerCascade);
        }
        reportReason(worker, error.reason());
        LogItem(worker).error() << "Status: STATUS_PENDING_TRANSACTION";
        return STATUS_PENDING_TRANSACTION;
    } catch (const ConfigError&) {
        return reportFailure(worker, workerCascade);
    } catch (const std::exception& error) {
        return reportException(worker, workerCascade, error);
    } catch (...) {
        return reportFailure(worker, workerCascade);
    }
}

}  // namespace

ovraStatus ovraPermitInstallInternal(void* caid, const ovraPermitInfoDescriptor* permitInfoDescriptor,
                                     const ovraBinary* permitCapability, const ovraBinary* payload1,
                                     const ovraBinary* payload2, ovraProgressCallback callbackFunction,
                                     ovraUtils::Config* config, ovraMessageExFunction messageFunction) noexcept {
    LogItem(worker) << "called";
    if (!caid) return refuseNull(worker, "caid");
    if (!permitInfoDescriptor) return refuseNull(worker, "permitInfoDescriptor");
    installation::logDescriptor(worker, *permitInfoDescriptor, /*withPermitId=*/true);
    if (!permitCapability) return refuseNull(worker, "permitCapability");
    installation::logBinary(worker, "permitCapability", permitCapability);
    if (!messageFunction) {
        LogItem(worker).error() << "ovraMessageFunction pointer is NULL. Status: STATUS_ERROR.";
        return STATUS_ERROR;
    }
    installation::logBinary(worker, "payload1", payload1);
    installation::logBinary(worker, "payload2", payload2);
    installation::logCallbackAndConfig(worker, callbackFunction, config);

    try {
        const FirmwareScope firmware(config);
        if (!firmware) return reportNoAccess(worker);
        const installation::Platform platform = installation::identifyPlatform(worker, firmware.access());
        const TransactionType type = installation::identifyTransaction(worker, platform, *permitInfoDescriptor);

        const Transaction transaction = {
            .access = firmware.access(),
            .order = {*permitInfoDescriptor, *permitCapability, callbackFunction},
            .messageFunction = messageFunction,
            .commonParams = {.platformType = platform.type,
                             .classId = permitInfoDescriptor->permitClassInfo.classId,
                             .caid = caid,
                             .config = firmware.config()},
            .payload1 = payload1,
            .payload2 = payload2,
        };
        return type == TransactionType::Recovery ? transaction.recover() : transaction.install(type);
    } catch (...) {
        return reportInstallFailure();
    }
}
