// How a command reaches the licensing client of FAM. Requests and replies are records of a fixed size.
#pragma once

#include <optional>

#include "firmware/FamRecords.h"
#include "firmware/commands/Exchange.h"
#include "transport/IDruvCaller.h"
#include "transport/QxiException.h"

namespace kobr::fam {

inline WYN_CMD_HEADER commandHeader(VexCommand command, size_t bodySize = 0) {
    return {.byCommand = command, .wCommandLength = static_cast<uint32_t>(bodySize)};
}

// Nothing when the exchange fails. What the firmware did not send reads as 0. `actualSize` is that of MalCommand.
template <WireRecord Reply, WireRecord Request>
std::optional<Reply> trySend(IDruvCaller& transport, const Request& request, size_t* actualSize = nullptr) {
    const ByteView sent = commands::viewOf(request);
    ByteArray<sizeof(Reply)> received = {};
    if (!transport.MalCommand(sent.data(), sent.size(), received.data(), received.size(), actualSize)) return {};
    return commands::recordAt<Reply>(received);
}

// Throws QxiException with DRUV_COMM_FAILED when the exchange fails.
template <WireRecord Reply, WireRecord Request>
Reply send(IDruvCaller& transport, const Request& request) {
    const std::optional<Reply> reply = trySend<Reply>(transport, request);
    if (!reply) throw QxiException(QxiException::DRUV_COMM_FAILED);
    return *reply;
}

}  // namespace kobr::fam
