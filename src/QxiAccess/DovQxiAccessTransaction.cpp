// The descriptor of a permit, and the steps of the transaction that installs one.
#include "QxiAccess/DovQxiAccessImpl.h"
#include "QxiAccess/NewDescriptor.h"
#include "SupportCore/LogItem.h"
#include "firmware/Capabilities.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

constexpr char creating[] = "Creating permit";
constexpr char exchanging[] = "Exchanging permit";
constexpr char installingCreated[] = "Installing permit during create operation";
constexpr char installingExchanged[] = "Installing permit during exchange operation";
constexpr char recovering[] = "Recovering permit";

void announce(const char* function, LogLevel level, const char* step, uint16_t classId) {
    LogItem(DovQxiAccessImpl::scope, function).at(level) << step << " for class ID = <" << classId << ">.";
}

// Announces a step, and tells its chipset form from its processor form. A step that is announced at the debug level
// reports an unsupported class there too.
bool announceIsChipset(const char* function, LogLevel level, const char* step, const PermitDescriptor& descriptor) {
    announce(function, level, step, descriptor.classId);
    if (descriptor.classId == chipsetPermitClass) return true;
    if (descriptor.classId == cpuPermitClass) return false;
    LogItem(DovQxiAccessImpl::scope, function).at(level == LogLevel::DBG ? level : LogLevel::ERR)
        << "Error: Unsupported upgrade type";
    throw InvalidDataError(InvalidDataError::UpgradeType);
}

}  // namespace

std::unique_ptr<PermitDescriptor> DovQxiAccessImpl::PreparePermitDescriptor(const PermitRequest& request,
                                                                            const PlatformInfo& platform,
                                                                            bool upgrade) {
    const int permitClass = parsePermitClassId(request);
    auto descriptor = newDescriptor(permitClass, platform);
    descriptor->permitType = static_cast<uint32_t>(permitClass);
    descriptor->DeviceID_NLB = platform.DeviceID_NLB;
    descriptor->CPUComplexID = platform.CPUComplexID;

    if (upgrade) {
        setUpgradeFeature(*descriptor, request);
    } else if (!firmwareApi_->decodeFeatureId(descriptor->complexFeatureId, "")) {
        throw QxiException(QxiException::GENERIC);
    }
    if (permitClass == chipsetPermitClass) {
        descriptor->DeviceID_NLB = firmwareApi_->getTargetDeviceId(platform.DeviceID_NLB, request.productNewNLB);
    }
    if (upgrade) setExpiration(*descriptor, request, scope);
    return descriptor;
}

void DovQxiAccessImpl::setUpgradeFeature(PermitDescriptor& descriptor, const PermitRequest& request) {
    const std::string text = getFeatureIdText(request);
    if (descriptor.permitType == chipsetPermitClass) {
        if (!parseUInt(text, descriptor.featureId)) {
            LogItem(this) << "ChipsetUpgrade - Invalid Product FeatureID = " << text;
            throw QxiException(QxiException::INVALID_FEATURE_ID);
        }
    } else if (descriptor.permitType == cpuPermitClass) {
        descriptor.ConfirmationRequired = request.ConfirmationRequired;
        LogItem(this) << "ConfirmationRequired = " << descriptor.ConfirmationRequired;
        if (!firmwareApi_->decodeFeatureId(descriptor.complexFeatureId, text)) {
            LogItem(this) << "CpuUpgrade - Invalid Product FeatureID = " << text;
            throw QxiException(QxiException::INVALID_FEATURE_ID);
        }
    }
}

QXI_STATUS DovQxiAccessImpl::CreatePermit(const M1Request& request, BufferReader& capability, BufferWriter& m2,
                                          bool& m2_1Follows) {
    announce(__func__, LogLevel::INF, creating, request.classId);
    return firmwareApi_->createPermit(*druvCaller_, request, capability, m2, m2_1Follows);
}

QXI_STATUS DovQxiAccessImpl::CreatePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) {
    return announceIsChipset(__func__, LogLevel::DBG, creating, descriptor)
               ? firmwareApi_->createChipsetPermit(*druvCaller_, descriptor, m2, m2_1Follows)
               : firmwareApi_->createCpuPermit(*druvCaller_, descriptor, m2, m2_1Follows);
}

