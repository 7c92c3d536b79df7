#pragma once

#include <cstddef>

#include "SupportCore/Waitable.h"

namespace kobr {

// Excludes the threads of this process without entering the kernel while it is free. It ignores the time-out.
class CriticalSection : public Waitable {
public:
    CriticalSection();
    ~CriticalSection() override;

    WaitResult Lock(uint32_t timeoutMs) override;
    WaitResult Unlock() override;

private:
    alignas(8) std::byte section_[40];  // a CRITICAL_SECTION
};

}  // namespace kobr
