// From QX9 on a reply comes in its own size, which is checked against the least that the command can give.
#pragma once

#include "firmware/commands/Exchange.h"

namespace kobr::commands {

// What `function` logs when its exchange fails.
FailureLine qx9Failure(const char* function, const char* text = "MalCommand failed.");

// Logs what it can of a reply that is too short. Throws BufferReaderException when that is not even its status.
bool isValidResponseSize(ByteView reply, size_t minimum);

struct ResponseVerdict {
    bool valid;
    uint32_t vexStatus;
    uint32_t messageStatus;
};

// For a reply that carries a licensing message. Throws QxiException with GENERIC when it has no message header.
ResponseVerdict isValidResponse(ByteView reply, size_t minimum);

}  // namespace kobr::commands
