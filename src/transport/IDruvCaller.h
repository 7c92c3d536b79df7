#pragma once

#include <cstddef>
#include <cstdint>

#include "SupportCore/Buffer.h"
#include "SupportCore/BufferReader.h"
#include "transport/DruvClientType.h"

namespace kobr {

// The one way to the firmware: a request goes out and its reply comes back. Every form returns false when the
// exchange fails, and throws nothing for that. A lack of memory is no failed exchange: std::bad_alloc passes on.
class IDruvCaller {
public:
    // Sends all that `request` has not read yet.
    virtual bool MalCommand(DruvClientType client, BufferReader& request, Buffer& reply) = 0;

    // `reply` arrives without storage. On success it has the reply's exact size, which may be 0.
    virtual bool MalCommand(DruvClientType client, const uint8_t* request, size_t length, Buffer& reply) = 0;

    // Sends to the licensing client and copies the reply to the start of `response`, whose other bytes stay as they
    // are. A reply too short for its header and status fails, and so does one beyond `capacity`. Only an oversized
    // reply stores its size in `actualSize`, so callers preset that to 0.
    virtual bool MalCommand(const uint8_t* request, size_t length, uint8_t* response, size_t capacity,
                            size_t* actualSize) = 0;
    virtual bool MalCommand(const uint8_t* request, size_t length, uint8_t* response, size_t capacity) = 0;

    virtual ~IDruvCaller() = default;
};

}  // namespace kobr
