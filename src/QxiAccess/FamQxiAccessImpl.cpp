// The construction, and all that FAM does not offer. Its queries and its transactions have files of their own.
#include "QxiAccess/FamQxiAccessImpl.h"

#include <utility>

#include "SupportCore/LogItem.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

constexpr char notSupported[] = "This operation is not supported on FAM platform.";

}  // namespace

FamQxiAccessImpl::FamQxiAccessImpl(std::unique_ptr<IDruvCaller> druvCaller) : druvCaller_(std::move(druvCaller)) {
    if (!druvCaller_) throw AssertException("Druv caller cannot be NULL");
}

QXI_STATUS FamQxiAccessImpl::IsPermitPendingApproval(const PlatformInfo&) {
    LogItem(scope, __func__) << notSupported;
    return QXI_STATUS_NOT_SUPPORTED;
}

QXI_STATUS FamQxiAccessImpl::ApproveActivePermit(const PlatformInfo&) {
    LogItem(scope, __func__) << notSupported;
    return QXI_STATUS_NOT_SUPPORTED;
}

bool FamQxiAccessImpl::IsPermitDisabled(const std::vector<PermitInfo>&) {
    LogItem(scope, __func__) << "Permit cannot be disabled on FAM platform.";
    return false;
}

QXI_STATUS FamQxiAccessImpl::PassThrough(const PluginClass&, const Buffer&, BufferWriter&) {
    throw Exception("KOBR\\QxiAccess\\FamQxiAccessImpl:" + std::to_string(__LINE__)) << "Not supported";
}

QXI_STATUS FamQxiAccessImpl::ExchangeGrum(const PermitDescriptor&, const Buffer&, BufferWriter&) {
    throw QxiException(QxiException::OVRA2_NOT_SUPPORTED);
}

QXI_STATUS FamQxiAccessImpl::GetOvraProvisioningState() {
    noGroupKey("GetOvraProvisioningState not supported by FAM");
}

uint32_t FamQxiAccessImpl::GetPermitCapabilityDescSize() {
    noGroupKey(notSupported);
}

uint16_t FamQxiAccessImpl::GetGrumClassId() {
    noGroupKey(notSupported);
}

QXI_STATUS FamQxiAccessImpl::GetGrumGroupID(uint32_t&) {
    noGroupKey("his operation is not supported by FAM");
}

void FamQxiAccessImpl::notImplemented() {
    throw Exception("Not implemented yet.");
}

void FamQxiAccessImpl::noGroupKey(const char* text) const {
    LogItem(this).error() << text;
    throw QxiException(QxiException::OVRA2_NOT_SUPPORTED);
}

}  // namespace kobr
