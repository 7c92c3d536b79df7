// The messages that travel to and from the relay service: a header, and directly after it the firmware's message.
#pragma once

#include <cstdint>
#include <string>

#include "SupportCore/Buffer.h"
#include "SupportCore/EnumText.h"
#include "detection/PlatformType.h"
#include "transport/DruvClientType.h"

namespace kobr {

enum class MessageStatus : uint32_t {
    STATUS_OK = 0,
    INVALID_MESSAGE = 0x400,
    EXECUTING_COMMAND_FAILURE = 0x500,
};

std::string toText(MessageStatus status);

struct SocketServerMessageHeader {
    uint32_t Version;
    MessageStatus Status;
    DruvClientType ClientType;
    uint32_t Length;  // of the payload that follows
    ::PlatformType PlatformType;
};
static_assert(sizeof(SocketServerMessageHeader) == 20);

std::string dumpSocketServerMessageHeader(const SocketServerMessageHeader& header);

// The steps of MalCommandSocket that need no connection. They log in its name, with `caller` as its address.
namespace relay {

inline constexpr size_t maxReplySize = sizeof(SocketServerMessageHeader) + 0x10000;

Buffer BuildRequest(const void* caller, DruvClientType client, PlatformType platform, ByteView payload);

// Whether a reply is acceptable. Throws BufferReaderException for one that is shorter than a header.
bool Check(const void* caller, ByteView message);

// Throws QxiException unless the header reports success and fits a reply of `size` bytes in all.
void Validate(const SocketServerMessageHeader& header, int32_t size);

// Copies the payload of a checked reply into `body`, which arrives without storage.
void GetResponseBody(const void* caller, ByteView message, Buffer& body);

}  // namespace relay
}  // namespace kobr
