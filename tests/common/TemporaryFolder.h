#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace test {

// A new folder that is removed with all its files at the end. Names and paths are UTF-8.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    // The folder itself, or a file in it.
    std::string path(std::string_view name = {}) const;

    // Both make the folders on the way, and return the file's path.
    std::string write(std::string_view name, std::string_view text) const;
    std::string write(std::string_view name, std::span<const uint8_t> bytes) const;

    std::string read(std::string_view name) const;
    bool holds(std::string_view name) const;

private:
    std::filesystem::path resolve(std::string_view name) const;

    std::filesystem::path root_;
};

}  // namespace test
