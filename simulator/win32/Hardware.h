// What the stand-in configuration manager lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulator/Peers.h"

namespace sim {

struct PciDevice {
    // The hardware-identifier property exactly as it is handed out, so it may be malformed. Empty means that the
    // device has no such property.
    Bytes property = {};
    bool present = true;  // a device that is not present is listed, but its node cannot be located

    // A well-formed property that holds these texts.
    static PciDevice withIdentifiers(const std::vector<std::wstring>& identifiers);

    // The platform vendor's hubs, by a device identifier such as "D300". An I/O controller hub and a platform
    // controller hub look alike.
    static PciDevice memoryHub(std::string_view deviceId);
    static PciDevice controllerHub(std::string_view deviceId);
};

struct Hardware {
    std::vector<PciDevice> devices = {};  // at most 64, with properties of at most 2048 bytes
    bool hubInterface = true;
    bool rv7Interface = false;
};

}  // namespace sim
