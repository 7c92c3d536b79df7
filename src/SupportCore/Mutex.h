#pragma once

#include "SupportCore/Handle.h"
#include "SupportCore/Text.h"
#include "SupportCore/Waitable.h"

namespace kobr {

// Excludes the threads of this process.
class Mutex : public Waitable {
public:
    Mutex();

    // Takes only 0 and `withoutLimit`. A mutex that its owner abandoned gives Failed, and is free afterwards.
    WaitResult Lock(uint32_t timeoutMs) override;
    WaitResult Unlock() override;

protected:
    explicit Mutex(Handle handle) : handle_(std::move(handle)) {}

    Handle handle_;
};

// Excludes the threads of every process that opens the same name, whichever user runs it.
class GlobalMutex : public Mutex {
public:
    explicit GlobalMutex(const string_t& name);

    // Takes only `withoutLimit`. A mutex that its owner abandoned counts as acquired.
    WaitResult Lock(uint32_t timeoutMs) override;
};

}  // namespace kobr
