// A device's hardware-identifier property, from its bytes to the platform that it stands for.
#include <cstdio>

#include "Support/ConfigMemory.h"
#include "detection/HardwareIds.h"
#include "detection/PCIUtils.h"
#include "detection/PlatformDetection.h"
#include "simulator/firmware/Platforms.h"
#include "tests/fuzz/Harness.h"

namespace fuzz {
namespace {

struct Bus : kobr::PCIUtilsImpl {
    const std::vector<kobr::string_t>& GetPCIDevices() override { return ids; }

    std::vector<kobr::string_t> ids;
};

Bytes hardwareId(uint16_t device, const char* classCode) {
    if (device == 0) return {};
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "PCI\\VEN_%04X&DEV_%04X&CC_%s", sim::pciVendor(), device, classCode);
    Bytes units;
    for (int i = 0; i <= length; ++i) units = test::join({units, test::le16(text[i])});
    return units;
}

}  // namespace

bool run(ByteView input) {
    Bus bus;
    kobr::appendHardwareIds(input, bus.ids);
    size_t units = 0;
    for (const kobr::string_t& id : bus.ids) {
        require(!id.empty() && id.find(L'\0') == id.npos, "an identifier is one string that is not empty");
        units += id.size() + 1;
    }
    require(units * 2 <= input.size(), "each identifier ends inside the property");

    bus.IsVendorDevicePresent(L"5E6F");
    ConfigMemory config;
    config.setString("AvloChipsets", "1a2b:3c4d");
    config.setString("BrennChipsets", "5e6f");
    return kobr::detect(config, bus.GetJQD(), bus.GetZOV(), bus.GetNLB()) != PlatformType::UNKNOWN_PLATFORM;
}

std::vector<Seed> seeds() {
    std::vector<Seed> all;
    for (const sim::Platform& platform : sim::platforms()) {
        if (!platform.hasHub()) continue;
        all.push_back({std::string(platform.name),
                       test::join({hardwareId(platform.memoryHub, "060000"), hardwareId(platform.ioHub, "060100"),
                                   hardwareId(platform.controllerHub, "060100"), test::le16(0)})});
    }
    return all;
}

}  // namespace fuzz
