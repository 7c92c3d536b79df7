#include <gtest/gtest.h>

#include "SupportCore/Text.h"

namespace {

TEST(HexText, ANumberHasAtLeastTwoLowerCaseDigits) {
    EXPECT_EQ(toHexByteText(5), "05");
    EXPECT_EQ(toHexByteText(255), "ff");
    EXPECT_EQ(toHexByteText(256), "100");
    EXPECT_EQ(toHexByteText(-1), "ffffffff");
    EXPECT_EQ(toHex(UINT64_MAX, 18), "00ffffffffffffffff");
}

TEST(HexText, EachByteHasTwoUpperCaseDigits) {
    const uint8_t bytes[] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(BytesToHexString(bytes, 3), "0AFF00");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");
    EXPECT_EQ(BytesToHexString(bytes, -1), "");
    EXPECT_EQ(BytesToHexString(nullptr, 3), "");
}

}  // namespace
