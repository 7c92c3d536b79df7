#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "SupportCore/EnumText.h"
#include "SupportCore/LogOutlet.h"
#include "SupportCore/Text.h"

// One log line, written when the item goes out of scope, which is usually the end of the statement:
//
//     LogItem("kobr::detect").info() << "NLB=" << nlb;
//
// The level is DBG unless one is set. Nothing here throws, so destructors and handlers may log: a line for which there
// is no memory is lost.
class LogItem {
public:
    LogItem() = default;
    // Begins "function: ".
    explicit LogItem(const char* function) noexcept;
    // Begins "scope::function: ", for code that serves several classes.
    LogItem(const char* scope, const char* function) noexcept;
    // Begins "[0xaddress] ", and with a function "[0xaddress] [function] ".
    explicit LogItem(const void* object, const char* function = nullptr) noexcept;
    LogItem(const LogItem&) = delete;
    LogItem& operator=(const LogItem&) = delete;
    ~LogItem();

    LogItem& at(LogLevel level) noexcept;
    LogItem& verbose() noexcept { return at(LogLevel::VER); }
    LogItem& debug() noexcept { return at(LogLevel::DBG); }
    LogItem& info() noexcept { return at(LogLevel::INF); }
    LogItem& error() noexcept { return at(LogLevel::ERR); }
    LogItem& fatal() noexcept { return at(LogLevel::FTL); }

    LogItem& setNumberMode(NumberMode mode) noexcept;

    LogItem& append(std::string_view utf8) noexcept;
    LogItem& append(std::wstring_view text) noexcept;

    LogItem& operator<<(NumberMode mode) noexcept { return setNumberMode(mode); }
    LogItem& operator<<(std::string_view utf8) noexcept { return append(utf8); }
    LogItem& operator<<(std::wstring_view text) noexcept { return append(text); }
    LogItem& operator<<(const char* utf8) noexcept { return append(utf8 ? utf8 : "NULL"); }
    LogItem& operator<<(const wchar_t* text) noexcept { return append(text ? text : L"NULL"); }

    // A bool is a word, and a byte is always two hexadecimal digits. Other integers follow the number mode.
    template <std::integral Integer>
    LogItem& operator<<(Integer value) noexcept {
        if constexpr (std::same_as<Integer, bool>) {
            return append(value ? "true" : "false");
        } else if constexpr (sizeof value == 1) {
            static_assert(std::same_as<Integer, uint8_t>, "Insert a character as a text");
            return append(value < 0x10 ? "0" : "").appendNumber(value, NumberMode::Hex);
        } else {
            const auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
            if (numberMode_ == NumberMode::Hex || value >= Integer{}) return appendNumber(bits, numberMode_);
            return append("-").appendNumber(0 - static_cast<uint64_t>(value), numberMode_);
        }
    }

    // An enumeration without a text form is a plain number.
    template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
    LogItem& operator<<(Enum value) noexcept {
        if constexpr (NamedEnum<Enum>) {
            return attempt([&] { append(toText(value)); });
        } else {
            return *this << static_cast<std::underlying_type_t<Enum>>(value);
        }
    }

private:
    LogItem& appendNumber(uint64_t value, NumberMode mode) noexcept;

    LogItem& attempt(auto change) noexcept {
        try {
            change();
        } catch (...) {
            lost_ = true;
        }
        return *this;
    }

    kobr::string_t text_;
    NumberMode numberMode_ = NumberMode::Decimal;
    LogLevel level_ = LogLevel::DBG;
    bool lost_ = false;
};
