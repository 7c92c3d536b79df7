#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kobr::commands {

inline constexpr size_t featureIdSize = 32;

// Decodes an even number of digits, at most those of a feature ID, and throws AssertException for any other length.
// False for a character that is no hexadecimal digit; the bytes before it stay written.
bool HexEncodedToByteArray(const std::string& hex, uint8_t* out);

}  // namespace kobr::commands
