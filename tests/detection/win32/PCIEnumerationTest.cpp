#include <windows.h>

#include <cfgmgr32.h>
#include <gtest/gtest.h>

#include "Support/SystemError.h"
#include "SupportCore/BufferReader.h"
#include "detection/PCIUtils.h"
#include "simulator/win32/Machine.h"
#include "tests/common/Bytes.h"
#include "tests/common/Failure.h"
#include "tests/common/win32/Intercept.h"

namespace kobr {
namespace {

using namespace test;
using sim::PciDevice;

struct PCIEnumeration : testing::Test {
    sim::Machine machine{{.relay = sim::Machine::Relay::Absent}};
    sim::Attachment attachment;
    PCIUtilsImpl pci;
};

TEST_F(PCIEnumeration, ListsTheIdentifiersOfTheDevicesThatCanBeRead) {
    PciDevice unplugged = PciDevice::withIdentifiers({L"gone"});
    unplugged.present = false;
    machine.present(
        {{PciDevice::withIdentifiers({L"a", L"b"}), unplugged, PciDevice{}, PciDevice::withIdentifiers({L"c"})}});
    EXPECT_EQ(PCIHwUtils::RetrievePCIDevices(), std::vector<string_t>({L"a", L"b", L"c"}));

    const auto patch = INTERCEPT(CM_Get_DevNode_Registry_PropertyW, [](auto real, auto... arguments) {
        const CONFIGRET result = real(arguments...);
        return result == CR_SUCCESS ? CR_FAILURE : result;
    });
    EXPECT_TRUE(PCIHwUtils::RetrievePCIDevices().empty());
}

TEST_F(PCIEnumeration, KeepsTheFirstListThatIsNotEmpty) {
    machine.present({{PciDevice{}}});
    EXPECT_EQ(pci.GetNLB(), L"");
    machine.present({{PciDevice::memoryHub("E001"), PciDevice::controllerHub("E100")}});
    EXPECT_EQ(pci.GetJQD(), L"E001");
    machine.present({{PciDevice::controllerHub("D300")}});
    EXPECT_EQ(pci.GetNLB(), L"E100");
    EXPECT_EQ(PCIUtilsImpl().GetNLB(), L"D300");
}

TEST_F(PCIEnumeration, FailsOnAMalformedProperty) {
    machine.present({{PciDevice::controllerHub("D300"), PciDevice{hex("4100 4200")}}});
    EXPECT_EQ(failureOf<BufferReaderException>([&] { pci.GetNLB(); }),
              "KOBR\\SupportCore\\Buffer:29:Unable to skip - buffer too small");
}

TEST_F(PCIEnumeration, FailsWithoutAListOfDevices) {
    const auto failure = [&] { return failureOf<SysException>([&] { pci.GetJQD(); }); };
    EXPECT_EQ(failure(), "PCIHwUtils::RetrievePCIDevices:No active device interfaces found.");

    machine.present({{PciDevice::controllerHub("D300")}});
    const auto noList = FAIL_CALLS(CM_Get_Device_ID_ListW, CR_FAILURE, 0);
    EXPECT_EQ(failure(), "PCIHwUtils::RetrievePCIDevices:retrieving device interface list.");
    const auto noSize = FAIL_CALLS(CM_Get_Device_ID_List_SizeW, CR_FAILURE, 0);
    EXPECT_EQ(failure(), "PCIHwUtils::RetrievePCIDevices:retrieving device interface list size.");
}

}  // namespace
}  // namespace kobr
