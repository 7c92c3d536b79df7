#include "Support/SOloader.h"

#include <windows.h>

#include <utility>

#include "Support/SystemError.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"

void SOloader::load(const kobr::string_t& name, const kobr::string_t& directory) {
    unload();
    if (directory.empty()) {
        // The path would name the root of the current drive, where others may have put a library.
        SetLastError(ERROR_PATH_NOT_FOUND);
        return checkLoaded(name);
    }
    const kobr::string_t path = directory + L'\\' + name;
    LogItem() << "Use LOAD_WITH_ALTERED_SEARCH_PATH flag to load library: " << path;
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    checkLoaded(path);
}

void SOloader::checkLoaded(const kobr::string_t& path) const {
    constexpr uint32_t libraryMissing = 250;
    if (module_) return;
    const DWORD error = GetLastError();
    const std::string name = wideToNarrow(path);
    LogItem(this) << "Failed to load a library. Name= " << name << ". Error= " << error;
    throw MissingFileError(libraryMissing) << name;
}

void* SOloader::getProcAddress(const std::string& name) const {
    // Given no module, the system would search the host program.
    const FARPROC address = module_ ? GetProcAddress(static_cast<HMODULE>(module_), name.c_str()) : nullptr;
    if (address) return reinterpret_cast<void*>(address);
    const DWORD error = module_ ? GetLastError() : ERROR_MOD_NOT_FOUND;
    throw SysException("KOBR\\Support\\win32\\SOloader:80", error)
        << "Failed to get procedure address.Name= " << name << ". Error= " << error;
}

void SOloader::unload() {
    if (module_) FreeLibrary(static_cast<HMODULE>(std::exchange(module_, nullptr)));
}
