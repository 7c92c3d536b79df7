// What the platform is and in which state. The permit lists and the transactions have files of their own.
#include "QxiAccess/DovQxiAccessImpl.h"

#include <utility>

#include "QxiAccess/Fallbacks.h"
#include "SupportCore/LogItem.h"
#include "transport/QxiException.h"

namespace kobr {

DovQxiAccessImpl::DovQxiAccessImpl(std::unique_ptr<IDruvCaller> druvCaller, std::unique_ptr<FirmwareApi> firmwareApi)
    : druvCaller_(std::move(druvCaller)), firmwareApi_(std::move(firmwareApi)) {
    if (!druvCaller_) throw AssertException("Druv caller cannot be NULL");
    if (!firmwareApi_) throw AssertException("Firmware API cannot be NULL");
}

void DovQxiAccessImpl::GetPlatformInfo(PlatformInfo& out) {
    getPlatformDetailsWithFallback(out, *firmwareApi_, *druvCaller_);
}

void DovQxiAccessImpl::GetClasses(std::vector<PluginClass>& out) {
    getClassesWithFallback(out, *firmwareApi_, *druvCaller_);
}

QXI_STATUS DovQxiAccessImpl::GetPlatformVersion(uint8_t& major) {
    return firmwareApi_->getPlatformVersion(*druvCaller_, major);
}

uint32_t DovQxiAccessImpl::GetMessageVersion() {
    return firmwareApi_->getMessageVersion();
}

bool DovQxiAccessImpl::GetSystemIntegratorID(uint16_t slot, uint16_t& id) {
    return firmwareApi_->getSystemIntegratorID(*druvCaller_, slot, id);
}

void DovQxiAccessImpl::SetSystemIntegratorID(uint16_t id, uint16_t& slot) {
    firmwareApi_->setSystemIntegratorID(*druvCaller_, id, slot);
}

QXI_STATUS DovQxiAccessImpl::IsPermitPendingApproval(const PlatformInfo& platform) {
    return firmwareApi_->isPermitPendingApproval(*druvCaller_, platform);
}

QXI_STATUS DovQxiAccessImpl::ApproveActivePermit(const PlatformInfo& platform) {
    return firmwareApi_->approveActivePermit(*druvCaller_, platform);
}

QXI_STATUS DovQxiAccessImpl::GetProvisioningState() {
    LogItem(scope, __func__) << "DovQxiAccessImpl::GetProvisioningState";
    const QXI_STATUS pyb = firmwareApi_->getPybProvisioningState(*druvCaller_);
    LogItem(scope, __func__) << "GetProvisioningState result= " << pyb;
    if (pyb == QXI_STATUS_PYB_PROVISIONED) return pyb;
    if (pyb != QXI_STATUS_PYB_NOT_PROVISIONED) {
        LogItem() << "Unexpected state returned from getPybProvisioningState: " << pyb;
        throw QxiException(QxiException::GENERIC);
    }

    const QXI_STATUS nefo = firmwareApi_->getNefoProvisioningState(*druvCaller_);
    LogItem(scope, __func__) << "getNefoProvisioningState result= " << nefo;
    if (nefo == QXI_STATUS_NEFO_PROVISIONED) return nefo;
    if (nefo != QXI_STATUS_NEFO_NOT_PROVISIONED) {
        LogItem() << "Unexpected NEFO state returned from getNefoProvisioningState.";
        throw QxiException(QxiException::GENERIC);
    }
    return QXI_STATUS_PLATFORM_NOT_PROVISIONED;
}

QXI_STATUS DovQxiAccessImpl::GetOvraProvisioningState() {
    const QXI_STATUS state = firmwareApi_->getOvraProvisioningState(*druvCaller_);
    LogItem(scope, __func__).info() << "GetOvraProvisioningState result= " << state;
    switch (state) {
        case QXI_STATUS_OVRA_PROVISIONED:
        case QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY:
        case QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY:
        case QXI_STATUS_OVRA_INIT_IN_PROGRESS:
        case QXI_STATUS_OVRA_PROVISIONING_IN_PROGRESS:
            return state;
        default:
            LogItem(this).error() << "Unexpected state returned from getOvraProvisioningState: " << state;
            throw QxiException(QxiException::GENERIC);
    }
}

QXI_STATUS DovQxiAccessImpl::PassThrough(const PluginClass& plugin, const Buffer& request, BufferWriter& response) {
    return firmwareApi_->passThrough(*druvCaller_, plugin, request, response);
}

uint32_t DovQxiAccessImpl::GetPermitCapabilityDescSize() {
    return firmwareApi_->getPermitCapabilityDescSize();
}

uint16_t DovQxiAccessImpl::GetGrumClassId() {
    return firmwareApi_->getGrumClassId();
}

QXI_STATUS DovQxiAccessImpl::GetGrumGroupID(uint32_t& groupId) {
    return firmwareApi_->getGrumGroupID(*druvCaller_, groupId);
}

}  // namespace kobr
