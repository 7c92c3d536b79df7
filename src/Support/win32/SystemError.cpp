#include "Support/SystemError.h"

#include <windows.h>

#include <cstdlib>

#include "Support/win32/ResourceLoader.h"
#include "SupportCore/Handle.h"
#include "SupportCore/LogItem.h"

namespace {

constexpr DWORD userLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
constexpr DWORD anyLanguage = 0;

kobr::string_t systemMessage(uint32_t error, DWORD language) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const kobr::Owned<HLOCAL, LocalFree> owner(text);
    return length == 0 ? kobr::string_t() : kobr::string_t(text, length);
}

std::string narrowInCurrentLocale(const kobr::string_t& message) {
    std::string narrow;
    size_t size = 0;  // with the terminator
    errno_t error = wcstombs_s(&size, nullptr, 0, message.c_str(), _TRUNCATE);
    if (!error) {
        narrow.resize(size);
        error = wcstombs_s(&size, narrow.data(), narrow.size(), message.c_str(), _TRUNCATE);
    }
    if (error) {
        LogItem("SysException::What") << "error: " << error;
        throw Exception("Function returned error") << error;
    }
    return narrow.substr(0, narrow.find('\0'));
}

std::string unknownErrorText(uint32_t error) {
    constexpr uint32_t unknownErrorStringId = 101;
    constexpr size_t maxLength = 41;
    wchar_t text[ResourceLoader::defaultLength];
    ResourceLoader().GetString(unknownErrorStringId, text);
    // A text that is too long gives way, because the number is what matters.
    const std::string number = "0x" + toHex(error);
    return wideToNarrow(text).substr(0, maxLength - number.size()) + number;
}

}  // namespace

SysException::SysException(std::string_view location) : SysException(location, GetLastError()) {}

const std::string& SysException::What() {
    const kobr::string_t message = systemMessage(error_, userLanguage);
    systemText_ = what() + (message.empty() ? unknownErrorText(error_) : narrowInCurrentLocale(message));
    return systemText_;
}

kobr::string_t formatSystemMessage(uint32_t error) {
    const kobr::string_t message = systemMessage(error, userLanguage);
    return message.substr(0, message.rfind(L'\r'));
}

std::string kobr::utils::GetErrorString(uint32_t error) {
    const string_t message = systemMessage(error, anyLanguage);
    if (message.empty()) return "Error " + std::to_string(static_cast<int32_t>(error)) + "(no message found)";
    std::string narrow = wideToNarrow(message);
    LogItem("kobr::utils::GetErrorString").error() << narrow;
    return narrow;
}
