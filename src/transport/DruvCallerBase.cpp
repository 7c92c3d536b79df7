#include "transport/DruvCallerBase.h"

#include "SupportCore/BufferWriter.h"
#include "SupportCore/LogItem.h"

namespace kobr {
namespace {

constexpr size_t replyHeaderAndStatusSize = 16;

}  // namespace

bool DruvCallerBase::MalCommand(DruvClientType client, BufferReader& request, Buffer& reply) {
    const ByteView bytes = request.readRest();
    return MalCommand(client, bytes.data(), bytes.size(), reply);
}

bool DruvCallerBase::MalCommand(const uint8_t* request, size_t length, uint8_t* response, size_t capacity,
                                size_t* actualSize) {
    if (!response) throw AssertException("Response buffer is NULL");

    Buffer reply;
    const bool answered = MalCommand(DruvClientType::VexClient, request, length, reply);
    LogItem() << "MalCommand: QXI response expected size: " << capacity << ", actual size: " << reply.size() << ".";
    if (reply.size() > capacity) {
        if (actualSize) *actualSize = reply.size();
        LogItem() << "QXI Error: Response too big. Received: " << reply.size() << " but expected at most " << capacity
                  << ".";
        return false;
    }
    // The caller's block is zero-filled, so a status that never arrived would read as success.
    if (!answered || reply.size() < replyHeaderAndStatusSize) return false;

    BufferWriter(response, capacity).write(reply);
    return true;
}

bool DruvCallerBase::MalCommand(const uint8_t* request, size_t length, uint8_t* response, size_t capacity) {
    return MalCommand(request, length, response, capacity, nullptr);
}

}  // namespace kobr
