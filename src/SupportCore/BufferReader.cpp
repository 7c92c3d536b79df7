#include "SupportCore/BufferReader.h"

namespace kobr {

BufferReader::BufferReader(const Buffer& buffer, size_t size) {
    if (size > buffer.size()) {
        throw BufferReaderException() << "Size " << size << " is bigger than buffer size " << buffer.size();
    }
    bytes_ = ByteView(buffer).first(size);
}

ByteView BufferReader::read(size_t count) {
    return take(count, "Unable to read - not enough data in the buffer");
}

void BufferReader::skip(size_t count) {
    take(count, "Unable to skip - buffer too small");
}

ByteView BufferReader::peek(size_t count, size_t offset) const {
    return look(count, offset, "Unable to peek - not enough data in the buffer");
}

size_t BufferReader::remaining() const {
    if (position_ > size()) throw AssertException("Invalid buffer position");
    return size() - position_;
}

ByteView BufferReader::look(size_t count, size_t offset, const char* failure) const {
    // Both numbers may come from outside, so they are never added.
    if (offset > remaining() || count > remaining() - offset) throw BufferReaderException() << failure;
    return bytes_.subspan(position_ + offset, count);
}

ByteView BufferReader::take(size_t count, const char* failure) {
    const ByteView bytes = look(count, 0, failure);
    position_ += count;
    return bytes;
}

}  // namespace kobr
