#include "SupportCore/Text.h"

#include <charconv>
#include <sstream>

std::string toHex(uint64_t value, size_t width) {
    char digits[16];
    const size_t count = std::to_chars(std::begin(digits), std::end(digits), value, 16).ptr - digits;
    std::string text(width > count ? width - count : 0, '0');
    text.append(digits, count);
    return text;
}

std::string toHexByteText(int32_t value) {
    return toHex(static_cast<uint32_t>(value), 2);
}

std::string BytesToHexString(const uint8_t* bytes, int32_t length) {
    if (!bytes || length < 1) return {};
    return BytesToHexString({bytes, static_cast<size_t>(length)});
}

std::string BytesToHexString(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(2 * bytes.size(), '\0');
    auto out = text.begin();
    for (const uint8_t byte : bytes) {
        *out++ = digits[byte >> 4];
        *out++ = digits[byte & 0xF];
    }
    return text;
}

template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
    std::istringstream stream(text);
    stream.exceptions(std::ios::badbit);  // or a lack of memory would pass for a text that is no number
    return !(stream >> value).fail();
}

template bool parseNumber(const std::string&, bool&);
template bool parseNumber(const std::string&, int32_t&);
template bool parseNumber(const std::string&, uint32_t&);
