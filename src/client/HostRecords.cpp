#include "client/HostRecords.h"

#include <cstring>

#include "SupportCore/BufferWriter.h"
#include "SupportCore/LogItem.h"

void* allocateZeroed(size_t size, const char* origin) {
    try {
        return std::memset(::operator new(size), 0, size);
    } catch (const std::bad_alloc&) {
        if (origin) LogItem(origin).error() << "Could not allocate enough memory";
        throw;
    }
}

HostRecord<ovraBinary> makeBinary(uint16_t size) {
    auto binary = allocateHostRecord<ovraBinary>(size);
    binary->size = size;
    return binary;
}

HostRecord<ovraMessageBuffer> makeMessageBuffer() {
    auto buffer = allocateHostRecord<ovraMessageBuffer>(OVRA_MESSAGE_CAPACITY);
    buffer->capacity = OVRA_MESSAGE_CAPACITY;
    return buffer;
}

void reclaimMessageBuffer(ovraMessageBuffer& buffer) {
    buffer.capacity = OVRA_MESSAGE_CAPACITY;
    messageIn(buffer);
}

kobr::ByteView messageIn(const ovraMessageBuffer& buffer) {
    if (buffer.length > buffer.capacity) {
        throw Exception() << "Message length " << buffer.length << " exceeds the capacity " << buffer.capacity;
    }
    return {buffer.data, buffer.length};
}

void storeMessage(ovraMessageBuffer& buffer, kobr::ByteView message) {
    kobr::BufferWriter(buffer.data, buffer.capacity).write(message);
    buffer.length = static_cast<uint16_t>(message.size());
}
