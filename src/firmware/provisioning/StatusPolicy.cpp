#include "firmware/provisioning/StatusPolicy.h"

#include "SupportCore/LogItem.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

// Null for a status that is not accepted.
const char* meaningOf(QXI_STATUS status, const StatusPolicy& policy) {
    switch (status) {
        case QXI_STATUS_OVRA_PROVISIONED:
            return policy.provisionedLine;
        case QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PUBLIC_KEY:
            return "oVRA not provisioned, trying to send oVRA certificate.";
        case QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY:
            return "oVRA not provisioned. Status: QXI_STATUS_OVRA_NOT_PROVISIONED_NEED_PRIVATE_KEY.";
        case QXI_STATUS_OVRA_INIT_IN_PROGRESS:
            return "oVRA not provisioned. Status: QXI_STATUS_OVRA_INIT_IN_PROGRESS.";
        case QXI_STATUS_OVRA_PROVISIONING_IN_PROGRESS:
            if (!policy.acceptsProvisioningInProgress) return nullptr;
            return "oVRA provisioning in progress. Status: QXI_STATUS_OVRA_PROVISIONING_IN_PROGRESS.";
        default:
            return nullptr;
    }
}

}  // namespace

void validateProvisioningStatus(QXI_STATUS status, const StatusPolicy& policy, const char* origin) {
    const char* meaning = meaningOf(status, policy);
    if (!meaning) {
        LogItem(origin).error() << policy.unexpectedLine;
        throw QxiException(QxiException::GENERIC);
    }
    LogItem(origin).info() << meaning;
}

}  // namespace kobr
