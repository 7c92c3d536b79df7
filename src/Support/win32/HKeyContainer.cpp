#include "Support/win32/HKeyContainer.h"

#include <new>
#include <stdexcept>

#include "SupportCore/Exception.h"
#include "SupportCore/LogItem.h"

namespace kobr {
namespace {

string_t ansiToWide(const std::string& text) {
    string_t wide(text.size(), L'\0');
    const int length = static_cast<int>(text.size());
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length));
    return wide;
}

}  // namespace

void HKeyContainer::Closer::operator()(HKEY key) const {
    // Opening the empty name gives the hive's own handle, which the whole process shares.
    if (key != HKEY_LOCAL_MACHINE) RegCloseKey(key);
}

void HKeyContainer::InitFromString(const std::string& subKey) {
    const string_t name = ansiToWide(subKey);
    for (const REGSAM access : {KEY_READ, KEY_READ | KEY_WOW64_64KEY}) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, name.c_str(), 0, access, &key) == ERROR_SUCCESS) return key_.reset(key);
    }
    LogItem("kobr::HKeyContainer::InitFromString") << "Could not obtain HKEY to <" << subKey << ">.";
    throw std::runtime_error("Could not obtain HKEY");
}

int32_t HKeyContainer::GetValueString(const std::string& valueName, std::string* out) const {
    constexpr const char* origin = "kobr::HKeyContainer::GetValueString";
    const auto failed = [](LSTATUS status) {
        LogItem(origin) << "GetValueString failed.";
        return status;
    };

    const string_t name = ansiToWide(valueName);
    DWORD size = 0;
    if (const LSTATUS status = query(name, nullptr, size)) return failed(status);
    const std::unique_ptr<wchar_t[]> block(new (std::nothrow) wchar_t[size / sizeof(wchar_t) + 1]());
    if (!block) {
        LogItem(origin).error() << "Malloc failed! GetValueString can't retrieve value.";
        return ERROR_MORE_DATA;
    }
    if (const LSTATUS status = query(name, block.get(), size)) return failed(status);

    // The registry does not promise a terminator.
    const std::wstring_view text(block.get(), wcsnlen(block.get(), size / sizeof(wchar_t)));
    std::string narrow = wideToNarrow(text);
    if (narrow.size() != text.size()) throw Exception("Unicode installation path detected, terminating process.");
    *out = std::move(narrow);
    LogItem(origin) << "GetValueString success. Value=<" << *out << ">.";
    return ERROR_SUCCESS;
}

int32_t HKeyContainer::GetValueDword(const std::string& valueName, uint32_t* out) const {
    constexpr const char* origin = "kobr::HKeyContainer::GetValueDword";
    const auto failed = [&](LSTATUS status) {
        LogItem(origin) << "GetValueDword for value <" << valueName << "> failed to read.";
        return status;
    };

    const string_t name = ansiToWide(valueName);
    DWORD size = 0;
    if (const LSTATUS status = query(name, nullptr, size)) {
        LogItem(origin) << "Value <" << valueName << "> not read.";
        return failed(status);
    }
    uint32_t value = *out;
    size = sizeof value;
    if (const LSTATUS status = query(name, &value, size)) return failed(status);

    *out = value;
    LogItem(origin).verbose() << "Value <" << valueName << "> read successfully. Value=<" << static_cast<int32_t>(value)
                              << ">.";
    return ERROR_SUCCESS;
}

LSTATUS HKeyContainer::query(const std::wstring& name, void* data, DWORD& size) const {
    return RegQueryValueExW(key_.get(), name.c_str(), nullptr, nullptr, static_cast<BYTE*>(data), &size);
}

}  // namespace kobr
