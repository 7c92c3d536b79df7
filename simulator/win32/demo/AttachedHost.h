#pragma once

#include <cstdint>
#include <string>

namespace sim {

// Runs an unmodified program that is linked with ovraClientCore.dll so that the library meets the Machine, and gives
// its exit status. It shares this program's environment and console. Throws std::system_error when it cannot start.
uint32_t runAttachedHost(const std::wstring& program);

}  // namespace sim
