#include "detection/DeviceIdText.h"

#include <algorithm>
#include <cwctype>

namespace kobr {
namespace {

bool isSpace(int character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// Cuts the next word off the front of `text`.
template <typename View>
View takeWord(View& text) {
    const auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto end = std::find_if(begin, text.end(), isSpace);
    text = View(end, text.end());
    return View(begin, end);
}

bool startsWithDigits(std::wstring_view text, std::string_view digits) {
    return digits.size() <= text.size() && std::equal(digits.begin(), digits.end(), text.begin());
}

}  // namespace

string_t toLower(string_t text) {
    for (wchar_t& character : text) character = static_cast<wchar_t>(std::towlower(character));
    return text;
}

string_t firstToken(std::wstring_view text) {
    return string_t(takeWord(text));
}

void splitToWideTokens(std::string_view text, std::vector<string_t>& out) {
    for (auto word = takeWord(text); !word.empty(); word = takeWord(text)) out.push_back(utf8ToWide(word));
}

bool startsWith(std::wstring_view text, std::wstring_view prefix) {
    return text.starts_with(prefix);
}

bool hasHexPrefix(std::wstring_view text, uint32_t value) {
    return startsWithDigits(text, toHex(value));
}

bool hasHexPrefixInRange(std::wstring_view text, uint32_t first, uint32_t last) {
    for (uint64_t value = first; value <= last; ++value) {
        const std::string digits = toHex(value, 3);
        if (digits.size() > text.size()) return false;
        if (startsWithDigits(text, digits)) return true;
    }
    return false;
}

}  // namespace kobr
