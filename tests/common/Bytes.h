// Ways to write bytes down in a test, without the library's records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

// hex("0003 0000 00000004"); white space is ignored.
Bytes hex(std::string_view digits);

Bytes le16(uint16_t value);
Bytes le32(uint32_t value);
Bytes zeros(size_t count);

// `count` bytes that run upwards from `first`, so that a shifted copy shows.
Bytes counting(size_t count, uint8_t first = 1);

Bytes join(std::initializer_list<Bytes> pieces);

// `bytes` with `piece` written over it at `offset`.
Bytes with(Bytes bytes, size_t offset, const Bytes& piece);

// `bytes` cut or filled with zeros to `size`.
Bytes resized(Bytes bytes, size_t size);

Bytes bytesOf(std::span<const uint8_t> view);

}  // namespace test
