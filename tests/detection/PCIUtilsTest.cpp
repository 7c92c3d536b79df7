#include <gtest/gtest.h>

#include "SupportCore/BufferReader.h"
#include "detection/HardwareIds.h"
#include "detection/PCIUtils.h"
#include "tests/common/Bytes.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"

namespace kobr {
namespace {

using namespace test;
using Ids = std::vector<string_t>;

struct Devices : PCIUtilsImpl {
    Devices(std::initializer_list<string_t> hardwareIds) : ids(hardwareIds) {}
    const Ids& GetPCIDevices() override { return ids; }

    Ids ids;
};

TEST(PCIUtils, FindsTheVendorsFirstDeviceOfEachClass) {
    Devices devices = {
        L"PCI\\VEN_0BAD&DEV_1111&CC_060000", L"PCI\\VEN_F5A1&DEV_2222&SUBSYS_00000000&REV_01",
        L"PCI\\VEN_F5A1&DEV_F0F1&CC_060100", L"PCI\\VEN_F5A1&DEV_3333&CC_060100",
        L"PCI\\VEN_F5A1&DEV_e0Ab&CC_060000",
    };
    EXPECT_EQ(devices.GetJQD(), L"e0Ab");
    EXPECT_EQ(devices.GetZOV(), L"F0F1");
    EXPECT_EQ(devices.GetValueByPCIID(L"&CC_060000", false), L"1111");
    EXPECT_EQ(devices.GetValueByPCIID(L"&CC_060100", false), L"");

    LogCapture log;
    EXPECT_EQ(devices.GetNLB(), L"F0F1");
    EXPECT_EQ(log.text(),
              "[DBG] PCIUtilsImpl::GetNLB called.\n"
              "[DBG] PCIUtilsImpl::GetValueByPCIID called. PciID=&CC_060100, QuarnDevice=true.\n"
              "[DBG] PCIUtilsImpl::GetValueByPCIID: Result=F0F1.\n");
}

TEST(PCIUtils, TakesWhatTheFirstMatchHasOfADeviceIdentifier) {
    EXPECT_EQ(Devices({L"PCI\\VEN_F5A1&CC_060100&DEV_F0"}).GetZOV(), L"F0");
    EXPECT_EQ(Devices({L"PCI\\VEN_F5A1&CC_060100&DEV_"}).GetZOV(), L"");
    EXPECT_EQ(Devices({L"PCI\\VEN_F5A1&CC_060100", L"PCI\\VEN_F5A1&DEV_F0F1&CC_060100"}).GetZOV(), L"");
}

TEST(PCIUtils, LooksForAVendorDeviceUpToTheFirstOneWithoutAnIdentifier) {
    Devices devices = {L"ACPI\\PNP0000", L"PCI\\VEN_0BAD&DEV_1111", L"PCI\\VEN_F5A1&DEV_F0F1&REV_01",
                       L"PCI\\VEN_F5A1&CC_0601", L"PCI\\VEN_F5A1&DEV_2222"};
    EXPECT_TRUE(devices.IsVendorDevicePresent(L"F0F1"));
    for (const wchar_t* absent : {L"f0f1", L"F0F", L"1111", L"2222"}) {
        EXPECT_FALSE(devices.IsVendorDevicePresent(absent)) << absent;
    }
}

Ids idsOf(const Bytes& property) {
    Ids ids;
    appendHardwareIds(property, ids);
    return ids;
}

TEST(HardwareIds, AreTheNonEmptyStringsOfTheProperty) {
    EXPECT_EQ(idsOf(hex("4100 4200 0000  0001 0000  0000")), Ids({L"AB", L"\u0100"}));
    EXPECT_EQ(idsOf(hex("4100 0000")), Ids({L"A"}));
    EXPECT_EQ(idsOf(hex("0000  4100 0000")), Ids({L"A"}));
    EXPECT_EQ(idsOf(hex("0000")), Ids());
}

TEST(HardwareIds, RefuseAPropertyThatEndsTooSoon) {
    for (const char* property : {"4100 4200", "4100 00", "4100 0000 42", "00"}) {
        EXPECT_EQ(failureOf<BufferReaderException>([&] { idsOf(hex(property)); }),
                  "KOBR\\SupportCore\\Buffer:29:Unable to skip - buffer too small")
            << property;
    }
    EXPECT_EQ(failureOf<BufferReaderException>([] { idsOf({}); }),
              "KOBR\\SupportCore\\Buffer:29:Unable to peek - not enough data in the buffer");
}

}  // namespace
}  // namespace kobr
