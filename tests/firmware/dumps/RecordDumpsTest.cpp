#include <gtest/gtest.h>

#include "firmware/dumps/DovDumps.h"
#include "firmware/dumps/Dump.h"
#include "firmware/dumps/Qx8Dumps.h"
#include "firmware/dumps/Qx9Dumps.h"
#include "tests/firmware/dumps/Samples.h"

namespace kobr {
namespace {

using namespace test;
using namespace test::samples;

TEST(HexTail, KeepsEightDigitsAndFillsWithX) {
    EXPECT_EQ(HexTail(""), "");
    EXPECT_EQ(HexTail("AB"), "XXXXXXAB");
    EXPECT_EQ(HexTail("01234567"), "01234567");
    EXPECT_EQ(HexTail("0123456789"), "23456789");
}

TEST(RecordDumps, HeadersAreHexadecimalOnDovAndDecimalFromQx8On) {
    EXPECT_EQ(dov::toString(as<WYN_CMD_HEADER>(commandHeader)), wynCommandText);
    EXPECT_EQ(qx9::toString(as<VEX_CMD_HEADER>(commandHeader)), vexCommandText);
    EXPECT_EQ(dov::toString(as<WYN_RSP_HEADER>(replyHeader)), wynReplyText);
    EXPECT_EQ(qx9::toString(as<VEX_RSP_HEADER>(replyHeader)), vexReplyText);
}

TEST(RecordDumps, TheRecordsOfAMessageReadAlikeEverywhere) {
    const auto header = as<VEX_MESSAGE_HEADER>(messageHeader);
    EXPECT_EQ(dov::toString(header), messageHeaderText);
    EXPECT_EQ(qx8::toString(header), messageHeaderText);
    EXPECT_EQ(qx9::toString(header), messageHeaderText);
    EXPECT_EQ(dov::toString(as<VEX_SIGNATURE_VLR>(signature)), signatureText);
    EXPECT_EQ(dov::toString(as<VEX_PERMIT_AUTH_ID_VLR>(authId)), authIdText);
}

TEST(RecordDumps, FeaturesHaveFourForms) {
    const auto features = as<VEX_PERMIT_FEATURES>(hex("1e 0a 40 c8"));
    const std::string expiration =
        "-VEX_PERMIT_FEATURES:\n"
        "  ExecutionTime: 10\n"
        "  Expiration: 30\n"
        "  FeatureFlags: 64\n";
    const std::string deletionPeriod =
        "-VEX_PERMIT_FEATURES:\n"
        "  ExecutionTime:  10\n"
        "  DeletionPeriod: 30\n"
        "  FeatureFlags:   64\n"
        "  Period:         200\n";
    EXPECT_EQ(dov::toString(features), expiration);
    EXPECT_EQ(qx9::toExpirationString(features), expiration + "  Period: 200\n");
    EXPECT_EQ(qx8::toString(features), deletionPeriod);
    EXPECT_EQ(qx9::toString(features), "\n" + deletionPeriod);
}

TEST(RecordDumps, ShowAChipsetCapability) {
    const auto capability = as<VEX_CAPABILITY_CS_FSKU_FEATURE>(hex("04ee1400 1a000000 2c010000 a100 eeee 0b02 eeee"));
    const std::string lines =
        "  VlrHeader.ID:      0x04\n"
        "  VlrHeader.Length:  20\n"
        "  SubClass: 0x1A000000\n"
        "  FeatureID: 300\n"
        "  VendorId: 0x00a1\n"
        "  DeviceIdNlb: 0x020b\n";
    EXPECT_EQ(dov::toString(capability), "-VEX_CAPABILITY_CS_FSKU_FEATURE:\n" + lines);
    EXPECT_EQ(qx8::toString(capability), "-VEX_CAPABILITY_DESC_WYN_VLR:\n" + lines);
}

TEST(RecordDumps, ShowDovsProcessorCapability) {
    const Bytes bytes =
        join({hex("04ee6c00 1a000000"), unshown(44), counting(32, 0x20), hex("a100"), unshown(18), hex("bc000000")});
    EXPECT_EQ(dov::toString(as<CPU_VEX_CAPABILITY_CS_FSKU_FEATURE>(bytes)),
              "-CPU_VEX_CAPABILITY_CS_FSKU_FEATURE:\n"
              "  VlrHeader.ID:      0x04\n"
              "  VlrHeader.Length:  108\n"
              "  SubClass: 0x1A000000\n"
              "  FeatureID: 202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F\n"
              "  VendorId: 0x00a1\n"
              "  CpuComplexID: 0x00bc\n");
}

TEST(RecordDumps, ShowTheLargeProcessorCapabilityWhole) {
    const Bytes pinfo = hex("b1000000 b2000000 b3000000 b4000000");
    const Bytes fuses =
        hex("c1000000 c2000000 f1f2f3f4f5f6f7f8 c3000000 c4000000 c5000000 c6000000 c7000000 c8000000 c9000000");
    const auto capability = as<VEX_CAPABILITY_DESC_CPU_VLR>(
        join({hex("04eeb804 1a000000 1b000000"), pinfo, counting(32, 0x40), counting(8, 0x6A), hex("0b02"), unshown(30),
              fuses, counting(32, 0x20), hex("a100 eeee ab"), zeros(1022), hex("cd 1c000000")}));
    const std::string vlbData = "  VLB_DATA: 0xAB" + std::string(2044, '0') + "CD\n";
    const std::string pinfoText =
        "-PINFO:\n"
        "  PINFO_ID: 0x000000b1\n"
        "  PINFO_CP: 0x000000b2\n"
        "  PINFO_UG_0: 0x000000b3\n"
        "  PINFO_UG_1: 0x000000b4\n";
    const std::string fusesText =
        "-CPUC_FUSE_OVR_MAP:\n"
        "  CCID_M: 0x000000c1\n"
        "  CCID_V: 0x000000c2\n"
        "  CCSM_H: 0xF1F2F3F4F5F6F7F8\n"
        "  CCFO_RL: 0x000000c3\n"
        "  CCFORO_M: 0x000000c4\n"
        "  CCFORO_V: 0x000000c5\n"
        "  CCFOLR_O: 0x000000c6\n"
        "  CCFOLR_V: 0x000000c7\n"
        "  CPUVDM_NLBBDFBR: 0x000000c8\n"
        "  CPUVDM_NLBBDFRR: 0x000000c9\n";

    EXPECT_EQ(qx8::toString(as<PINFO>(pinfo)), pinfoText);
    EXPECT_EQ(qx8::toString(as<CPUC_FUSE_OVR_MAP>(fuses)), fusesText);
    EXPECT_EQ(qx8::toString(capability),
              "-VEX_CAPABILITY_DESC_CPU_VLR:\n"
              "  VlrHeader.ID:      0x04\n"
              "  VlrHeader.Length:  1208\n"
              "  SubClass: 0x0000001a\n"
              "  BundleId: 0x0000001b\n" +
                  pinfoText +
                  "  CpuPseudoID: 0x404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F\n"
                  "  Rand1: 0x6A6B6C6D6E6F7071\n"
                  "  DeviceIdNlb: 0x020b\n" +
                  fusesText +
                  "  FeatureID: 0x202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F\n"
                  "  VendorId: 0x00a1\n" +
                  vlbData + "  Flags: 0x0000001c\n");
    EXPECT_EQ(qx9::toString(capability),
              "-CPU_VEX_CAPABILITY_CS_FSKU_FEATURE:\n"
              "  VlrHeader.ID:      0x04\n"
              "  VlrHeader.Length:  1208\n"
              "  SubClass: 0x1A000000\n"
              "  FeatureID: 202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F\n"
              "  VendorId: 0x00a1\n"
              "  CpuComplexID: 0x00b1\n"
              "  BundleId: 0x001b\n"
              "  Flags: 0x0000001c\n"
              "  DeviceIdNlb: 0x020b\n"
              "  CpuPseudoID: 0x404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F\n"
              "  Rand1: 0x6A6B\n" +
                  vlbData);
}

}  // namespace
}  // namespace kobr
