// A command set with a scripted transport, and the messages that the tests feed it, written out by hand.
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "firmware/CertificateReaderImpl.h"
#include "firmware/DovFirmwareApi.h"
#include "firmware/QX8FirmwareApi.h"
#include "firmware/QX9FirmwareApi.h"
#include "firmware/WulFirmwareApi.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ScriptedCaller.h"

namespace test {

enum CommandSet { Dov, Wul, QX8 = 8, QX9, QX10, QX11, QX12 };
inline constexpr CommandSet allSets[] = {Dov, Wul, QX8, QX9, QX10, QX11, QX12};
inline constexpr CommandSet earlySets[] = {Dov, Wul, QX8};
inline constexpr CommandSet distinctSets[] = {Dov, Wul, QX8, QX9};

inline std::string nameOf(CommandSet set) {
    return set == Dov ? "Dov" : set == Wul ? "Wul" : "QX" + std::to_string(set);
}

inline std::unique_ptr<kobr::FirmwareApi> makeCommandSet(CommandSet set, PlatformType type = PlatformType::KIV) {
    using namespace kobr;
    if (set == Dov) return std::make_unique<DovFirmwareApi>(type);
    if (set == Wul) return std::make_unique<WulFirmwareApi>(type);
    auto reader = std::make_unique<CertificateReaderImpl>();
    if (set == QX8) return std::make_unique<QX8FirmwareApi>(std::move(reader), type);
    if (set == QX9) return std::make_unique<QX9FirmwareApi>(std::move(reader), type);
    if (set == QX10) return std::make_unique<QX10FirmwareApi>(std::move(reader), type);
    if (set == QX11) return std::make_unique<QX11FirmwareApi>(std::move(reader), type);
    return std::make_unique<QX12FirmwareApi>(std::move(reader), type);
}

// `rest` is all that follows the version and the reserved field.
inline Bytes command(CommandSet set, std::string_view rest) {
    return join({hex(set < QX8 ? "0002 0000" : "0003 0000"), hex(rest)});
}

inline Bytes reply(const Bytes& body, uint32_t status = 0) {
    return join({hex("0003 0000 00000084"), le32(static_cast<uint32_t>(body.size()) + 4), le32(status), body});
}

inline Bytes record(uint8_t id, size_t size) {
    return join({{id, 0}, le16(static_cast<uint16_t>(size)), counting(size - 4)});
}

inline Bytes messageHeader(uint32_t status = 0, uint32_t flags = 0) {
    return join({hex("8000 4800 58455624"), zeros(24), le32(status), le32(flags), zeros(32)});
}

// A reply of `size` bytes with a message of one record.
inline Bytes messageReply(size_t size, uint8_t recordId = 0x81) {
    return reply(join({messageHeader(), record(recordId, size - 88)}));
}

inline const Bytes grumMessage = join({messageHeader(), record(9, 300)});
inline const Bytes permitMessage = join({messageHeader(), record(2, 28), record(0x82, 40), record(1, 264)});
inline const Bytes finalMessage = join({messageHeader(), record(1, 264)});

inline constexpr char cutShort[] = "KOBR\\SupportCore\\Buffer:29:Unable to cast - not enough data in the buffer";
inline constexpr char noRoom[] = "KOBR\\SupportCore\\Buffer:32:Unable to write - not enough data";

struct Rig {
    explicit Rig(CommandSet set, std::initializer_list<ScriptedCaller::Reply> script = {},
                 PlatformType type = PlatformType::KIV)
        : trace(__FILE__, __LINE__, nameOf(set)), api(makeCommandSet(set, type)), caller(script) {}

    QXI_STATUS create() {
        kobr::BufferReader reader(capability);
        return api->createPermit(caller, request, reader, out, flag);
    }
    QXI_STATUS exchange() {
        kobr::BufferReader reader(capability);
        return api->exchangePermit(caller, request, reader, out, flag);
    }
    QXI_STATUS exchangeGrum(const Bytes& message = grumMessage) {
        return api->exchangeGrum(caller, request.classId, kobr::Buffer(message), out);
    }
    QXI_STATUS installCreated(const Bytes& message = permitMessage) {
        return api->installCreatedPermit(caller, request.classId, capabilitySize(), kobr::Buffer(message), out, flag);
    }
    QXI_STATUS installExchanged(const Bytes& message = permitMessage) {
        return api->installExchangedPermit(caller, request.classId, capabilitySize(), kobr::Buffer(message), out, flag);
    }
    QXI_STATUS recover() { return api->recoverPermit(caller, request.classId, capabilitySize(), out); }
    QXI_STATUS confirm(const Bytes& message = finalMessage) {
        return api->confirmPermit(caller, request.classId, kobr::Buffer(message));
    }

    uint32_t capabilitySize() const { return static_cast<uint32_t>(capability.size()); }

    // What was written to `out`, which then starts again.
    Bytes output() {
        const Bytes written = bytesOf(out.written());
        out = kobr::BufferWriter(storage);
        return written;
    }

    // The log without the transport's lines, and of a dump only the first line that is not empty.
    std::string headlines() const {
        std::string text;
        for (std::string line : log.lines) {
            if (line.find("QXI response expected size") != line.npos) continue;
            if (line.compare(6, 3, "[0x") == 0) line.replace(9, line.find(']', 9) - 9, "_");
            size_t end = line.find('\n');
            if (end != line.npos && line.compare(end - 2, 2, ": ") == 0 && line[end + 1] != ' ') {
                end = line.erase(end, 1).find('\n');
            }
            text += line.substr(0, end) + "\n";
        }
        return text;
    }

    testing::ScopedTrace trace;
    std::unique_ptr<kobr::FirmwareApi> api;
    ScriptedCaller caller;
    LogCapture log;

    M1Request request = {0x11223344, 0x55667788, 0xA1A2A3A4, 3, 0xD1, 0xF2, 0xE3};
    Bytes capability = record(4, 20);
    Bytes storage = Bytes(8192);
    kobr::BufferWriter out{storage};
    bool flag = false;  // that a Sigma session is required, or that the transaction is short
};

}  // namespace test
