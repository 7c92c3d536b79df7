#include "firmware/StatusTexts.h"

#include <initializer_list>

#include "SupportCore/EnumText.h"

namespace kobr {
namespace {

constexpr EnumName commonPhrases[] = {
    {0, "Status Success"},    {1, "Invalid Permit Class"},    {2, "Invalid Message Header"}, {3, "Invalid Message"},
    {4, "Invalid Signature"}, {5, "Invalid Permit"},          {6, "Invalid Permit Handle"},  {7, "Permit Not Found"},
    {8, "Invalid PAID"},      {9, "Success Reboot Required"}, {10, "Not Supported"},         {11, "Message Not Found"},
    {64, "Internal Error"},
};

constexpr EnumName dovPhrases[] = {
    {12, "Pending Message Found"}, {13, "Invalid key"},      {14, "Global lock not set"},
    {15, "Global lock set"},       {16, "Invalid PINFO ID"},
};

constexpr EnumName wulPhrases[] = {
    {20, "Permit already activated"},
    {21, "Permit already deactivated"},
};

constexpr EnumName famPhrases[] = {
    {12, "Trial permit not allowed"},
    {13, "Pending Message Found"},
    {14, "Slot is empty"},
    {15, "All three slots are used"},
};

constexpr EnumName slotPhrases[] = {
    {13, "Slot is empty"},
    {14, "All three slots are used"},
    {15, "Slot index is full"},
    {16, "Slot index is invalid"},
};

std::string phrase(uint32_t status, std::initializer_list<std::span<const EnumName>> tables) {
    for (const auto table : tables) {
        if (const char* text = findEnumName(static_cast<int32_t>(status), table)) return text;
    }
    return "Unknown Error";
}

}  // namespace

std::string DovVexStatusText(uint32_t status) {
    return phrase(status, {commonPhrases, dovPhrases});
}

std::string WulVexStatusText(uint32_t status) {
    return phrase(status, {commonPhrases, dovPhrases, wulPhrases});
}

std::string FamVexStatusText(uint32_t status) {
    return phrase(status, {commonPhrases, famPhrases});
}

std::string SystemIntegratorSlotStatusText(uint32_t status) {
    return phrase(status, {slotPhrases});
}

namespace qxi {
namespace {

template <typename Enum>
std::string textInSet(Enum value, std::span<const EnumName> names, MessageSet set, const char* enumeration) {
    static constexpr const char* scopes[] = {
        "kobr::qxi::qx8::", "kobr::qxi::qx9::", "kobr::qxi::qx11::", "kobr::qxi::qx12::"};
    return enumText(static_cast<int32_t>(value), names, std::string(scopes[static_cast<size_t>(set)]) + enumeration);
}

}  // namespace

std::string toText(_VEX_STATUS value, MessageSet set) {
    using enum _VEX_STATUS;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(VEX_STATUS_SUCCESS),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_PERMIT_CLASS),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_MESSAGE_HEADER),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_MESSAGE),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_SIGNATURE),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_PERMIT),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_PERMIT_HANDLE),
        KOBR_ENUM_NAME(VEX_STATUS_PERMIT_NOT_FOUND),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_PAID),
        KOBR_ENUM_NAME(VEX_STATUS_RESERVED),
        KOBR_ENUM_NAME(VEX_STATUS_NOT_SUPPORTED),
        KOBR_ENUM_NAME(VEX_STATUS_MESSAGE_NOT_FOUND),
        KOBR_ENUM_NAME(VEX_STATUS_PENDING_MESSAGE_FOUND),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_KEY),
        KOBR_ENUM_NAME(VEX_STATUS_GLOBAL_LOCK_NOT_SET),
        KOBR_ENUM_NAME(VEX_STATUS_GLOBAL_LOCK_SET),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_PINFO_ID),
        KOBR_ENUM_NAME(VEX_STATUS_NO_PERMIT_APPROVAL_PENDING),
        KOBR_ENUM_NAME(VEX_STATUS_PERMIT_PENDING_APPROVAL),
        KOBR_ENUM_NAME(VEX_STATUS_PERMIT_APPROVAL_SUCCESS),
        KOBR_ENUM_NAME(VEX_STATUS_PERMIT_ALREADY_ACTIVATED),
        KOBR_ENUM_NAME(VEX_STATUS_PERMIT_ALREADY_DEACTIVATED),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_NONCE),
        KOBR_ENUM_NAME(VEX_STATUS_SIGMA_SESSION_ERROR),
        KOBR_ENUM_NAME(VEX_STATUS_CMD_ERROR),
        KOBR_ENUM_NAME(VEX_STATUS_REJECTED_LOCKED),
        KOBR_ENUM_NAME(VEX_STATUS_REJECTED_PARAMETER),
        KOBR_ENUM_NAME(VEX_STATUS_REJECTED_VERSION),
        KOBR_ENUM_NAME(VEX_STATUS_FAILED_COMM_ERROR),
        KOBR_ENUM_NAME(VEX_STATUS_INVALID_MESSAGE_SIGNATURE),
        KOBR_ENUM_NAME(VEX_STATUS_FAILED_NO_MEMORY),
        KOBR_ENUM_NAME(VEX_STATUS_FAILED_NO_RESOURCES),
        KOBR_ENUM_NAME(VEX_STATUS_REJECTED_INVALID),
        KOBR_ENUM_NAME(VEX_STATUS_REJECTED_CMD_SIZE),
        KOBR_ENUM_NAME(VEX_STATUS_REJECTED_RSP_SIZE),
        KOBR_ENUM_NAME(VEX_STATUS_INTERNAL_ERROR),
        KOBR_ENUM_NAME(MAX_VEX_STATUS),
    };
    static constexpr EnumName reboot[] = {KOBR_ENUM_NAME(VEX_STATUS_SUCCESS_REBOOT)};
    if (set == MessageSet::qx8 && value == VEX_STATUS_SUCCESS_REBOOT)
        return textInSet(value, reboot, set, "_VEX_STATUS");
    return textInSet(value, names, set, "_VEX_STATUS");
}

