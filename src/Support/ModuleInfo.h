#pragma once

#include "Support/IModuleInfo.h"
#include "SupportCore/Text.h"

namespace kobr {

// Finds a module that is already loaded by its file name. It neither loads the module nor keeps it loaded.
class ModuleInfo : public IModuleInfo {
public:
    explicit ModuleInfo(string_t moduleName) : moduleName_(std::move(moduleName)) {}

    string_t GetAbsolutePath(const string_t& relative) override;
    bool InitializeModuleInfo() override;

private:
    string_t moduleName_;
    string_t moduleDirectory_;
    bool initialized_ = false;
};

}  // namespace kobr

// The path of a loaded module, however long; null means the program. These three throw SysException, whose error() is
// the system's code.
kobr::string_t getModulePath(void* module);
kobr::string_t getModuleFileNameOnly(void* module);
// With its trailing backslash.
kobr::string_t getModuleFileDirectory(void* module);
