#pragma once

#include <array>
#include <cstdint>

#include "detection/PlatformType.h"

namespace kobr {

// What the CPUID instruction reports.
struct ProcessorId {
    std::array<char, 12> vendor;  // leaf 0: EBX, EDX and ECX
    uint32_t version;             // leaf 1: EAX
};

ProcessorId readProcessorId();

// FEQ, the one platform that is told by its processor, or UNKNOWN_PLATFORM.
PlatformType platformOfProcessor(const ProcessorId& processor);

}  // namespace kobr