QXI_STATUS DovQxiAccessImpl::ExchangePermit(const M1Request& request, BufferReader& capability, BufferWriter& m2,
                                            bool& m2_1Follows) {
    announce(__func__, LogLevel::INF, exchanging, request.classId);
    return firmwareApi_->exchangePermit(*druvCaller_, request, capability, m2, m2_1Follows);
}

QXI_STATUS DovQxiAccessImpl::ExchangePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) {
    return announceIsChipset(__func__, LogLevel::INF, exchanging, descriptor)
               ? firmwareApi_->exchangeChipsetPermit(*druvCaller_, descriptor, m2, m2_1Follows)
               : firmwareApi_->exchangeCpuPermit(*druvCaller_, descriptor, m2, m2_1Follows);
}

QXI_STATUS DovQxiAccessImpl::ExchangeGrum(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) {
    announce(__func__, LogLevel::INF, exchanging, classId);
    return firmwareApi_->exchangeGrum(*druvCaller_, classId, m2_1, m2_2);
}

QXI_STATUS DovQxiAccessImpl::ExchangeGrum(const PermitDescriptor& descriptor, const Buffer& m2_1, BufferWriter& m2_2) {
    return announceIsChipset(__func__, LogLevel::DBG, "exchanging GRUM", descriptor)
               ? firmwareApi_->exchangeChipsetGrum(*druvCaller_, m2_1, m2_2)
               : firmwareApi_->exchangeCpuGrum(*druvCaller_, m2_1, m2_2);
}

QXI_STATUS DovQxiAccessImpl::InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                                  BufferWriter& m4, bool& shortTransaction) {
    announce(__func__, LogLevel::INF, installingCreated, classId);
    return firmwareApi_->installCreatedPermit(*druvCaller_, classId, capabilitySize, m3, m4, shortTransaction);
}

QXI_STATUS DovQxiAccessImpl::InstallCreatedPermit(const PermitDescriptor& descriptor, const Buffer& m3,
                                                  BufferWriter& m4, bool& shortTransaction) {
    return announceIsChipset(__func__, LogLevel::INF, installingCreated, descriptor)
               ? firmwareApi_->installCreatedChipsetPermit(*druvCaller_, m3, m4, shortTransaction)
               : firmwareApi_->installCreatedCpuPermit(*druvCaller_, m3, m4, shortTransaction);
}

QXI_STATUS DovQxiAccessImpl::InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                                    BufferWriter& m4, bool& shortTransaction) {
    announce(__func__, LogLevel::INF, installingExchanged, classId);
    return firmwareApi_->installExchangedPermit(*druvCaller_, classId, capabilitySize, m3, m4, shortTransaction);
}

QXI_STATUS DovQxiAccessImpl::InstallExchangedPermit(const PermitDescriptor& descriptor, const Buffer& m3,
                                                    BufferWriter& m4, bool& shortTransaction) {
    return announceIsChipset(__func__, LogLevel::DBG, installingExchanged, descriptor)
               ? firmwareApi_->installExchangedChipsetPermit(*druvCaller_, m3, m4, shortTransaction)
               : firmwareApi_->installExchangedCpuPermit(*druvCaller_, m3, m4, shortTransaction);
}

QXI_STATUS DovQxiAccessImpl::RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4) {
    announce(__func__, LogLevel::INF, recovering, classId);
    return firmwareApi_->recoverPermit(*druvCaller_, classId, capabilitySize, m4);
}

QXI_STATUS DovQxiAccessImpl::RecoverPermit(const PermitDescriptor& descriptor, BufferWriter& m4) {
    return announceIsChipset(__func__, LogLevel::DBG, recovering, descriptor)
               ? firmwareApi_->recoverChipsetPermit(*druvCaller_, m4)
               : firmwareApi_->recoverCpuPermit(*druvCaller_, m4);
}

QXI_STATUS DovQxiAccessImpl::ConfirmPermit(uint16_t classId, const Buffer& m5) {
    return firmwareApi_->confirmPermit(*druvCaller_, classId, m5);
}

}  // namespace kobr
