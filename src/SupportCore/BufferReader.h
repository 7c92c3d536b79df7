#pragma once

#include <cstring>

#include "SupportCore/Buffer.h"
#include "SupportCore/Exception.h"

namespace kobr {

class BufferReaderException : public ExceptionStream<BufferReaderException, Exception> {
public:
    BufferReaderException() : ExceptionStream("KOBR\\SupportCore\\Buffer:29") {}
};

// A cursor over bytes that it does not own, and the only way in which outside bytes are read. Whatever would pass the
// end throws BufferReaderException and leaves the cursor where it was. A copy is an independent cursor.
class BufferReader {
public:
    explicit BufferReader(ByteView bytes) : bytes_(bytes) {}
    BufferReader(const uint8_t* data, size_t size) : bytes_(data, size) {}
    // Over the first `size` bytes of `buffer`.
    BufferReader(const Buffer& buffer, size_t size);
    explicit BufferReader(Buffer&&) = delete;

    ByteView read(size_t count);
    ByteView readRest() { return read(remaining()); }
    void skip(size_t count);
    ByteView peek(size_t count, size_t offset = 0) const;

    // Copies a record out and moves past it.
    template <WireRecord T>
    T cast() {
        return copyOut<T>(take(sizeof(T), "Unable to cast - not enough data in the buffer"));
    }

    // Copies out the record that begins `offset` bytes after the cursor, without moving.
    template <WireRecord T>
    T peekCast(size_t offset = 0) const {
        return copyOut<T>(look(sizeof(T), offset, "Unable to cast - not enough data"));
    }

    size_t size() const { return bytes_.size(); }
    size_t position() const { return position_; }
    size_t remaining() const;

private:
    ByteView look(size_t count, size_t offset, const char* failure) const;
    ByteView take(size_t count, const char* failure);

    template <typename T>
    static T copyOut(ByteView bytes) {
        T record;
        std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof record);
        return record;
    }

    ByteView bytes_;
    size_t position_ = 0;
};

}  // namespace kobr
