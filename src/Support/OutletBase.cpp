#include "Support/OutletBase.h"

#include "SupportCore/EnumText.h"

const char* logLevelName(LogLevel level) {
    using enum LogLevel;
    static constexpr EnumName names[] = {
        KOBR_ENUM_NAME(VER), KOBR_ENUM_NAME(DBG), KOBR_ENUM_NAME(INF), KOBR_ENUM_NAME(ERR), KOBR_ENUM_NAME(FTL),
    };
    return findEnumName(static_cast<int32_t>(level), names);
}

kobr::string_t taggedMessage(const kobr::string_t& message, LogLevel level) {
    const char* name = logLevelName(level);
    return name ? L'[' + utf8ToWide(name) + L"] " + message : message;
}
