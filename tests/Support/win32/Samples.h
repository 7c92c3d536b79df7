#pragma once

#include <windows.h>

#include <fstream>
#include <iterator>

#include "tests/common/TemporaryFolder.h"

namespace test {

// The path of a file that was built from samples/.
inline std::filesystem::path samplePath(const char* name) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).replace_filename(name);
}

// Copies such a file into `folder`, and returns its new path.
inline std::string copySample(const char* sample, const TemporaryFolder& folder, std::string_view name) {
    std::ifstream file(samplePath(sample), std::ios::binary);
    return folder.write(name, std::string(std::istreambuf_iterator<char>(file), {}));
}

}  // namespace test
