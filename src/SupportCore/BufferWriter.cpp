#include "SupportCore/BufferWriter.h"

#include <algorithm>

namespace kobr {

BufferWriter& BufferWriter::write(ByteView bytes) {
    if (bytes.size() > room()) throw BufferWriterException() << "Unable to write - not enough data";
    std::ranges::copy(bytes, advance(bytes.size()).begin());
    return *this;
}

BufferWriter& BufferWriter::write(BufferReader& source) {
    write(source.peek(source.remaining()));
    source.skip(source.remaining());
    return *this;
}

uint8_t* BufferWriter::write(const uint8_t* data, size_t count) {
    if (count > room()) {
        throw BufferWriterException() << "Unable to write data (space required:" << count
                                      << ", space available:" << room() << ")";
    }
    uint8_t* target = advance(count).data();
    std::copy_n(data, count, target);
    return target;
}

std::span<uint8_t> BufferWriter::reserve(size_t count) {
    if (count > room()) {
        throw BufferWriterException() << "Unable to reserve data (space required:" << count
                                      << ", space available:" << room() << ")";
    }
    return advance(count);
}

std::span<uint8_t> BufferWriter::reserveRecord(size_t size) {
    if (size > room()) {
        throw BufferWriterException() << "Unable to reserve space (required:" << size << ", available:" << room()
                                      << ")";
    }
    return advance(size);
}

void BufferWriter::skip(size_t count) {
    if (count > room()) throw BufferWriterException() << "Unable to skip - buffer too small";
    advance(count);
}

size_t BufferWriter::room() const {
    if (position_ > size()) throw AssertException("Invalid currentPos");
    return size() - position_;
}

std::span<uint8_t> BufferWriter::advance(size_t count) {
    const std::span<uint8_t> bytes = block_.subspan(position_, count);
    position_ += count;
    return bytes;
}

}  // namespace kobr
