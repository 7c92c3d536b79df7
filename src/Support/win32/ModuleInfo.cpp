#include "Support/ModuleInfo.h"

#include <windows.h>

#include <shlwapi.h>

#include "Support/SystemError.h"
#include "SupportCore/LogItem.h"

namespace {

size_t fileNameStart(const kobr::string_t& path) {
    return path.find_last_of(L"\\/") + 1;
}

// PathAppendW may cut a part that is too long instead of failing.
bool append(wchar_t (&path)[MAX_PATH], const kobr::string_t& part) {
    return part.size() < MAX_PATH && PathAppendW(path, part.c_str());
}

const char* fullestText(SysException& error) noexcept {
    try {
        return error.WhatCString();
    } catch (...) {
        return error.what();
    }
}

}  // namespace

kobr::string_t getModulePath(void* module) {
    // A path that fills the buffer has been cut.
    for (kobr::string_t path(MAX_PATH, L'\0');; path.resize(2 * path.size())) {
        const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), path.data(), path.size());
        if (length == 0) {
            const DWORD error = GetLastError();
            throw SysException({}, error) << "Error while getting path to the module. Error: " << error;
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
    }
}

kobr::string_t getModuleFileNameOnly(void* module) {
    const kobr::string_t path = getModulePath(module);
    return path.substr(fileNameStart(path));
}

kobr::string_t getModuleFileDirectory(void* module) {
    const kobr::string_t path = getModulePath(module);
    return path.substr(0, fileNameStart(path));
}

namespace kobr {

string_t ModuleInfo::GetAbsolutePath(const string_t& relative) {
    wchar_t path[MAX_PATH] = {};
    if (initialized_ && append(path, moduleDirectory_) && append(path, relative)) return path;
    if (!initialized_) {
        LogItem().error() << "ModuleInfo::GetAbsolutePath Module info is not initialized. Initialize ModuleInfo before "
                             "resolving path.";
    }
    throw SysException({}, initialized_ ? ERROR_FILENAME_EXCED_RANGE : ERROR_MOD_NOT_FOUND)
        << "Unable to get absolute path. Relative path: " << wideToNarrow(relative);
}

bool ModuleInfo::InitializeModuleInfo() {
    if (initialized_) {
        LogItem() << "ModuleInfo::InitializeModuleInfo ModulInfo already initialized.";
        return true;
    }
    try {
        const HMODULE module = GetModuleHandleW(moduleName_.c_str());
        if (!module) {
            const DWORD error = GetLastError();
            LogItem().error() << "Unable to get handle to module: " << moduleName_ << " Reported Error: " << error;
            throw SysException({}, error) << "Unable to get handle to module. Error: " << error;
        }
        moduleDirectory_ = getModuleFileDirectory(module);
        initialized_ = true;
    } catch (SysException& error) {
        LogItem().error() << "ModuleInfo::InitializeModuleInfo ErrorReason=" << fullestText(error);
    } catch (...) {
        LogItem().error() << "ModuleInfo::InitializeModuleInfo Unkown exception was thrown while initializing module.";
    }
    return initialized_;
}

}  // namespace kobr
