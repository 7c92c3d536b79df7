// The platforms that the simulator can present.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sim {

// In the order of their age, so that they can be compared.
enum class Generation { Fam, Dov, Wul, Qx8, Qx9, Qx10, Qx11, Qx12 };

struct Platform {
    std::string_view name;
    uint32_t code;          // the internal platform type that the library ends up with
    uint32_t detectedCode;  // what detection says, which is 3 (WUL) for both kinds of WUL_QX8
    Generation generation;

    // PCI device IDs; 0 where the platform has no such hub.
    uint16_t controllerHub = 0;  // NLB
    uint16_t memoryHub = 0;      // JQD
    uint16_t ioHub = 0;          // ZOV

    bool served = true;            // false: detection knows it, but the library has no command set for it
    bool speaksSigma10 = false;    // provisioned without an X.509 certificate, and never asks for a re-key
    bool answersWulProbe = false;  // a QX8 firmware that still tells its version in Wul's format

    // FEQ is known by its processor and RV7 is a device of its own, so no PCI bus can present those two.
    constexpr bool hasHub() const { return controllerHub != 0 || memoryHub != 0; }
};

// In the order of their codes. Besides the platforms' own names there are "WUL_QX8_LITE", "UNSERVED_28" and
// "UNSERVED_29".
std::span<const Platform> platforms();

// Case is ignored. For an unknown name the first gives null and the second throws std::invalid_argument.
const Platform* findPlatform(std::string_view name);
const Platform& platformNamed(std::string_view name);

uint16_t pciVendor();

}  // namespace sim
