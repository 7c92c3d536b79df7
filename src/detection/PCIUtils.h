#pragma once

#include <vector>

#include "SupportCore/Text.h"

// The hardware identifiers of all present devices. One thread at a time may use an object.
class PCIHwUtils {
public:
    virtual ~PCIHwUtils() = default;

    // Enumerates until an enumeration has found something, and keeps that list from then on.
    virtual const std::vector<kobr::string_t>& GetPCIDevices();

    // Asks Windows, and leaves out a device that cannot be read. Throws SysException when there is no list of devices,
    // and kobr::BufferReaderException for a malformed identifier.
    static std::vector<kobr::string_t> RetrievePCIDevices();

private:
    std::vector<kobr::string_t> devices_;
};

namespace kobr {

// Finds the platform's chips. A device identifier is spelled as Windows spells it, and is empty for a missing chip.
class PCIUtils : public PCIHwUtils {
public:
    virtual string_t GetJQD() = 0;  // the memory controller hub
    virtual string_t GetZOV() = 0;  // the input/output controller hub
    virtual string_t GetNLB() = 0;  // the platform controller hub

    virtual bool IsVendorDevicePresent(const string_t& deviceId) = 0;

    // The first device whose hardware identifier contains `pattern`, among either the vendor's devices or all others.
    virtual string_t GetValueByPCIID(const string_t& pattern, bool vendorDevice) = 0;
};

class PCIUtilsImpl : public PCIUtils {
public:
    string_t GetJQD() override;
    string_t GetZOV() override;
    string_t GetNLB() override;
    bool IsVendorDevicePresent(const string_t& deviceId) override;
    string_t GetValueByPCIID(const string_t& pattern, bool vendorDevice) override;
};

}  // namespace kobr
