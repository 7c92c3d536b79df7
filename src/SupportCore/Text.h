// Conversions between narrow text, wide text and numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kobr {
using string_t = std::wstring;  // paths, device identifiers and log lines
}

// How the integers that follow are written into a log line or an exception's text.
enum class NumberMode : uint32_t { Hex = 0, Decimal = 1 };

// Bytes that are not valid UTF-8 become the replacement character.
kobr::string_t utf8ToWide(std::string_view text);

std::string wideToUtf8(std::wstring_view text);

// Narrows to the user's code page, and stops at the first character that has no single-byte form there.
std::string wideToNarrow(std::wstring_view text);

// Lower case, no prefix, filled with zeros to at least `width` digits.
std::string toHex(uint64_t value, size_t width = 0);

// At least two digits; a negative value shows its 32-bit pattern.
std::string toHexByteText(int32_t value);

// Two upper-case digits for each byte. A null pointer or a length below 1 gives an empty text.
std::string BytesToHexString(const uint8_t* bytes, int32_t length);
std::string BytesToHexString(std::span<const uint8_t> bytes);

// Reads a decimal number as a stream does: leading white space is skipped and whatever follows the number is ignored.
// After a failure `value` holds what the stream left there. Defined for bool, int32_t and uint32_t.
template <typename Number>
bool parseNumber(const std::string& text, Number& value);
