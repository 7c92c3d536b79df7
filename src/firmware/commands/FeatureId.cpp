#include "firmware/commands/FeatureId.h"

#include <charconv>

#include "SupportCore/Exception.h"

namespace kobr::commands {

bool HexEncodedToByteArray(const std::string& hex, uint8_t* out) {
    if (!out) throw AssertException("HexEncodedToByteArray: output buffer cannot be null");
    if (hex.size() % 2 != 0) throw AssertException("HexEncodedToByteArray: Wrong length of hex encoded string");
    if (hex.size() > 2 * featureIdSize) throw AssertException("HexEncodedToByteArray: output buffer size is to small");

    for (size_t index = 0; index < hex.size() / 2; ++index) {
        const char* pair = &hex[2 * index];
        uint8_t byte = 0;
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return false;
        out[index] = byte;
    }
    return true;
}

}  // namespace kobr::commands
