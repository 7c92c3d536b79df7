#pragma once

#include <string>

#include "SupportCore/Text.h"

// Owns one loaded library.
class SOloader {
public:
    SOloader() = default;
    SOloader(const SOloader&) = delete;
    SOloader& operator=(const SOloader&) = delete;
    ~SOloader() { unload(); }

    // Loads from `directory` and nowhere else, in place of what was loaded before. Throws MissingFileError, also for an
    // empty directory.
    void load(const kobr::string_t& name, const kobr::string_t& directory);

    // Throws MissingFileError, and logs the thread's last error, unless a library is loaded.
    void checkLoaded(const kobr::string_t& path) const;

    // Valid while the library is loaded. Throws SysException.
    void* getProcAddress(const std::string& name) const;

    void unload();

private:
    void* module_ = nullptr;
};
