#pragma once

#include <cstdio>

#include "simulator/firmware/Platforms.h"
#include "simulator/win32/Hardware.h"

namespace sim {

// The PCI devices by which the library detects this platform, and the hub's device interface.
inline Hardware hardwareOf(const Platform& platform) {
    Hardware hardware;
    const auto add = [&](PciDevice (*make)(std::string_view), uint16_t deviceId) {
        char text[5];
        std::snprintf(text, sizeof text, "%04X", deviceId);
        if (deviceId != 0) hardware.devices.push_back(make(text));
    };
    add(PciDevice::memoryHub, platform.memoryHub);
    add(PciDevice::controllerHub, platform.ioHub);
    add(PciDevice::controllerHub, platform.controllerHub);
    return hardware;
}

}  // namespace sim
