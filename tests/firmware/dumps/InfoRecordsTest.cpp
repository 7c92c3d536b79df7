#include <gtest/gtest.h>

#include "firmware/PermitInfo.h"
#include "firmware/PlatformInfo.h"
#include "tests/common/Bytes.h"
#include "tests/common/LogCapture.h"

namespace kobr {
namespace {

using namespace test;

TEST(PlatformInfo, IsLoggedInHexadecimalBelowItsVersion) {
    PlatformInfo info = {12, 0xf5a1, 0xe0, 0xe1, 0xe2, 0x1abcd, true, PlatformType::JOM, {{16, 27}}};
    info.Plugins.resize(10, {2, 1});
    std::string expected =
        "[INF] PrintPlatformInfo: PlatformInfo:\n"
        "  Version:          12\n"
        "  VendorID:         0xf5a1\n"
        "  DeviceID_JQD:     0xe0\n"
        "  DeviceID_ZOV:     0xe1\n"
        "  DeviceID_NLB:     0xe2\n"
        "  CPUComplexID:     0x1abcd\n"
        "  Pending message:  true\n"
        "  Type:             0x0a [JOM]\n"
        "  Plugins count:    a\n"
        "    oVRA plugin: class=10, subclass=1b\n";
    for (int i = 0; i < 9; ++i) expected += "    oVRA plugin: class=2, subclass=1\n";

    LogCapture log;
    PrintPlatformInfo(info);
    EXPECT_EQ(log.lines, std::vector{expected});
}

TEST(PermitInfo, ReadsInHexadecimal) {
    const PermitInfo info = {
        0xa1, 0xa2, Buffer(hex("0aff")), {0xa3, 0xa4}, {0xa5, 0xa6}, 0xa7, 0xa8, 0xa9, 0xaa, 0xab, 0xac, 0xad, 0xae,
        0xaf, true};
    EXPECT_EQ(PrintPermitInfo(info),
              "PrintPermitInfo:\n"
              "  PermitType:       0xa1\n"
              "  DeviceID_JQD:     0xa7\n"
              "  DeviceID_ZOV:     0xa8\n"
              "  DeviceID_NLB:     0xa9\n"
              "  CPUComplexID:     0xaa\n"
              "  ClassID:          0xae\n"
              "  ExpirationOption: 0xad\n"
              "  NumFeatureIds:    0xab\n"
              "  FeatureID:        0xa2\n"
              "  ComplexFeatureID    0AFF\n"
              "  PsPermitTimeStamp.Seconds:               a3\n"
              "  PsPermitTimeStamp.FractionOfSeconds:     a4\n"
              "  QxActivationTimeStamp.Seconds:           a5\n"
              "  QxActivationTimeStamp.FractionOfSeconds: a6\n"
              "  MtpExecutionTimeOption:                  0xac\n"
              "  PermitAttribute:                         0xaf\n");
}

TEST(PermitInfoEx, KeepsItsCapabilityThroughCopiesAndMoves) {
    std::vector<PermitInfoEx> permits;
    for (uint32_t id = 0; id < 5; ++id) {
        const PermitInfoEx original({.PermitID = id}, counting(id));
        permits.push_back(original);
    }
    for (uint32_t id = 0; id < 5; ++id) {
        EXPECT_EQ(uint32_t{permits[id].header().PermitID}, id);
        EXPECT_EQ(bytesOf(permits[id].capability()), counting(id));
    }
}

}  // namespace
}  // namespace kobr
