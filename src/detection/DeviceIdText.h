// The comparisons that detection makes on device identifiers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "SupportCore/Text.h"

namespace kobr {

string_t toLower(string_t text);

// The first word, where white space separates words; empty when there is none.
string_t firstToken(std::wstring_view text);

// Appends every word of a UTF-8 text.
void splitToWideTokens(std::string_view text, std::vector<string_t>& out);

bool startsWith(std::wstring_view text, std::wstring_view prefix);

// Whether the text begins with `value` in lower-case hexadecimal, without leading zeros.
bool hasHexPrefix(std::wstring_view text, uint32_t value);

// Whether it begins with one of `first` to `last` in lower-case hexadecimal, filled with zeros to three digits.
bool hasHexPrefixInRange(std::wstring_view text, uint32_t first, uint32_t last);

}  // namespace kobr
