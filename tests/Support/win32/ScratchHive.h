#pragma once

#include <windows.h>

#include <string>

namespace test {

// While it lives, this process sees a new, empty key as its local-machine hive.
class ScratchHive {
public:
    ScratchHive() {
        RegCreateKeyW(HKEY_CURRENT_USER, name_.c_str(), &key_);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, key_);
    }
    ScratchHive(const ScratchHive&) = delete;
    ScratchHive& operator=(const ScratchHive&) = delete;
    ~ScratchHive() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
    }

private:
    const std::wstring name_ = L"Software\\ovra-test-" + std::to_wstring(GetCurrentProcessId());
    HKEY key_ = nullptr;
};

}  // namespace test
