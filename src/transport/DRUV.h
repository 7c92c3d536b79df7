#pragma once

#include <cstdint>

#include "detection/PlatformType.h"
#include "transport/DruvClientType.h"

// Windows has a macro of this name, which would rename the operation in some files only.
#undef SendMessage

// One connection to one client of the firmware, for one thread. A transfer that fails closes the connection.
class DRUV {
public:
    static constexpr uint32_t transferFailed = 0xFFFFFFFF;

    virtual ~DRUV() = default;

    // Opens the device and connects the client, or throws kobr::QxiException; it never returns false. The time-outs are
    // in milliseconds, and 0 means without limit. Trying again is the caller's business.
    virtual bool Init(kobr::DruvClientType client, uint32_t retryDelay, uint32_t attempts, uint32_t sendTimeout,
                      uint32_t receiveTimeout, PlatformType platform) = 0;
    virtual void Deinit() = 0;

    // Each moves one message and returns its size, or `transferFailed`.
    virtual uint32_t ReceiveMessage(uint8_t* buffer, uint32_t capacity) = 0;
    virtual uint32_t SendMessage(const uint8_t* data, uint32_t length) = 0;

    virtual bool IsInitialized() const = 0;

    // As the connected client reported it; 0 while the connection is closed.
    virtual uint32_t GetMaxMessageLength() const = 0;
    virtual kobr::DruvClientType GetClientType() const = 0;
};
