#include "SupportCore/EnumText.h"

#include <algorithm>

#include "SupportCore/Text.h"

const char* findEnumName(int32_t value, std::span<const EnumName> names) {
    const auto row = std::ranges::find(names, value, &EnumName::value);
    return row == names.end() ? nullptr : row->name;
}

std::string enumText(int32_t value, std::span<const EnumName> names, std::string_view typeName) {
    std::string text = "0x" + toHexByteText(value) + " [";
    if (const char* name = findEnumName(value, names)) {
        text += name;
    } else {
        text += "string representation not defined for this value of enum ";
        text += typeName;
    }
    return text + "]";
}
