// What the parts of the simulator say to each other over the Machine's pipes. The library sees none of it.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <stdexcept>

#include "simulator/win32/Traffic.h"
#include "src/detection/PlatformIdentifiers.h"

namespace sim::protocol {

inline constexpr wchar_t hubPipe[] = LR"(\\.\pipe\ovraSimulator.hub)";
inline constexpr wchar_t rv7Pipe[] = LR"(\\.\pipe\ovraSimulator.rv7)";
inline constexpr wchar_t relayPipe[] = LR"(\\.\pipe\ovraSimulator.relay)";
inline constexpr wchar_t proxyPipe[] = LR"(\\.\pipe\ovraSimulator.proxy)";

inline constexpr wchar_t relayService[] = L"SocketDruvServer";
inline constexpr wchar_t relayKey[] = LR"(Software\Quarn\DruvServer)";
inline constexpr wchar_t relayPortValue[] = L"SocketPort";

// In the order of sim::Client.
inline constexpr std::array clientGuids = {kobr::identifiers::vexClient, kobr::identifiers::wobeClient,
                                           kobr::identifiers::tarfClient, kobr::identifiers::boxuClient,
                                           kobr::identifiers::zunkClient};

// An I/O control travels down the device's pipe as a message, and the reply to it is the control's output.
struct Control {
    static constexpr uint64_t mark = 0x4C52544E4F43'4F49;  // tells it from a request for the firmware
    static constexpr uint32_t getVersion = 0x8000E000;
    static constexpr uint32_t connectClient = 0x8000E004;

    uint64_t marked = mark;
    uint32_t code = 0;
    uint32_t process = 0;
    uint32_t thread = 0;
    uint32_t inputSize = 0;
    uint8_t input[16] = {};
};

// For each connection the relay sends what it has received, gets this and the bytes to send, and sends an empty
// message once the caller has closed.
struct RelayOrder {
    Reply::Kind kind;
    uint32_t pieceSize;
};

// The proxy sends this, the message and the payload.
struct ProxyRequest {
    uint64_t caid;
    uint64_t config;
    uint32_t platform;
    uint32_t groupId;
    uint32_t process;
    uint32_t thread;
    uint16_t version;
    uint16_t classId;
    uint16_t capacity;
    uint16_t length;
    bool hasPayload;
};

// It gets this and the answer's bytes.
struct ProxyResponse {
    uint32_t status;
    uint32_t error;
    uint16_t length;
    uint16_t capacity;
};

using View = std::span<const uint8_t>;

template <typename Record>
Bytes pack(const Record& record, View rest = {}) {
    Bytes bytes(sizeof record + rest.size());
    std::memcpy(bytes.data(), &record, sizeof record);
    std::copy(rest.begin(), rest.end(), bytes.begin() + sizeof record);
    return bytes;
}

template <typename Record>
Record read(View bytes, size_t offset = 0) {
    if (bytes.size() < offset + sizeof(Record)) throw std::out_of_range("The message is too short");
    Record record;
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

// Calls `send` for each piece until it gives false. No bytes at all are one empty piece.
template <typename Send>
bool inPieces(View bytes, size_t pieceSize, Send send) {
    do {
        const View piece = bytes.first(pieceSize ? std::min(pieceSize, bytes.size()) : bytes.size());
        if (!send(piece)) return false;
        bytes = bytes.subspan(piece.size());
    } while (!bytes.empty());
    return true;
}

}  // namespace sim::protocol
