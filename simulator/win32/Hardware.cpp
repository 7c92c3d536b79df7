#include "simulator/win32/Hardware.h"

#include "src/detection/PlatformIdentifiers.h"

namespace sim {
namespace {

PciDevice vendorDevice(std::string_view deviceId, const std::wstring& classCode) {
    const std::string narrow =
        std::string("PCI\\VEN_") + kobr::identifiers::pciVendorId + "&DEV_" + std::string(deviceId);
    const std::wstring device(narrow.begin(), narrow.end());
    return PciDevice::withIdentifiers({device + L"&SUBSYS_00000000&REV_01", device + L"&SUBSYS_00000000",
                                       device + L"&CC_" + classCode + L"00", device + L"&CC_" + classCode});
}

}  // namespace

PciDevice PciDevice::withIdentifiers(const std::vector<std::wstring>& identifiers) {
    std::wstring list;
    for (const std::wstring& identifier : identifiers) list += identifier + L'\0';
    list += L'\0';
    const auto* bytes = reinterpret_cast<const uint8_t*>(list.data());
    return {Bytes(bytes, bytes + list.size() * sizeof(wchar_t))};
}

PciDevice PciDevice::memoryHub(std::string_view deviceId) {
    return vendorDevice(deviceId, L"0600");
}

PciDevice PciDevice::controllerHub(std::string_view deviceId) {
    return vendorDevice(deviceId, L"0601");
}

}  // namespace sim
