#include "firmware/PermitDescriptor.h"

#include <algorithm>

#include "SupportCore/LogItem.h"

namespace kobr {
namespace {

// The option is the index.
constexpr uint32_t expirationPeriods[] = {0, 7, 30, 60, 90, 5, 10};

}  // namespace

uint8_t PermitDescriptor::GetExpirationOption(uint32_t days) {
    const auto period = std::ranges::find(expirationPeriods, days);
    if (period == std::end(expirationPeriods)) {
        LogItem("kobr::PermitDescriptor::GetExpirationOption") << "Unexpected expiration period: " << days;
        throw InvalidDataError(InvalidDataError::ExpirationPeriod) << std::to_string(days);
    }
    return static_cast<uint8_t>(period - std::begin(expirationPeriods));
}

}  // namespace kobr
