// The integrity level of this process.
#pragma once

#include <cstdint>

namespace ovraUtils::PrivilegeUtils {

// Gives the relative identifier of the process's mandatory label. A failure is logged.
bool getIntegrityLevel(uint32_t* rid);

// False also when the level cannot be read.
bool IsLowIntegrityLevel();

}  // namespace ovraUtils::PrivilegeUtils
