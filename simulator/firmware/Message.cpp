#include "simulator/firmware/Message.h"

namespace sim {
namespace {

using Step = Message::Step;

enum Record : uint8_t { Signature = 1, AuthorisationId = 2, Encrypted = 0x81, Container = 0x82, SigmaS2 = 0x83 };

// By step: for a create, and for an exchange.
constexpr uint32_t commands[][2] = {{0x01, 0x21},   {0x210, 0x220}, {0x211, 0x221},
                                    {0x100, 0x104}, {0x02, 0x22},   {0x102, 0x103}};

// 244 bytes of plain text make a block of 256.
size_t encryptedSize(size_t plainSize) {
    return 8 + (plainSize + 243) / 244 * 256;
}

size_t containerSize(const Message& message) {
    return message.generation == Generation::Fam ? 384 : message.capabilitySize + 364u;
}

size_t requestSize(const Message& message) {
    const size_t capability = message.capabilitySize;
    if (message.generation == Generation::Fam) return 1032;
    if (message.generation < Generation::Qx8) return encryptedSize(2 * capability + 800);
    return encryptedSize(message.exchange ? 2 * capability + 924 : capability + 560);
}

size_t receiptSize(const Message& message) {
    const size_t capability = message.capabilitySize;
    if (message.generation == Generation::Fam) return 1032;
    if (message.generation >= Generation::Qx8) return encryptedSize(2 * capability + 916);
    return message.classId == 1 ? 1800 : encryptedSize(2 * capability + 1064) - 256;
}

}  // namespace

Bytes bareMessage(Generation generation, uint32_t status, uint32_t flags) {
    Bytes bytes = {0x80, 0, messageHeaderSize, 0, 'X', 'E', 'V', '$'};
    bytes.resize(messageHeaderSize);
    put32(bytes, 8, generation == Generation::Fam ? 0x10000 : generation < Generation::Qx8 ? 0x20000 : 0x30000);
    put32(bytes, 12, messageHeaderSize);
    put32(bytes, 32, status);
    put32(bytes, 36, flags);
    return bytes;
}

Bytes encode(const Message& message) {
    Bytes bytes = bareMessage(message.generation);
    put32(bytes, 28, commands[static_cast<size_t>(message.step)][message.exchange]);
    put32(bytes, 40, message.transaction);
    put16(bytes, 44, message.classId);
    put16(bytes, 46, message.capabilitySize);
    put8(bytes, 48, static_cast<uint8_t>(message.generation));
    put8(bytes, 49, static_cast<uint8_t>(message.step));
    put8(bytes, 50, message.exchange);
    put8(bytes, 51, message.wantsKeyExchange);
    put8(bytes, 52, message.containerFirst);

    uint32_t seed = 0;
    for (uint8_t byte : slice(bytes, 40, 16)) seed = (seed + byte) * 16777619;
    put(bytes, 56, noise(16, seed));

    const auto add = [&](Record id, size_t size) {
        const size_t offset = bytes.size();
        append(bytes, noise(size, seed + static_cast<uint32_t>(offset)));
        put16(bytes, offset, id);
        put16(bytes, offset + 2, size);
        if (id != Container && id != SigmaS2) put32(bytes, offset + 4, 1);  // the algorithm
    };
    switch (message.step) {
        case Step::M2:
            if (message.generation < Generation::Qx8 && !message.exchange) {
                add(Container, containerSize(message));
            } else {
                add(Encrypted, requestSize(message));
            }
            break;
        case Step::M21:
            add(SigmaS2, 300);
            break;
        case Step::M22:
            add(Encrypted, 264);
            break;
        case Step::M3:
            if (message.exchange && !message.containerFirst) add(AuthorisationId, 28);
            add(Container, containerSize(message));
            if (message.exchange && message.containerFirst) add(AuthorisationId, 28);
            add(Signature, 264);
            break;
        case Step::M4:
            add(Encrypted, receiptSize(message));
            break;
        case Step::M5:
            add(Signature, 264);
            break;
    }
    put32(bytes, 12, bytes.size());
    return bytes;
}

std::optional<Message> decode(View bytes, bool padded) {
    if (bytes.size() < messageHeaderSize) return std::nullopt;
    const Message message = {
        .generation = Generation{get8(bytes, 48)},
        .step = Step{get8(bytes, 49)},
        .transaction = get32(bytes, 40),
        .classId = get16(bytes, 44),
        .capabilitySize = get16(bytes, 46),
        .exchange = get8(bytes, 50) != 0,
        .wantsKeyExchange = get8(bytes, 51) != 0,
        .containerFirst = get8(bytes, 52) != 0,
    };
    if (message.generation > Generation::Qx12 || message.step > Step::M5) return std::nullopt;
    if (message.capabilitySize > largestCapability) return std::nullopt;

    const Bytes expected = encode(message);
    if (bytes.size() < expected.size() || !same(bytes.first(expected.size()), expected)) return std::nullopt;
    const View tail = bytes.subspan(expected.size());
    if (padded ? !allZero(tail) : !tail.empty()) return std::nullopt;
    return message;
}

}  // namespace sim
