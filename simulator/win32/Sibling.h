#pragma once

#include <filesystem>
#include <string>

#include "simulator/win32/Handle.h"

namespace sim {

// The path of a file in this program's folder.
inline std::filesystem::path sibling(const wchar_t* name) {
    std::wstring program(32768, L'\0');
    program.resize(check(GetModuleFileNameW(nullptr, program.data(), 32768), "GetModuleFileNameW"));
    return std::filesystem::path(program).replace_filename(name);
}

}  // namespace sim
