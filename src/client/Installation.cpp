#include "client/Installation.h"

#include "SupportCore/LogItem.h"
#include "client/PlatformQueries.h"

namespace installation {

void logDescriptor(const char* worker, const ovraPermitInfoDescriptor& descriptor, bool withPermitId) {
    LogItem line(worker);
    line.info() << "permitInfoDescriptor permitClassInfo.classId=" << descriptor.permitClassInfo.classId
                << ", permitClassInfo.subClassId=" << descriptor.permitClassInfo.subClassId;
    if (withPermitId) line << ", permitId=" << descriptor.permitId;
    line << ", deletionPeriod=" << descriptor.deletionPeriod << ", featureFlags=" << descriptor.featureFlags
         << ", period=" << descriptor.period;
}

void logBinary(const char* worker, const char* name, const ovraBinary* binary) {
    if (binary) {
        LogItem(worker).info() << name << " size=" << binary->size;
    } else {
        LogItem(worker).info() << name << " is NULL.";
    }
}

void logCallbackAndConfig(const char* worker, ovraProgressCallback callback, const ovraUtils::Config* config) {
    if (callback) {
        LogItem(worker) << "callbackFunction is NOT NULL.";
    } else {
        LogItem(worker).info() << "callbackFunction is NULL.";
    }
    LogItem(worker) << "config=" << NumberMode::Hex << reinterpret_cast<uintptr_t>(config);
}

Platform identifyPlatform(const char* worker, kobr::IQxiAccess& access) {
    const PlatformInfo info = readPlatformInfo(access);
    const ovraPlatformType type = ovraUtils::PlatformUtils::toPublicPlatformType(info.Type);
    LogItem(worker).info() << "Identified platform=" << type;
    return {type, info.PendingMessage};
}

TransactionType identifyTransaction(const char* worker, const Platform& platform,
                                    const ovraPermitInfoDescriptor& descriptor) {
    TransactionType type = descriptor.permitId == OVRA_NO_PERMIT ? TransactionType::Create : TransactionType::Exchange;
    if (platform.recoveryPending) type = TransactionType::Recovery;
    LogItem(worker).info() << "Identified message type=" << type;
    return type;
}

ovraStatus confirm(const char* worker, const char* failure, const ovraMessageBuffer& m5, const PermitOrder& order) {
    if (const QXI_STATUS status = HandleM5(m5, order); status != QXI_STATUS_SUCCESS) {
        LogItem(worker).error() << failure << ": M5 QXI error, qxiStatus=" << NumberMode::Hex << status
                                << ". Status: STATUS_ERROR.";
        return STATUS_ERROR;
    }
    LogItem(worker).info() << "Operation successful. Status: STATUS_OK.";
    return STATUS_OK;
}

ovraStatus endShortTransaction(const char* worker) {
    LogItem(worker).info() << "Short transaction successful - M3 Installed. Status: STATUS_OK.";
    return STATUS_OK;
}

}  // namespace installation
