#include "firmware/StatusTexts.h"

#include <gtest/gtest.h>

namespace kobr::qxi {
namespace {

using enum MessageSet;

std::string unnamed(const std::string& number, const std::string& type) {
    return number + " [string representation not defined for this value of enum kobr::qxi::" + type + "]";
}

TEST(StatusTexts, EachOlderGenerationHasItsOwnPhrases) {
    const char* const unknown = "Unknown Error";
    const struct {
        uint32_t status;
        std::string dov, wul, fam, slot;
    } cases[] = {
        {0, "Status Success", "Status Success", "Status Success", unknown},
        {11, "Message Not Found", "Message Not Found", "Message Not Found", unknown},
        {12, "Pending Message Found", "Pending Message Found", "Trial permit not allowed", unknown},
        {13, "Invalid key", "Invalid key", "Pending Message Found", "Slot is empty"},
        {14, "Global lock not set", "Global lock not set", "Slot is empty", "All three slots are used"},
        {15, "Global lock set", "Global lock set", "All three slots are used", "Slot index is full"},
        {16, "Invalid PINFO ID", "Invalid PINFO ID", unknown, "Slot index is invalid"},
        {17, unknown, unknown, unknown, unknown},
        {20, unknown, "Permit already activated", unknown, unknown},
        {21, unknown, "Permit already deactivated", unknown, unknown},
        {64, "Internal Error", "Internal Error", "Internal Error", unknown},
        {0xFFFFFFFF, unknown, unknown, unknown, unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DovVexStatusText(c.status), c.dov) << c.status;
        EXPECT_EQ(WulVexStatusText(c.status), c.wul) << c.status;
        EXPECT_EQ(FamVexStatusText(c.status), c.fam) << c.status;
        EXPECT_EQ(SystemIntegratorSlotStatusText(c.status), c.slot) << c.status;
    }
}

// The enumerators count up implicitly, so the ends of each run show one that is missing or doubled.
TEST(StatusTexts, NameTheValuesOfEveryRun) {
    EXPECT_EQ(toText(_VEX_STATUS(0), qx9), "0x00 [VEX_STATUS_SUCCESS]");
    EXPECT_EQ(toText(_VEX_STATUS(23), qx8), "0x17 [VEX_STATUS_SIGMA_SESSION_ERROR]");
    EXPECT_EQ(toText(_VEX_STATUS(36), qx12), "0x24 [MAX_VEX_STATUS]");
    EXPECT_EQ(toText(_VEX_SIGMA_SESSION_STATUS(-1), qx8), "0xffffffff [STATUS_CRITICAL_ERROR]");
    EXPECT_EQ(toText(_VEX_SIGMA_SESSION_STATUS(19), qx8), "0x13 [STATUS_SESSION_EXPIRED]");
    EXPECT_EQ(toText(_VEX_SIGMA_SESSION_STATUS(0x1000B), qx9), "0x1000b [STATUS_SIGRL_PLATFORM_REVOKED]");
    EXPECT_EQ(toText(_VEX_SIGMA_SESSION_STATUS(0x1000D), qx9), "0x1000d [X509_PARSER_ERROR_SERIAL]");
    EXPECT_EQ(toText(SESSMGR_STATUS(6), qx11), "0x06 [SESSMGR_STATUS_ALREADY_PROVISIONED]");
    EXPECT_EQ(toText(SESSMGR_STATUS(0x85), qx11), "0x85 [STATUS_INVALID_PARAMS]");
    EXPECT_EQ(toText(SESSMGR_STATUS(0x88), qx11), "0x88 [STATUS_NOT_READY]");
    EXPECT_EQ(toText(KOLMYR_PROVISIONING_STATUS(3), qx12), "0x03 [KOLMYR_PROVISIONING_IN_PROGRESS]");
    EXPECT_EQ(toText(SYSTEM_INTEGRATOR_STATUS(0xE6), qx8), "0xe6 [STATUS_SLOT_EMPTY]");
}

TEST(StatusTexts, OnlyQx8GivesStatusNineAMeaning) {
    EXPECT_EQ(toText(_VEX_STATUS(9), qx8), "0x09 [VEX_STATUS_SUCCESS_REBOOT]");
    for (const auto set : {qx9, qx11, qx12}) EXPECT_EQ(toText(_VEX_STATUS(9), set), "0x09 [VEX_STATUS_RESERVED]");
}

TEST(StatusTexts, AValueWithoutANameShowsItsMessageSet) {
    EXPECT_EQ(toText(_VEX_STATUS(37), qx11), unnamed("0x25", "qx11::_VEX_STATUS"));
    EXPECT_EQ(toText(_VEX_SIGMA_SESSION_STATUS(20), qx9), unnamed("0x14", "qx9::_VEX_SIGMA_SESSION_STATUS"));
    EXPECT_EQ(toText(SESSMGR_STATUS(7), qx12), unnamed("0x07", "qx12::SESSMGR_STATUS"));
    EXPECT_EQ(toText(KOLMYR_PROVISIONING_STATUS(4), qx9), unnamed("0x04", "qx9::KOLMYR_PROVISIONING_STATUS"));
    EXPECT_EQ(toText(SYSTEM_INTEGRATOR_STATUS(0), qx8), unnamed("0x00", "qx8::SYSTEM_INTEGRATOR_STATUS"));
}

}  // namespace
}  // namespace kobr::qxi
