#pragma once

#include "SupportCore/Text.h"

namespace kobr {

// Knows the directory of one loaded module.
class IModuleInfo {
public:
    static constexpr const char* typeName = "class kobr::IModuleInfo";

    virtual ~IModuleInfo() = default;

    // Joins `relative` to that directory; a full path comes back as it is. Throws SysException when it cannot.
    virtual string_t GetAbsolutePath(const string_t& relative) = 0;

    // Looks the module up, until it has once been found. Never throws.
    virtual bool InitializeModuleInfo() = 0;
};

}  // namespace kobr
