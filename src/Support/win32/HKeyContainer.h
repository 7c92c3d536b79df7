#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kobr {

// Reads the values of one key of the local-machine hive. Names are in the system's ANSI code page. The getters return
// the registry's status, leave `out` alone unless that is 0, and do not look at a value's type.
class HKeyContainer {
public:
    // Throws std::runtime_error when the key opens in neither view of the registry.
    void InitFromString(const std::string& subKey);

    // Throws Exception for a text that the user's code page cannot hold.
    int32_t GetValueString(const std::string& valueName, std::string* out) const;

    // Fails on more than four bytes. Fewer fill only their own part of `out`.
    int32_t GetValueDword(const std::string& valueName, uint32_t* out) const;

private:
    struct Closer {
        void operator()(HKEY key) const;
    };

    LSTATUS query(const std::wstring& name, void* data, DWORD& size) const;

    std::unique_ptr<std::remove_pointer_t<HKEY>, Closer> key_;
};

}  // namespace kobr
