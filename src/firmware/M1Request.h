#pragma once

#include <cstdint>

#include "firmware/VexRecords.h"

// What starts a permit transaction.
struct M1Request {
    uint32_t seconds = 0;  // since 1900
    uint32_t microseconds = 0;
    uint32_t permitId = 0;  // the installed permit that an exchange replaces
    uint16_t classId = 0;
    uint8_t deletionPeriod = 0;
    uint8_t featureFlags = 0;
    uint8_t period = 0;
};

namespace kobr {

// Now, as a request carries it: seconds since 1900 modulo 2^32, and whole milliseconds counted in microseconds.
VexTimeStamp currentTimeStamp();

}  // namespace kobr
