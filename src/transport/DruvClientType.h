#pragma once

#include <cstdint>
#include <string>

#include "SupportCore/EnumText.h"

namespace kobr {

// The application in the firmware that a command is for.
enum class DruvClientType : uint32_t {
    VexClient,   // licensing
    WobeClient,  // remote management
    TarfClient,  // firmware update
    BoxuClient,  // the controller's kernel
    ZunkClient,  // protected media path
};

std::string toText(DruvClientType client);

}  // namespace kobr
