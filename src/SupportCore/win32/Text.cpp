#include "SupportCore/Text.h"

#include <windows.h>

kobr::string_t utf8ToWide(std::string_view text) {
    if (text.empty()) return {};
    // UTF-8 never needs more UTF-16 units than it has bytes.
    kobr::string_t wide(text.size(), L'\0');
    const int length = static_cast<int>(text.size());
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string wideToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    // A UTF-16 unit never needs more than three bytes.
    std::string narrow(3 * text.size(), '\0');
    narrow.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                                      static_cast<int>(narrow.size()), nullptr, nullptr));
    return narrow;
}

std::string wideToNarrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t character : text) {
        char byte = static_cast<char>(character);
        if (character >= 0x80) {
            BOOL replaced = FALSE;
            const int size =
                WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &character, 1, &byte, 1, nullptr, &replaced);
            if (size != 1 || replaced) break;
        }
        if (byte == '\0') break;
        narrow += byte;
    }
    return narrow;
}
