#pragma once

#include <cstdint>

class ISleep {
public:
    virtual int Sleep(uint32_t milliseconds) = 0;
    virtual ~ISleep() = default;
};

// Blocks the calling thread, and returns 0.
class RealSleep : public ISleep {
public:
    int Sleep(uint32_t milliseconds) override;
};
