// How the driver's device is found. RV7 has an interface class of its own, and all other platforms share one.
#pragma once

#include <cstdint>

#include "SupportCore/Text.h"
#include "detection/PlatformType.h"

namespace kobr {

struct DeviceInterfaceListSize {
    uint32_t result;      // of the configuration manager; 0 is success
    uint32_t characters;  // with the list's terminator, so 1 means that no device is present
};

// Asks how long the list of the platform's present device interfaces is. Logs nothing.
DeviceInterfaceListSize queryDeviceInterfaceListSize(PlatformType platform);

// The path of the first present one. Logs each step, and throws QxiException when the list cannot be had.
string_t findDevicePath(PlatformType platform);

}  // namespace kobr
