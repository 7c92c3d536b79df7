// The one form in which every enumeration is logged: "0x06 [QxiException::DRUV_COMM_FAILED]".
//
// An enumeration takes part by having a function `std::string toText(E)` in its own namespace. It can then be inserted
// into a stream, a log line or an exception.
#pragma once

#include <concepts>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

struct EnumName {
    template <typename Enum>
    constexpr EnumName(Enum enumerator, const char* text) : value(static_cast<int32_t>(enumerator)), name(text) {}

    int32_t value;
    const char* name;
};

// A row of a name table that spells the enumerator as the source does.
#define KOBR_ENUM_NAME(enumerator) \
    { enumerator, #enumerator }

// The name of `value`, or null.
const char* findEnumName(int32_t value, std::span<const EnumName> names);

// `typeName`, the qualified name of the type, is shown for a value that has no name.
std::string enumText(int32_t value, std::span<const EnumName> names, std::string_view typeName);

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
    { toText(value) } -> std::same_as<std::string>;
};

template <NamedEnum Enum>
std::ostream& operator<<(std::ostream& stream, Enum value) {
    return stream << toText(value);
}

namespace kobr {
using ::operator<<;
}
