#include "SupportCore/ResourceException.h"

#include "SupportCore/EnumText.h"

const char* ConfigError::getErrorReason() const {
    static constexpr EnumName texts[] = {
        {Generic, "Generic Exception"},
        {MissingConfig, "Missing config"},
        {MissingConfigItem, "Missing config item"},
        {InvalidValue, "Invalid configuration item value"},
    };
    const char* text = findEnumName(static_cast<int32_t>(reason_), texts);
    return text ? text : "";
}
