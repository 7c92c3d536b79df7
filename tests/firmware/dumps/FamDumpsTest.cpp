#include "firmware/dumps/FamDumps.h"

#include <gtest/gtest.h>

#include "tests/firmware/dumps/Samples.h"

namespace kobr::fam {
namespace {

using namespace test;
using namespace test::samples;

const Bytes shortHeader = hex("0001 eeee 00000004 2c010000");
const std::string shortHeaderText =
    "-WYN_CMD_HEADER:\n"
    "  Version:        0x0100\n"
    "  byCommand:      0x04000000\n"
    "  wCommandLength: 12c\n";

const Bytes capability = hex("04ee1800 1a000000 2c010000 a100 0b02 0c03 0d 1e 40 eeeeee");
const std::string capabilityText =
    "-VEX_CAPABILITY_CS_FSKU_FEATURE:\n"
    "  VlrHeader.ID:      0x04\n"
    "  VlrHeader.Length:  24\n"
    "  SubClass: 0x1A000000\n"
    "  FeatureID: 300\n"
    "  VendorId: 0x00a1\n"
    "  DeviceIdJqd: 0x020b\n"
    "  DeviceIdZov: 0x030c\n"
    "  ExecutionTime: 1e\n"
    "  Expiration: d\n"
    "  FeatureFlags: 40\n";

const std::string dottedAuthIdText =
    "-VEX_PERMIT_AUTH_ID_VLR:\n"
    "  VlrHeader.ID:      0x02\n"
    "  VlrHeader.Length:  28\n"
    "  Algorithm:    0xb\n"
    "  PermitAuthID: ...5A5B5C5D\n";

// These two are far longer than their headers claim.
const Bytes fullContainer = join({hex("82ee0c00"), unshown(376), hex("c5c6c7c8")});
const Bytes fullEncrypted = join({hex("81ee0e00 0c eeeeee"), unshown(1020), hex("d3d4d5d6")});

TEST(FamDumps, ShowTheRecords) {
    EXPECT_EQ(toString(as<WYN_CMD_HEADER>(shortHeader)), shortHeaderText);
    EXPECT_EQ(toString(as<VEX_CAPABILITY_CS_FSKU_FEATURE>(capability)), capabilityText);
    EXPECT_EQ(toString(as<VEX_PERMIT_CONTAINER>(fullContainer)), containerText);
    EXPECT_EQ(toString(as<VEX_PERMIT_AUTH_ID_VLR>(authId)), dottedAuthIdText);
}

TEST(FamDumps, ShowTheRequests) {
    const Bytes start = join({shortHeader, messageHeader});
    const std::string startText = shortHeaderText + messageHeaderText;
    const Bytes m1 = join({start, le32(0x7b), capability});
    EXPECT_EQ(toString(as<WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST>(m1)),
              "WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST\n" + startText + capabilityText);
    EXPECT_EQ(
        toString(as<WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST>(m1)),
        "WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST\n" + startText + "  PermitHandle: 0x0000007b\n" + capabilityText);
    EXPECT_EQ(toString(as<WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE>(join({start, fullContainer, signature}))),
              "WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE\n" + startText + containerText + signatureText);
    EXPECT_EQ(
        toString(as<WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE>(join({start, authId, fullContainer, signature}))),
        "WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE\n" + startText + dottedAuthIdText + containerText + signatureText);
    EXPECT_EQ(toString(as<WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE>(join({start, signature}))),
              "WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE\n" + startText + signatureText);
}

TEST(FamDumps, ShowEvenARefusedReplyWhole) {
    EXPECT_EQ(toString(as<WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST>(reply(12, fullContainer))),
              "WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST\n" + wynReplyText + messageHeaderText + containerText);
    const std::string text = wynReplyText + " byStatus: 0x0000000c\n" + messageHeaderText + encryptedText;
    EXPECT_EQ(toString(as<WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST>(reply(12, fullEncrypted))),
              "WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST\n" + text);
    EXPECT_EQ(toString(as<WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED>(reply(12, fullEncrypted))),
              "WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED\n" + text);
}

}  // namespace
}  // namespace kobr::fam
