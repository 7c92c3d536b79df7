// Little-endian fields at plain offsets. An offset beyond the end throws std::out_of_range.
#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>

#include "simulator/Peers.h"

namespace sim {

using View = std::span<const uint8_t>;

inline View slice(View bytes, size_t offset, size_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset) throw std::out_of_range("a field beyond the end");
    return bytes.subspan(offset, size);
}

inline uint8_t get8(View bytes, size_t offset) {
    return slice(bytes, offset, 1)[0];
}

inline uint16_t get16(View bytes, size_t offset) {
    return static_cast<uint16_t>(get8(bytes, offset) | get8(bytes, offset + 1) << 8);
}

inline uint32_t get32(View bytes, size_t offset) {
    return get16(bytes, offset) | uint32_t{get16(bytes, offset + 2)} << 16;
}

inline void put8(Bytes& bytes, size_t offset, uint64_t value) {
    bytes.at(offset) = static_cast<uint8_t>(value);
}

inline void put16(Bytes& bytes, size_t offset, uint64_t value) {
    put8(bytes, offset, value);
    put8(bytes, offset + 1, value >> 8);
}

inline void put32(Bytes& bytes, size_t offset, uint64_t value) {
    put16(bytes, offset, value);
    put16(bytes, offset + 2, value >> 16);
}

inline void put(Bytes& bytes, size_t offset, View piece) {
    slice(bytes, offset, piece.size());
    std::copy(piece.begin(), piece.end(), bytes.data() + offset);
}

inline void append(Bytes& bytes, View piece) {
    const size_t offset = bytes.size();
    bytes.resize(offset + piece.size());
    put(bytes, offset, piece);
}

inline bool same(View a, View b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

inline bool allZero(View bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0; });
}

// Stands in for all cryptography: bytes that depend on the seed and on their place. None is 0, so that a tail which was
// cut off and filled with zeros shows.
inline Bytes noise(size_t size, uint32_t seed) {
    Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(++seed * 0x9E3779B1 >> 24 | 1);
    return bytes;
}

}  // namespace sim
