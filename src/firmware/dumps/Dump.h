#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "SupportCore/Buffer.h"

namespace kobr {

// The last eight digits of a hexadecimal text, filled on the left with X. An empty text stays empty.
std::string HexTail(std::string_view digits);

// A text for the log, built line by line. Each call adds one line: the label, the value and a line feed.
class Dump {
public:
    Dump() { text_.reserve(usualSize); }

    Dump& line(std::string_view label, std::string_view value = {});
    Dump& dec(std::string_view label, int64_t value);
    // Lower case, filled with zeros to at least `width` digits.
    Dump& hex(std::string_view label, uint64_t value, size_t width = 0);
    // Upper case, in the order of memory.
    Dump& bytes(std::string_view label, ByteView value);
    // Only the last four bytes, which is all that the log may show of a permit, a signature or encrypted data.
    Dump& tail(std::string_view label, ByteView value);

    // Adds the lines that `block(*this, records...)` writes.
    Dump& add(auto block, const auto&... records) {
        block(*this, records...);
        return *this;
    }

    // Gives the text away.
    std::string finish() { return std::move(text_); }

private:
    static constexpr size_t usualSize = 1280;  // enough for any whole message

    std::string text_;
};

}  // namespace kobr
