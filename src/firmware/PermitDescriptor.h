#pragma once

#include <cstdint>

#include "SupportCore/Buffer.h"
#include "SupportCore/ResourceException.h"
#include "detection/PlatformType.h"

namespace kobr {

// Input that cannot be turned into a firmware request. The code is its resource ID.
class InvalidDataError : public ResourceExceptionStream<InvalidDataError, ResourceException> {
public:
    enum Code : uint32_t { ExpirationPeriod = 0, UpgradeType = 2 };

    explicit InvalidDataError(Code code) : ResourceExceptionStream(code) {}
};

// A chipset or processor permit to create or exchange, from which the library builds the capability descriptor itself.
struct PermitDescriptor {
    static constexpr uint8_t nonStandardExpirationFlag = 0x40;

    // Throws InvalidDataError for a period that has no option.
    static uint8_t GetExpirationOption(uint32_t days);

    uint32_t permitType = 0;
    uint32_t featureId = 0;        // of a chipset permit
    Buffer complexFeatureId = {};  // of a processor permit
    uint16_t VendorID = 0;
    uint16_t DeviceID_JQD = 0;
    uint16_t DeviceID_ZOV = 0;
    uint16_t DeviceID_NLB = 0;
    uint32_t CPUComplexID = 0;
    uint8_t expirationOption = 0;
    uint8_t deletionPeriod = 0;
    uint8_t executionTime = 0;
    uint8_t flags = 0;
    uint16_t classId = 0;
    PlatformType platformType = PlatformType::UNKNOWN_PLATFORM;
    bool ConfirmationRequired = false;
    uint32_t seconds = 0;  // the time stamp of the request
    uint32_t microseconds = 0;
};

}  // namespace kobr
