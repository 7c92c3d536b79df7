#include "simulator/firmware/Firmware.h"

#include "simulator/firmware/Complaints.h"
#include "simulator/firmware/Message.h"
#include "simulator/firmware/VexCommand.h"

namespace sim {
namespace {

using enum Generation;

// Which of the header's two class fields a command uses; the others must be 0.
enum class Names { Nothing, Class, ClassAndSubClass };

constexpr size_t anySize = SIZE_MAX;

struct Handler {
    uint8_t code;
    Generation first;
    Generation last;
    Names names;
    size_t bodySize;
    Bytes (*answer)(Firmware&, const VexCommand&);
};

constexpr Handler handlers[] = {
    {0x01, Fam, Fam, Names::Nothing, 0, famPlatformInfo},
    {0x01, Dov, Qx12, Names::Nothing, 0, platformVersion},
    {0x03, Fam, Fam, Names::Nothing, 0, famPermitInfo},
    {0x03, Dov, Qx12, Names::Class, 4, permitInfo},
    {0x04, Fam, Qx12, Names::Class, anySize, licensingMessage},
    {0x05, Fam, Qx12, Names::Class, 0, pendingMessage},
    {0x07, Fam, Wul, Names::Class, 4, setSystemIntegrator},
    {0x08, Fam, Fam, Names::Nothing, 4, getSystemIntegrator},
    {0x08, Dov, Wul, Names::Class, 0, getSystemIntegrator},
    {0x0B, Dov, Qx12, Names::ClassAndSubClass, anySize, pluginCommand},
    {0x0C, Dov, Qx12, Names::ClassAndSubClass, 0, permitIds},
    {0x0D, Dov, Qx12, Names::Nothing, 0, platformDetails},
    {0x0E, Dov, Wul, Names::Nothing, 0, platformDetails},
    {0x14, Qx8, Qx12, Names::Nothing, anySize, sessionManager},
};

uint16_t headerVersion(Generation generation) {
    return generation == Fam ? 0x0100 : generation < Qx8 ? 0x0200 : 0x0300;
}

// The library cannot tell WUL_QX8 from WUL before it has asked in Wul's format.
bool isWulProbe(const Platform& platform, const VexCommand& command, View request) {
    return platform.code != platform.detectedCode && get16(request, 0) == headerVersion(Wul) &&
           (command.code == 0x01 || command.code == 0x0D || command.code == 0x0E);
}

Bytes dispatch(Firmware& firmware, VexCommand& command, View request) {
    const size_t headerSize = command.generation == Fam ? 12 : 16;
    require(request.size() >= headerSize, status::badSize, "shorter than a command header");
    if (isWulProbe(firmware.platform(), command, request)) {
        require(firmware.platform().answersWulProbe, status::badVersion);
        command.generation = Wul;
    }
    require(get16(request, 0) == headerVersion(command.generation), status::badVersion, "wrong header version");
    require(allZero(slice(request, 2, 5)), status::badParameter, "reserved bytes of the header are set");
    command.body = request.subspan(headerSize);
    require(get32(request, 8) == command.body.size(), status::badSize, "the header's length is not the body's");
    if (command.generation != Fam) {
        command.classId = get16(request, 12);
        command.subClass = get16(request, 14);
    }

    for (const Handler& handler : handlers) {
        if (handler.code != command.code || command.generation < handler.first || command.generation > handler.last) {
            continue;
        }
        require(handler.names != Names::Nothing || command.classId == 0, status::badParameter, "needless class");
        require(handler.names == Names::ClassAndSubClass || command.subClass == 0, status::badParameter,
                "needless subclass");
        require(handler.bodySize == anySize || handler.bodySize == command.body.size(), status::badSize,
                "wrong size of body");
        return handler.answer(firmware, command);
    }
    throw Refusal{status::notSupported, "no such command in this generation"};
}

Bytes refusalReply(const VexCommand& command, uint32_t reason) {
    if (command.code != 0x04 && command.code != 0x05) return makeReply(command, command.code == 0x14 ? 32 : 16, reason);

    // Before QX8 one status stands for every refused message, and only the message header tells why.
    return makeReply(command, bareMessage(command.generation, reason), command.generation < Qx8 ? 12 : reason);
}

Bytes otherClient(Firmware& firmware, Client client, View request) {
    const Generation generation = firmware.platform().generation;
    if (client == Client::Wobe && generation >= Dov && generation <= Qx8) return managementClient(firmware, request);
    if (client == Client::Tarf && generation == Fam) return updateClient(firmware, request);
    if (client == Client::Boxu && generation == Qx8) return kernelClient(firmware, request);
    throw Refusal{status::notSupported, "no such client in this generation"};
}

}  // namespace

Bytes makeReply(const VexCommand& command, size_t size, uint32_t status) {
    Bytes reply(size);
    put16(reply, 0, headerVersion(command.generation));
    put8(reply, 7, command.code | 0x80u);
    put32(reply, 8, size - 12);
    put32(reply, 12, status);
    return reply;
}

Bytes makeReply(const VexCommand& command, View payload, uint32_t status) {
    Bytes reply = makeReply(command, 16 + payload.size(), status);
    put(reply, 16, payload);
    return reply;
}

Firmware::Firmware(const Platform& platform) : platform_(platform) {
    if (platform.generation == Fam) classes = {{0}};
}

Bytes Firmware::handle(Client client, uint32_t platform, const Bytes& request) {
    ++requestCount;
    if (recordsRequests) requests.push_back({client, platform, request});

    VexCommand command = {platform_.generation, request.size() > 7 ? request[7] : uint8_t{0}, 0, 0, {}};
    try {
        return client == Client::Vex ? dispatch(*this, command, request) : otherClient(*this, client, request);
    } catch (const Refusal& refusal) {
        if (refusal.complaint) {
            const std::string subject = client == Client::Vex
                                            ? "command " + std::to_string(command.code)
                                            : "client " + std::to_string(static_cast<uint32_t>(client));
            complain(complaints, subject + ", " + std::to_string(request.size()) + " bytes: " + refusal.complaint);
        }
        return client == Client::Vex ? refusalReply(command, refusal.status) : Bytes{};
    }
}

Permit& Firmware::addPermit(uint16_t classId) {
    permits.push_back({nextPermitId++, classId, capabilityFor(platform_, classId)});
    if (const PermitClass* entry = findClass(*this, classId)) permits.back().subClass = entry->subClass;
    return permits.back();
}

Permit& Firmware::addPendingPermit(uint16_t classId) {
    Permit& permit = addPermit(classId);
    transaction = Transaction{Transaction::Awaits::Confirmation, ++transactionsBegun, false, classId, permit};
    return permit;
}

// A listing asks for one permit after the other. Going on from the last one keeps its cost per permit flat.
Permit* Firmware::findPermit(uint16_t classId, uint32_t id) {
    for (size_t step = 0; step < permits.size(); ++step) {
        const size_t index = (lastFound_ + step) % permits.size();
        if (permits[index].id == id && permits[index].classId == classId) {
            lastFound_ = index;
            return &permits[index];
        }
    }
    return nullptr;
}

}  // namespace sim
