#pragma once

#include <functional>

#include "tests/host/win32/Library.h"

namespace bench {

// Runs `work` many times and prints which of the library's system calls take its time, and what is left for the rest.
void printSystemCallShares(const test::Library& library, int runs, const std::function<void()>& work);

}  // namespace bench
