#include <gtest/gtest.h>

#include "transport/QxiException.h"

namespace kobr {
namespace {

TEST(QxiException, NamesEveryReasonAndExplainsSome) {
    const std::pair<const char*, const char*> reasons[] = {
        {"0x00 [QxiException::GENERIC]", "Generic Exception"},
        {"0x01 [QxiException::CMD_FAILED]", "Command Failed"},
        {"0x02 [QxiException::SYS_INT_SLOT_FULL]", "System Integrator Slot Full"},
        {"0x03 [QxiException::SYS_INT_SLOT_IN_USE]", ""},
        {"0x04 [QxiException::SYS_INT_INDEX_FULL]", "System Integrator Index Full"},
        {"0x05 [QxiException::SYS_INT_INDEX_INVALID]", "System Integrator Index Invalid"},
        {"0x06 [QxiException::DRUV_COMM_FAILED]", "DRUV Command Failed"},
        {"0x07 [QxiException::INVALID_FEATURE_ID]", "Invalid Feature ID"},
        {"0x08 [QxiException::UNKNOWN_PLATFORM]", "Unknown Platform"},
        {"0x09 [QxiException::UNSUPPORTED_VEX_STATUS]", ""},
        {"0x0a [QxiException::OVRA2_NOT_SUPPORTED]", ""},
        {"0x0b [QxiException::SESSMGR_CMD_FAILED]", ""},
        {"0x0c [QxiException::GRUM_PROVISION_FAILED]", ""},
        {"0x0d [QxiException::GRUM_PARAM_READ_FAILED]", ""},
        {"0x0e [QxiException::PENDING_MESSAGE_OF_DIFFERENT_CLASS]", ""},
        {"0x0f [string representation not defined for this value of enum kobr::QxiException::QxiExceptionReason]", ""},
    };
    int32_t value = 0;
    for (const auto& [name, explanation] : reasons) {
        const QxiException error(QxiException::QxiExceptionReason{value++});
        EXPECT_EQ(toText(error.reason()), name);
        EXPECT_STREQ(error.getErrorReason(), explanation);
        EXPECT_STREQ(error.what(), "Resource exception of type 0 was thrown");
    }
    static_assert(!std::is_base_of_v<Exception, QxiException>, "Handlers for ordinary failures must let it pass");
}

}  // namespace
}  // namespace kobr
