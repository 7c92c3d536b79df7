#include "transport/QxiException.h"

namespace kobr {

const char* QxiException::getErrorReason() const {
    static constexpr EnumName texts[] = {
        {GENERIC, "Generic Exception"},
        {CMD_FAILED, "Command Failed"},
        {SYS_INT_SLOT_FULL, "System Integrator Slot Full"},
        {SYS_INT_INDEX_FULL, "System Integrator Index Full"},
        {SYS_INT_INDEX_INVALID, "System Integrator Index Invalid"},
        {DRUV_COMM_FAILED, "DRUV Command Failed"},
        {INVALID_FEATURE_ID, "Invalid Feature ID"},
        {UNKNOWN_PLATFORM, "Unknown Platform"},
    };
    const char* text = findEnumName(reason_, texts);
    return text ? text : "";
}

std::string toText(QxiException::QxiExceptionReason reason) {
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(QxiException::GENERIC),
        KOBR_ENUM_NAME(QxiException::CMD_FAILED),
        KOBR_ENUM_NAME(QxiException::SYS_INT_SLOT_FULL),
        KOBR_ENUM_NAME(QxiException::SYS_INT_SLOT_IN_USE),
        KOBR_ENUM_NAME(QxiException::SYS_INT_INDEX_FULL),
        KOBR_ENUM_NAME(QxiException::SYS_INT_INDEX_INVALID),
        KOBR_ENUM_NAME(QxiException::DRUV_COMM_FAILED),
        KOBR_ENUM_NAME(QxiException::INVALID_FEATURE_ID),
        KOBR_ENUM_NAME(QxiException::UNKNOWN_PLATFORM),
        KOBR_ENUM_NAME(QxiException::UNSUPPORTED_VEX_STATUS),
        KOBR_ENUM_NAME(QxiException::OVRA2_NOT_SUPPORTED),
        KOBR_ENUM_NAME(QxiException::SESSMGR_CMD_FAILED),
        KOBR_ENUM_NAME(QxiException::GRUM_PROVISION_FAILED),
        KOBR_ENUM_NAME(QxiException::GRUM_PARAM_READ_FAILED),
        KOBR_ENUM_NAME(QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS),
    };
    return enumText(reason, names, "kobr::QxiException::QxiExceptionReason");
}

}  // namespace kobr
