// The licensing messages between the firmware and the permit server, which the library only carries.
#pragma once

#include <optional>

#include "simulator/firmware/Platforms.h"
#include "simulator/firmware/Wire.h"

namespace sim {

inline constexpr size_t messageHeaderSize = 72;

// These fields travel in the header's first nonce, and every other byte of a message follows from them. So the
// receiver needs no memory of what went before, and notices any byte that was changed on the way.
struct Message {
    enum class Step : uint8_t { M2, M21, M22, M3, M4, M5 };

    Generation generation;
    Step step;
    uint32_t transaction;
    uint16_t classId;
    uint16_t capabilitySize;
    bool exchange;
    bool wantsKeyExchange = false;
    bool containerFirst = false;
};

// Keeps every record's length within 16 bits.
inline constexpr size_t largestCapability = 16384;

// M2 and M4 fill the block that the library must provide for them to the last byte, so a smaller block fails.
Bytes encode(const Message& message);

// Gives nothing unless the bytes are just what encode() makes; where `padded`, zeros may follow.
std::optional<Message> decode(View bytes, bool padded);

// A message that is only a header.
Bytes bareMessage(Generation generation, uint32_t status = 0, uint32_t flags = 0);

}  // namespace sim
