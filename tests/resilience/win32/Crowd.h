#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "simulator/win32/Handle.h"

namespace test {

// The memory that the concurrency test shares with its hosts. Whoever comes first makes it, filled with zeros.
class Crowd {
public:
    static constexpr unsigned processes = 4;
    static constexpr unsigned threadsEach = 8;
    static constexpr unsigned size = processes * threadsEach;

    // The platform holds these permits of class 0 throughout. The hosts exchange them, always for a capability whose
    // feature is also the permit's deletion period, so a record that mixes two permits shows.
    static constexpr char platform[] = "FAZ";
    static constexpr uint32_t permitIds[] = {0x101, 0x102, 0x103};

    // One thread of a host.
    struct Member {
        std::atomic<uint32_t> thread;

        // The thread counts this up before each exported call. It waits while a command of its own is served, so the
        // simulator then reads which call the command belongs to.
        std::atomic<uint32_t> call;

        // The test's word on the current call: the transaction that was open when this thread's previous call ended
        // has since been completed or replaced by another thread.
        std::atomic<bool> overtaken;

        char fault[128];  // the first thing that the thread found wrong
    };

    Member& operator[](size_t index) const { return block_->members[index]; }

    // Returns to all threads of all hosts at once.
    void gather() const {
        if (++block_->arrived == size) SetEvent(complete_.get());
        WaitForSingleObject(complete_.get(), INFINITE);
    }

private:
    struct Block {
        std::atomic<uint32_t> arrived;
        Member members[size];
    };

    sim::Handle complete_{sim::check(CreateEventW(nullptr, TRUE, FALSE, L"ovraCrowd.complete"), "CreateEventW")};
    sim::Handle mapping_{
        sim::check(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block), L"ovraCrowd"),
                   "CreateFileMappingW")};
    sim::Owned<Block*, UnmapViewOfFile> block_{
        static_cast<Block*>(sim::check(MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0), "MapViewOfFile"))};
};

}  // namespace test
