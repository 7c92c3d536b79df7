#include "detection/PCIUtils.h"

#include <optional>
#include <string_view>

#include "SupportCore/LogItem.h"
#include "detection/PlatformIdentifiers.h"

const std::vector<kobr::string_t>& PCIHwUtils::GetPCIDevices() {
    if (devices_.empty()) devices_ = RetrievePCIDevices();
    return devices_;
}

namespace kobr {
namespace {

constexpr wchar_t hostBridge[] = L"&CC_060000";
constexpr wchar_t isaBridge[] = L"&CC_060100";

string_t vendorPrefix() {
    return L"PCI\\VEN_" + utf8ToWide(identifiers::pciVendorId);
}

bool contains(const string_t& text, const string_t& piece) {
    return text.find(piece) != string_t::npos;
}

std::optional<std::wstring_view> deviceIdOf(std::wstring_view hardwareId) {
    constexpr std::wstring_view field = L"&DEV_";
    const size_t start = hardwareId.find(field);
    if (start == std::wstring_view::npos) return std::nullopt;
    return hardwareId.substr(start + field.size(), 4);
}

}  // namespace

string_t PCIUtilsImpl::GetJQD() {
    LogItem() << "PCIUtilsImpl::GetJQD called.";
    return GetValueByPCIID(hostBridge, true);
}

string_t PCIUtilsImpl::GetZOV() {
    LogItem() << "PCIUtilsImpl::GetZOV called.";
    return GetValueByPCIID(isaBridge, true);
}

string_t PCIUtilsImpl::GetNLB() {
    LogItem() << "PCIUtilsImpl::GetNLB called.";
    return GetValueByPCIID(isaBridge, true);
}

bool PCIUtilsImpl::IsVendorDevicePresent(const string_t& deviceId) {
    const string_t vendor = vendorPrefix();
    for (const string_t& hardwareId : GetPCIDevices()) {
        if (!contains(hardwareId, vendor)) continue;
        const auto found = deviceIdOf(hardwareId);
        if (!found) return false;
        if (*found == deviceId) return true;
    }
    return false;
}

string_t PCIUtilsImpl::GetValueByPCIID(const string_t& pattern, bool vendorDevice) {
    LogItem() << "PCIUtilsImpl::GetValueByPCIID called. PciID=" << pattern << ", QuarnDevice=" << vendorDevice << ".";
    const string_t vendor = vendorPrefix();
    string_t result;
    for (const string_t& hardwareId : GetPCIDevices()) {
        if (contains(hardwareId, vendor) != vendorDevice || !contains(hardwareId, pattern)) continue;
        result = deviceIdOf(hardwareId).value_or(L"");
        break;
    }
    LogItem() << "PCIUtilsImpl::GetValueByPCIID: Result=" << result << ".";
    return result;
}

}  // namespace kobr
