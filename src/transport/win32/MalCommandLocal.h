#pragma once

#include "SupportCore/Mutex.h"
#include "transport/DRUV.h"
#include "transport/DruvCallerBase.h"

namespace kobr {

// Reaches the firmware through the device driver. Every attempt has a connection of its own, and holds a mutex that
// keeps other processes off the device meanwhile.
class MalCommandLocal : public DruvCallerBase {
public:
    // The delay between two attempts is in seconds. The time-outs are in milliseconds, and 0 means without limit.
    // Throws AssertException for a negative delay or fewer than one attempt.
    void Initialize(int32_t callRetryDelay, int32_t callAttempts, uint32_t sendTimeout, uint32_t receiveTimeout,
                    PlatformType platform);

    using DruvCallerBase::MalCommand;
    bool MalCommand(DruvClientType client, const uint8_t* request, size_t length, Buffer& reply) override;

private:
    bool ExecuteInternalWithRetries(const uint8_t* request, size_t length, Buffer& reply, DruvClientType client);
    bool attempt(const uint8_t* request, size_t length, Buffer& reply, DruvClientType client);
    static bool ExecuteInternal(const uint8_t* request, size_t length, Buffer& reply, DRUV& device);

    int32_t retryDelay_ = 0;
    int32_t attempts_ = 1;
    uint32_t sendTimeout_ = 0;
    uint32_t receiveTimeout_ = 0;
    PlatformType platform_ = PlatformType::UNKNOWN_PLATFORM;
    GlobalMutex commandMutex_{L"WYNCommandMutex"};
};

}  // namespace kobr
