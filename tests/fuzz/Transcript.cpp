#include "tests/fuzz/Transcript.h"

#include <algorithm>

namespace fuzz {
namespace {

constexpr uint8_t endMark[] = {'<', 'E', 'N', 'D', '>'};
constexpr uint8_t silence[] = {'?'};

}  // namespace

Transcript::Message Transcript::next() {
    if (rest_.empty()) return std::nullopt;
    const ByteView message(rest_.begin(), std::search(rest_.begin(), rest_.end(), endMark, std::end(endMark)));
    rest_ = rest_.subspan(std::min(rest_.size(), message.size() + sizeof endMark));
    if (std::ranges::equal(message, silence)) return std::nullopt;
    return test::bytesOf(message);
}

void Transcript::append(Bytes& input, const Message& message) {
    input = test::join({input, message.value_or(test::bytesOf(silence)), test::bytesOf(endMark)});
}

}  // namespace fuzz