std::string toText(_VEX_SIGMA_SESSION_STATUS value, MessageSet set) {
    using enum _VEX_SIGMA_SESSION_STATUS;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(STATUS_CRITICAL_ERROR),
        KOBR_ENUM_NAME(STATUS_SIGMA_SUCCESS),
        KOBR_ENUM_NAME(STATUS_INCORRECT_API_VERSION),
        KOBR_ENUM_NAME(STATUS_INVALID_FUNCTION),
        KOBR_ENUM_NAME(STATUS_INVALID_SIGMA_PARAMS),
        KOBR_ENUM_NAME(STATUS_INVALID_LENGTH),
        KOBR_ENUM_NAME(STATUS_INTERNAL_ERROR),
        KOBR_ENUM_NAME(STATUS_ALREADY_PROVISIONED),
        KOBR_ENUM_NAME(STATUS_FAILURE),
        KOBR_ENUM_NAME(STATUS_SIGMA_NOT_READY),
        KOBR_ENUM_NAME(STATUS_NOT_FOUND),
        KOBR_ENUM_NAME(STATUS_OUT_OF_MEMORY),
        KOBR_ENUM_NAME(STATUS_INVALID_ALIGNMENT),
        KOBR_ENUM_NAME(STATUS_INVALID_ICV),
        KOBR_ENUM_NAME(STATUS_INVALID_GROUP_ID),
        KOBR_ENUM_NAME(STATUS_INVALID_FUSE),
        KOBR_ENUM_NAME(STATUS_INVALID_SERIAL_NUMBER),
        KOBR_ENUM_NAME(STATUS_INVALID_COMMON_NAME),
        KOBR_ENUM_NAME(STATUS_INVALID_ORGANIZATION),
        KOBR_ENUM_NAME(STATUS_INVALID_PUB_KEY),
        KOBR_ENUM_NAME(STATUS_SESSION_EXPIRED),
        KOBR_ENUM_NAME(STATUS_INVALID_TP_CERT_HMAC),
        KOBR_ENUM_NAME(STATUS_INVALID_SIG_QUARN),
        KOBR_ENUM_NAME(STATUS_INVALID_SIG_CERT),
        KOBR_ENUM_NAME(STATUS_TP_CERT_EXPIRED),
        KOBR_ENUM_NAME(STATUS_INVALID_SIG_GAGB),
        KOBR_ENUM_NAME(STATUS_INVALID_SESSION_STATE),
        KOBR_ENUM_NAME(STATUS_KOLMYR_CERT_UNAVAILABLE),
        KOBR_ENUM_NAME(STATUS_TRUSTED_TIME_UNAVAILABLE),
        KOBR_ENUM_NAME(STATUS_INVALID_TP_CERT),
        KOBR_ENUM_NAME(STATUS_INVALID_SIGRL),
        KOBR_ENUM_NAME(STATUS_INVALID_OCSP_RESPONSE),
        KOBR_ENUM_NAME(STATUS_SIGRL_PLATFORM_REVOKED),
        KOBR_ENUM_NAME(X509_PARSER_ERROR),
        KOBR_ENUM_NAME(X509_PARSER_ERROR_SERIAL),
    };
    return textInSet(value, names, set, "_VEX_SIGMA_SESSION_STATUS");
}

std::string toText(SESSMGR_STATUS value, MessageSet set) {
    using enum SESSMGR_STATUS;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(SESSMGR_STATUS_SUCCESS),
        KOBR_ENUM_NAME(SESSMGR_STATUS_INCORRECT_API_VERSION),
        KOBR_ENUM_NAME(SESSMGR_STATUS_INVALID_FUNCTION),
        KOBR_ENUM_NAME(SESSMGR_STATUS_INVALID_PARAMS),
        KOBR_ENUM_NAME(SESSMGR_STATUS_INVALID_BUFFER_LENGTH),
        KOBR_ENUM_NAME(SESSMGR_STATUS_INTERNAL_ERROR),
        KOBR_ENUM_NAME(SESSMGR_STATUS_ALREADY_PROVISIONED),
        KOBR_ENUM_NAME(STATUS_INVALID_PARAMS),
        KOBR_ENUM_NAME(STATUS_NOT_READY),
    };
    return textInSet(value, names, set, "SESSMGR_STATUS");
}

std::string toText(KOLMYR_PROVISIONING_STATUS value, MessageSet set) {
    using enum KOLMYR_PROVISIONING_STATUS;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(KOLMYR_PROVISIONING_COMPLETE),
        KOBR_ENUM_NAME(KOLMYR_INIT_IN_PROGRESS),
        KOBR_ENUM_NAME(KOLMYR_NO_PUB_KOLMYR_KEY),
        KOBR_ENUM_NAME(KOLMYR_PROVISIONING_IN_PROGRESS),
    };
    return textInSet(value, names, set, "KOLMYR_PROVISIONING_STATUS");
}

std::string toText(SYSTEM_INTEGRATOR_STATUS value, MessageSet set) {
    using enum SYSTEM_INTEGRATOR_STATUS;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(STATUS_INVALID_INDEX),
        KOBR_ENUM_NAME(STATUS_SLOT_IN_USE),
        KOBR_ENUM_NAME(STATUS_SLOT_EMPTY),
    };
    return textInSet(value, names, set, "SYSTEM_INTEGRATOR_STATUS");
}

}  // namespace qxi
}  // namespace kobr
