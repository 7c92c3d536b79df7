#pragma once

#include "SupportCore/Mutex.h"
#include "detection/PlatformType.h"
#include "transport/DruvCallerBase.h"

namespace kobr {

// Reaches the firmware through the relay service on the loopback address. Every command looks the service up anew,
// starts it if need be, and holds a mutex that keeps other processes off it meanwhile. There is no time limit: a relay
// that neither answers nor hangs up blocks the command.
class MalCommandSocket : public DruvCallerBase {
public:
    explicit MalCommandSocket(PlatformType platform) : platform_(platform) {}

    using DruvCallerBase::MalCommand;
    bool MalCommand(DruvClientType client, const uint8_t* request, size_t length, Buffer& reply) override;

private:
    bool StartSocketDruvService();
    uint16_t GetSocketPort();

    // Returns how much of `replyBuffer` was filled. Only a failed receive is tried again, with the request sent anew.
    uint32_t SendRecieveWithRetry(const Buffer& request, Buffer& replyBuffer);

    GlobalMutex commandMutex_{L"SocketCommandMutex"};
    PlatformType platform_;
};

}  // namespace kobr
