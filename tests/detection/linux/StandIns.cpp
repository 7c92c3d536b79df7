// On Linux the library finds no PCI device.
#include "detection/PCIUtils.h"

std::vector<kobr::string_t> PCIHwUtils::RetrievePCIDevices() {
    return {};
}
