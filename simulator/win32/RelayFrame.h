// The relay's side of the frames that it exchanges with the library.
#pragma once

#include <array>
#include <optional>

#include "simulator/win32/Protocol.h"

namespace sim::relay_frame {

enum class Status : uint32_t { Ok = 0, InvalidMessage = 0x400, ExecutionFailed = 0x500 };

inline constexpr size_t headerSize = 20;

// How many bytes the request has that begins with these, as far as they tell.
inline size_t expectedSize(protocol::View received) {
    return headerSize + (received.size() < headerSize ? 0 : protocol::read<uint32_t>(received, 12));
}

// Gives nothing for a frame that is not a valid request.
inline std::optional<Command> parse(protocol::View frame) {
    if (frame.size() != expectedSize(frame)) return std::nullopt;
    const auto [version, status, client, length, platform] = protocol::read<std::array<uint32_t, 5>>(frame);
    if (version != 1 || status != 0 || client > static_cast<uint32_t>(Client::Zunk)) return std::nullopt;
    return Command{.way = Way::Relay,
                   .client = static_cast<Client>(client),
                   .platform = platform,
                   .request = Bytes(frame.begin() + headerSize, frame.end()),
                   .header = Bytes(frame.begin(), frame.begin() + headerSize)};
}

// A reply names client 0, whichever the request was for.
inline Bytes reply(Status status, uint32_t platform, protocol::View payload = {}) {
    const uint32_t header[] = {1, static_cast<uint32_t>(status), 0, static_cast<uint32_t>(payload.size()), platform};
    return protocol::pack(header, payload);
}

}  // namespace sim::relay_frame
