#pragma once

#include <cstdint>
#include <string>

#include "SupportCore/EnumText.h"
#include "SupportCore/ResourceException.h"

namespace kobr {

// The failure of anything that talks to the firmware. It carries only a reason: the throw site logs the rest.
class QxiException : public ResourceExceptionStream<QxiException, ResourceException> {
public:
    enum QxiExceptionReason : int32_t {
        GENERIC,
        CMD_FAILED,
        SYS_INT_SLOT_FULL,
        SYS_INT_SLOT_IN_USE,
        SYS_INT_INDEX_FULL,
        SYS_INT_INDEX_INVALID,
        DRUV_COMM_FAILED,
        INVALID_FEATURE_ID,
        UNKNOWN_PLATFORM,
        UNSUPPORTED_VEX_STATUS,
        OVRA2_NOT_SUPPORTED,
        SESSMGR_CMD_FAILED,
        GRUM_PROVISION_FAILED,
        GRUM_PARAM_READ_FAILED,
        PENDING_MESSAGE_OF_DIFFERENT_CLASS,
    };

    explicit QxiException(QxiExceptionReason reason) : reason_(reason) {}

    QxiExceptionReason reason() const { return reason_; }

    // Empty for a reason that has no text.
    const char* getErrorReason() const;

private:
    QxiExceptionReason reason_;
};

std::string toText(QxiException::QxiExceptionReason reason);

}  // namespace kobr
