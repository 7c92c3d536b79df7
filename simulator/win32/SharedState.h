#pragma once

#include <atomic>

#include "simulator/win32/Handle.h"
#include "simulator/win32/Hardware.h"

namespace sim {

// Memory that the Machine shares with every Attachment, so that a stand-in answers without a round trip. Whoever comes
// first makes it, filled with zeros.
class SharedState {
public:
    struct Device {
        bool present;
        uint32_t propertySize;
        uint8_t property[2048];
    };

    struct Caller {
        uint32_t process;
        uint32_t thread;
    };

    struct Block {
        bool hubInterface;
        bool rv7Interface;
        uint32_t deviceCount;
        Device devices[64];
        std::atomic<Caller> lastToConnect;
        std::atomic<uint32_t> threadToWriteShort;  // or 0
    };
    static_assert(std::atomic<Caller>::is_always_lock_free);

    SharedState();

    Block* operator->() const { return block_.get(); }

    // Throws std::length_error for hardware that does not fit.
    void publish(const Hardware& hardware) const;

private:
    Handle mapping_;
    Owned<Block*, UnmapViewOfFile> block_;
};

}  // namespace sim
