#pragma once

#include <cstdint>
#include <vector>

namespace test {

// On Linux nothing ever sleeps. Where this points to a list, the time goes there.
inline thread_local std::vector<uint32_t>* recordedSleeps = nullptr;

}  // namespace test
