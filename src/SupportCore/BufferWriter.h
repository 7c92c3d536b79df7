#pragma once

#include "SupportCore/Buffer.h"
#include "SupportCore/BufferReader.h"
#include "SupportCore/Exception.h"

namespace kobr {

class BufferWriterException : public ExceptionStream<BufferWriterException, Exception> {
public:
    BufferWriterException() : ExceptionStream("KOBR\\SupportCore\\Buffer:32") {}
};

// A cursor that fills a block which it does not own. Whatever would pass the end throws BufferWriterException before
// anything is written or moved.
class BufferWriter {
public:
    explicit BufferWriter(std::span<uint8_t> block) : block_(block) {}
    BufferWriter(uint8_t* data, size_t size) : block_(data, size) {}

    BufferWriter& write(ByteView bytes);
    // Takes all that `source` has not read yet.
    BufferWriter& write(BufferReader& source);
    // Returns where the bytes went.
    uint8_t* write(const uint8_t* data, size_t count);

    template <WireRecord T>
    BufferWriter& write(const T& record) {
        return write(ByteView(reinterpret_cast<const uint8_t*>(&record), sizeof record));
    }

    // Hands out the next bytes as they are, for the caller to fill.
    std::span<uint8_t> reserve(size_t count);
    template <WireRecord T>
    std::span<uint8_t> reserve() {
        return reserveRecord(sizeof(T));
    }

    void skip(size_t count);

    size_t size() const { return block_.size(); }
    size_t position() const { return position_; }
    ByteView written() const { return block_.first(position_); }

private:
    size_t room() const;
    std::span<uint8_t> reserveRecord(size_t size);
    std::span<uint8_t> advance(size_t count);

    std::span<uint8_t> block_;
    size_t position_ = 0;
};

}  // namespace kobr
