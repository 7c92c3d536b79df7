#include "transport/DruvClientType.h"

namespace kobr {

std::string toText(DruvClientType client) {
    using enum DruvClientType;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(VexClient),  KOBR_ENUM_NAME(WobeClient), KOBR_ENUM_NAME(TarfClient),
        KOBR_ENUM_NAME(BoxuClient), KOBR_ENUM_NAME(ZunkClient),
    };
    return enumText(static_cast<int32_t>(client), names, "kobr::DruvClientType");
}

}  // namespace kobr
