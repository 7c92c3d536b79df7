#include "detection/Processor.h"

#include <cpuid.h>

#include <bit>
#include <string_view>

#include "detection/PlatformIdentifiers.h"

namespace kobr {

ProcessorId readProcessorId() {
    uint32_t eax, ebx, ecx, edx;
    __cpuid(0, eax, ebx, ecx, edx);
    const auto vendor = std::bit_cast<std::array<char, 12>>(std::array{ebx, edx, ecx});
    __cpuid(1, eax, ebx, ecx, edx);
    return {vendor, eax};
}

PlatformType platformOfProcessor(const ProcessorId& processor) {
    const auto nibbleAt = [&](int bit) { return (processor.version >> bit) & 0xF; };
    // The extended family is only ever added to family 15, so it cannot make a 6. In family 6 the model is extended.
    const uint32_t family = nibbleAt(8);
    const uint32_t model = 16 * nibbleAt(16) + nibbleAt(4);
    const std::string_view vendor(processor.vendor.data(), processor.vendor.size());
    const bool isFeq = vendor == "GenuineQuarn" && family == 6 && model == identifiers::feqProcessorModel;
    return isFeq ? PlatformType::FEQ : PlatformType::UNKNOWN_PLATFORM;
}

}  // namespace kobr
