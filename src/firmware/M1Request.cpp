#include "firmware/M1Request.h"

#include <chrono>

namespace kobr {

VexTimeStamp currentTimeStamp() {
    using namespace std::chrono;
    constexpr uint32_t secondsFrom1900To1970 = 0x83AA7E80;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return {static_cast<uint32_t>(now / 1000 + secondsFrom1900To1970), static_cast<uint32_t>(now % 1000 * 1000)};
}

}  // namespace kobr
