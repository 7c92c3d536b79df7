#include "firmware/dumps/Dump.h"

#include <algorithm>

#include "SupportCore/Text.h"

namespace kobr {
namespace {

constexpr size_t tailDigits = 8;

}  // namespace

std::string HexTail(std::string_view digits) {
    if (digits.empty()) return {};
    const size_t count = std::min(digits.size(), tailDigits);
    return std::string(tailDigits - count, 'X').append(digits.substr(digits.size() - count));
}

Dump& Dump::line(std::string_view label, std::string_view value) {
    text_.append(label).append(value).push_back('\n');
    return *this;
}

Dump& Dump::dec(std::string_view label, int64_t value) {
    return line(label, std::to_string(value));
}

Dump& Dump::hex(std::string_view label, uint64_t value, size_t width) {
    return line(label, toHex(value, width));
}

Dump& Dump::bytes(std::string_view label, ByteView value) {
    return line(label, BytesToHexString(value));
}

Dump& Dump::tail(std::string_view label, ByteView value) {
    return line(label, HexTail(BytesToHexString(value.last(std::min(value.size(), tailDigits / 2)))));
}

}  // namespace kobr
