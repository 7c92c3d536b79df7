#pragma once

#include "transport/IDruvCaller.h"

namespace kobr {

// Builds the other forms on the raw one, which is all that a transport has to supply.
class DruvCallerBase : public IDruvCaller {
public:
    using IDruvCaller::MalCommand;

    bool MalCommand(DruvClientType client, BufferReader& request, Buffer& reply) override;
    bool MalCommand(const uint8_t* request, size_t length, uint8_t* response, size_t capacity,
                    size_t* actualSize) override;
    bool MalCommand(const uint8_t* request, size_t length, uint8_t* response, size_t capacity) override;
};

}  // namespace kobr
