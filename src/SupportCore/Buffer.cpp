#include "SupportCore/Buffer.h"

#include <algorithm>
#include <utility>

#include "SupportCore/Exception.h"

namespace kobr {

Buffer::Buffer(ByteView bytes) : Buffer(bytes.size()) {
    std::ranges::copy(bytes, begin());
}

Buffer::Buffer(const Buffer& other) {
    if (other.hasStorage()) *this = Buffer(ByteView(other));
}

Buffer& Buffer::operator=(Buffer other) noexcept {
    swap(other);
    return *this;
}

void Buffer::Alloc(size_t size) {
    if (hasStorage()) throw AssertException("Alloc may be called only on not initialized Buffer");
    data_ = std::make_unique<uint8_t[]>(size);
    size_ = size;
}

void Buffer::zero() {
    std::fill(begin(), end(), uint8_t{0});
}

void Buffer::swap(Buffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
}

}  // namespace kobr
