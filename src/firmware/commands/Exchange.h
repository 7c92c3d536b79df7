// One request and its reply.
#pragma once

#include "firmware/commands/Generations.h"
#include "transport/IDruvCaller.h"

namespace kobr::commands {

// What is logged when an exchange fails. The default is nothing.
struct FailureLine {
    const char* text = nullptr;
    Origin origin = {};
    LogLevel level = LogLevel::DBG;
};

// Logs the line, and throws QxiException with DRUV_COMM_FAILED. Every receive function ends here when it fails.
[[noreturn]] void failExchange(const FailureLine& failure);

// The reply in its own size, which may be 0.
Buffer receiveReply(IDruvCaller& transport, DruvClientType client, ByteView request, const FailureLine& failure = {});
Buffer receiveReply(IDruvCaller& transport, const CommandBuilder& command, const FailureLine& failure = {});

// The reply at the start of a zero-filled block. One that is longer counts as a failed exchange.
Buffer receiveBlock(IDruvCaller& transport, const CommandBuilder& command, size_t capacity,
                    const FailureLine& failure = {});

template <WireRecord Record>
Record recordAt(ByteView bytes, size_t offset = 0) {
    BufferReader reader(bytes);
    reader.skip(offset);
    return reader.cast<Record>();
}

// Throws BufferReaderException unless the bytes are enough for the record.
template <WireRecord Record>
void requireRecord(ByteView bytes) {
    recordAt<Record>(bytes);
}

template <WireRecord Record>
Record receiveRecord(IDruvCaller& transport, const CommandBuilder& command) {
    return recordAt<Record>(receiveBlock(transport, command, sizeof(Record)));
}

template <WireRecord Record>
ByteView viewOf(const Record& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

uint32_t statusOf(ByteView reply);

// All that follows the status.
ByteView bodyOf(ByteView reply);

// For a status other than 0, logs `lead` and the text of the status, and throws QxiException with CMD_FAILED.
void requireSuccess(const Generation& generation, uint32_t status, Origin origin, const char* lead);

}  // namespace kobr::commands
