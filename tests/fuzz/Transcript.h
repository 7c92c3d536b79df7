#pragma once

#include <optional>

#include "tests/fuzz/Harness.h"

namespace fuzz {

// Several messages in one input. A mark stands between them in place of a length before each, so that a mutation which
// inserts or erases bytes changes one message and leaves the others whole.
class Transcript {
public:
    using Message = std::optional<Bytes>;  // nothing when the peer does not answer

    explicit Transcript(ByteView input) : rest_(input) {}

    // After the last message the peer stays silent.
    Message next();

    static void append(Bytes& input, const Message& message);

private:
    ByteView rest_;
};

}  // namespace fuzz
