// The records of the public header that end in an array of their own length.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "SupportCore/Buffer.h"
#include "ovra/ovraClient.h"

struct HostRecordDeleter {
    void operator()(void* record) const { ::operator delete(record); }
};

template <typename Record>
using HostRecord = std::unique_ptr<Record, HostRecordDeleter>;

// With an `origin`, a lack of memory is logged under that name before it passes on.
void* allocateZeroed(size_t size, const char* origin);

// A zero-filled record with `arraySize` bytes behind it.
template <typename Record>
HostRecord<Record> allocateHostRecord(size_t arraySize, const char* origin = nullptr) {
    return HostRecord<Record>(static_cast<Record*>(allocateZeroed(sizeof(Record) + arraySize, origin)));
}

inline kobr::ByteView bytesOf(const ovraBinary& binary) {
    return {binary.data, binary.size};
}

HostRecord<ovraBinary> makeBinary(uint16_t size);

// An empty buffer for a transaction of the library's own.
HostRecord<ovraMessageBuffer> makeMessageBuffer();

// Takes such a buffer back from the proxy, which may have written any capacity into it. Throws as messageIn does.
void reclaimMessageBuffer(ovraMessageBuffer& buffer);

// Throws Exception, before any byte is read, for a length beyond the capacity.
kobr::ByteView messageIn(const ovraMessageBuffer& buffer);

// Throws BufferWriterException, and changes nothing, when the message does not fit.
void storeMessage(ovraMessageBuffer& buffer, kobr::ByteView message);
