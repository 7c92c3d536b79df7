#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

namespace kobr {

using ByteView = std::span<const uint8_t>;

// What may be copied to and from the wire as it lies in memory: an integer, or a struct of them without padding.
template <typename T>
concept WireRecord =
    std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T> && !std::is_pointer_v<T> &&
    !std::ranges::enable_view<T>;

// An owned block of bytes. A copy has its own storage, and new storage is always zero-filled.
class Buffer {
public:
    Buffer() = default;
    explicit Buffer(size_t size) { Alloc(size); }
    explicit Buffer(ByteView bytes);
    Buffer(const Buffer& other);
    Buffer(Buffer&& other) noexcept { swap(other); }
    Buffer& operator=(Buffer other) noexcept;

    // Gives storage, even of size 0, to a buffer that has none. Throws AssertException on one that has.
    void Alloc(size_t size);

    void zero();

    bool hasStorage() const { return data_ != nullptr; }
    size_t size() const { return size_; }
    uint8_t* data() { return data_.get(); }
    const uint8_t* data() const { return data_.get(); }
    uint8_t* begin() { return data(); }
    uint8_t* end() { return data() + size_; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size_; }

private:
    void swap(Buffer& other) noexcept;

    std::unique_ptr<uint8_t[]> data_;
    size_t size_ = 0;
};

}  // namespace kobr
