#include "tests/common/Bytes.h"

#include <cctype>
#include <numeric>
#include <stdexcept>
#include <string>

namespace test {

Bytes hex(std::string_view digits) {
    Bytes bytes;
    std::string pair;
    for (const char digit : digits) {
        if (std::isspace(digit)) continue;
        if (!std::isxdigit(digit)) throw std::invalid_argument("Not hexadecimal: " + std::string(digits));
        pair += digit;
        if (pair.size() < 2) continue;
        bytes.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
        pair.clear();
    }
    if (!pair.empty()) throw std::invalid_argument("Half a byte: " + std::string(digits));
    return bytes;
}

Bytes le16(uint16_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

Bytes le32(uint32_t value) {
    return join({le16(static_cast<uint16_t>(value)), le16(static_cast<uint16_t>(value >> 16))});
}

Bytes zeros(size_t count) {
    return Bytes(count);
}

Bytes counting(size_t count, uint8_t first) {
    Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

Bytes join(std::initializer_list<Bytes> pieces) {
    Bytes bytes;
    for (const Bytes& piece : pieces) bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

Bytes with(Bytes bytes, size_t offset, const Bytes& piece) {
    for (const uint8_t byte : piece) bytes.at(offset++) = byte;
    return bytes;
}

Bytes resized(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes bytesOf(std::span<const uint8_t> view) {
    return {view.begin(), view.end()};
}

}  // namespace test
