#pragma once

#include <cstdint>

enum class WaitResult : uint32_t { Done, TimedOut, Failed };

namespace kobr {

// A lock. Every kind admits its owning thread again, which must then unlock as many times.
class Waitable {
public:
    static constexpr uint32_t withoutLimit = 0xFFFFFFFF;

    Waitable() = default;
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;
    virtual ~Waitable() = default;

    virtual WaitResult Lock(uint32_t timeoutMs) = 0;
    virtual WaitResult Unlock() = 0;
};

}  // namespace kobr

// Holds a lock for its own lifetime, waiting for it without limit.
class ScopedLock {
public:
    // Throws Exception when the wait fails, and kobr::LockedException when the lock reports a time-out.
    explicit ScopedLock(kobr::Waitable* lock);
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock();

private:
    kobr::Waitable* lock_;
};
