#pragma once

#include <cstddef>
#include <cstdint>

#include "SupportCore/BufferWriter.h"
#include "firmware/VexRecords.h"
#include "ovra/ovraClient.h"

namespace kobr {

// The Version of a command header.
enum class CommandVersion : uint16_t { Wyn = 0x0200, Vex = 0x0300 };

// One request to the licensing client: a zero-filled block of its exact size, with the command header written and the
// cursor behind it.
class CommandBuilder {
public:
    CommandBuilder(CommandVersion version, VexCommand command, size_t bodySize = 0, ovraPermitClassInfo plugin = {})
        : header_{static_cast<uint16_t>(version),
                  0,
                  command,
                  static_cast<uint32_t>(bodySize),
                  plugin.classId,
                  plugin.subClassId},
          block_(sizeof header_ + bodySize),
          body_(block_) {
        body_.write(header_);
    }
    CommandBuilder(CommandBuilder&&) = default;

    const VEX_CMD_HEADER& header() const { return header_; }
    BufferWriter& body() { return body_; }
    ByteView bytes() const { return block_; }

private:
    VEX_CMD_HEADER header_;
    Buffer block_;
    BufferWriter body_;
};

}  // namespace kobr
