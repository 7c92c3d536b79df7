// kobr::File on Linux, for the readers and the writer that stand on it. No file stays open between two calls.
#include "Support/File.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "SupportCore/Exception.h"

namespace kobr {

File::~File() = default;

uint32_t File::getSize() {
    return exists() ? std::filesystem::file_size(wideToUtf8(fileName_)) : 0;
}

bool File::exists() {
    std::error_code ignored;
    return std::filesystem::is_regular_file(wideToUtf8(fileName_), ignored);
}

void File::close() {}

void File::read(uint8_t* data, uint32_t size) {
    std::ifstream file(wideToUtf8(fileName_), std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(data), size)) throw Exception() << "Error when reading file";
}

void File::write(const uint8_t* data, uint32_t size) {
    std::ofstream file(wideToUtf8(fileName_), std::ios::binary | std::ios::app);
    if (!file.write(reinterpret_cast<const char*>(data), size).flush()) throw Exception() << "Error when writing file";
}

bool removeFile(const string_t& name) {
    return unlink(wideToUtf8(name).c_str()) == 0 || errno == ENOENT;
}

bool renameFile(const string_t& from, const string_t& to) {
    const std::string target = wideToUtf8(to);
    return !std::filesystem::exists(target) && std::rename(wideToUtf8(from).c_str(), target.c_str()) == 0;
}

}  // namespace kobr
