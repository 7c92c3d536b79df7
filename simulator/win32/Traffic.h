// What a Machine sees of the library, and what it can be told to answer.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "simulator/Peers.h"

namespace sim {

enum class Way { Device, Relay };

struct Command {
    Way way = Way::Device;
    Client client = Client::Vex;
    uint32_t platform = 0;  // as IFirmware::handle is told it
    Bytes request = {};
    Bytes header = {};  // the relay's 20 bytes as they arrived; empty on the device

    // On the relay these name the thread that last connected a socket from a module with an Attachment, which is the
    // caller for as long as callers take turns.
    uint32_t process = 0;
    uint32_t thread = 0;
};

struct Reply {
    enum class Kind {
        Message,  // `bytes` are the firmware's reply, and the relay puts a correct header before them
        Raw,      // `bytes` go out as they are, which on the device is the same
        Silence,  // nothing, until the caller closes the connection
        Close,    // the connection is closed
        Reset,    // the relay aborts the connection, so that receiving fails; the device closes it
    };

    Kind kind = Kind::Message;
    Bytes bytes = {};
    size_t pieceSize = 0;  // if not 0, each piece is sent on its own; on the device each is then a message

    static Reply message(Bytes bytes, size_t pieceSize = 0) { return {Kind::Message, std::move(bytes), pieceSize}; }
    static Reply raw(Bytes bytes, size_t pieceSize = 0) { return {Kind::Raw, std::move(bytes), pieceSize}; }
    static Reply silence() { return {Kind::Silence}; }
    static Reply close() { return {Kind::Close}; }
    static Reply reset() { return {Kind::Reset}; }
};

// What can go wrong with one connection to the device before a command gets through.
enum class DeviceFault {
    None,
    VersionFails,
    VersionShort,  // 4 bytes in place of 5
    VersionSilent,
    ConnectFails,
    ConnectShort,
    ZeroMaxLength,
    ShortWrite,  // the request's last byte is not written, and the firmware never sees the rest
};

struct Connections {
    size_t opened = 0;
    size_t closed = 0;
};

// One call of ovraMessage_Ex. Addresses are those of the calling process.
struct ProxyCall {
    uint16_t version = 0;
    uint32_t platform = 0;  // in the public numbering
    uint16_t classId = 0;
    uint64_t caid = 0;
    uint64_t config = 0;
    uint32_t groupId = 0;
    uint16_t capacity = 0;
    Bytes message = {};
    std::optional<Bytes> payload = {};  // none for a null pointer
    uint32_t process = 0;
    uint32_t thread = 0;
};

struct ProxyReply {
    IServer::Answer answer = {};

    // Lies that the proxy writes into the message buffer's fields. It never writes data beyond the true capacity.
    std::optional<uint16_t> claimedLength = {};
    std::optional<uint16_t> claimedCapacity = {};
};

}  // namespace sim
