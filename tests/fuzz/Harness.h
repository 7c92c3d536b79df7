// What the fuzzers share. Each file in targets/ makes one program, and defines `run` and `seeds` for it.
#pragma once

#include <string>
#include <vector>

#include "SupportCore/Buffer.h"
#include "tests/common/Bytes.h"

namespace fuzz {

using kobr::ByteView;
using test::Bytes;

struct Seed {
    std::string name;
    Bytes input;
};

// Feeds one input to the library, and tells whether it got through to success. One of the library's own exceptions is
// a refusal, and any other a fault.
bool run(ByteView input);

// Good inputs to start from. It is a fault when one of them does not succeed.
std::vector<Seed> seeds();

// Reports a fault unless the promise holds.
void require(bool holds, const char* promise);

}  // namespace fuzz
