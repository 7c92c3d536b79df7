// The three system-integrator slots, which the licensing client keeps up to Wul and the kernel client on QX8.
#include "simulator/firmware/VexCommand.h"

namespace sim {
namespace {

struct SlotStatuses {
    uint8_t empty;
    uint8_t allUsed;
    uint8_t inUse;
    uint8_t noSuchSlot;
};

SlotStatuses statusesOf(const Firmware& firmware) {
    const Generation generation = firmware.platform().generation;
    if (generation == Generation::Fam) return {14, 15, 15, status::notSupported};
    if (generation == Generation::Qx8) return {0xE6, 0xE5, 0xE5, 0xE4};
    return {13, 14, 15, 16};
}

struct Outcome {
    uint8_t status;
    uint32_t value = 0;
};

// Slots count from 1. Gives the ID.
Outcome readSlot(const Firmware& firmware, uint32_t slot) {
    if (slot < 1 || slot > firmware.systemIntegrators.size()) return {statusesOf(firmware).noSuchSlot};
    const std::optional<uint16_t>& id = firmware.systemIntegrators[slot - 1];
    return id ? Outcome{0, *id} : Outcome{statusesOf(firmware).empty};
}

// Slot 0 asks for the first free one. Gives the slot that was written.
Outcome writeSlot(Firmware& firmware, uint32_t slot, uint32_t id) {
    require(id <= UINT16_MAX, status::badParameter, "a system integrator's ID of more than 16 bits");
    auto& slots = firmware.systemIntegrators;
    if (slot > slots.size()) return {statusesOf(firmware).noSuchSlot};
    if (slot == 0) {
        do {
            if (++slot > slots.size()) return {statusesOf(firmware).allUsed};
        } while (slots[slot - 1]);
    }
    if (slots[slot - 1]) return {statusesOf(firmware).inUse};
    slots[slot - 1] = static_cast<uint16_t>(id);
    return {0, slot};
}

}  // namespace

// FAM alone counts its slots from 0.
Bytes getSystemIntegrator(Firmware& firmware, const VexCommand& command) {
    const bool fam = command.generation == Generation::Fam;
    const Outcome outcome = readSlot(firmware, fam ? get32(command.body, 0) + 1 : command.classId);
    Bytes reply = makeReply(command, 28, outcome.status);
    put32(reply, 16, outcome.value);
    return reply;
}

Bytes setSystemIntegrator(Firmware& firmware, const VexCommand& command) {
    const Outcome outcome = writeSlot(firmware, command.classId, get32(command.body, 0));
    Bytes reply = makeReply(command, 20, outcome.status);
    if (outcome.status == 0) put16(reply, 16, outcome.value - (command.generation == Generation::Fam ? 1 : 0));
    return reply;
}

Bytes kernelClient(Firmware& firmware, View request) {
    const bool get = request.size() == 5 && get32(request, 0) == 0x15FF;
    const bool set = request.size() == 9 && get32(request, 0) == 0x13FF;
    require(get || set, status::badParameter, "no request of the kernel client");

    const Outcome outcome = get ? readSlot(firmware, request[4]) : writeSlot(firmware, request[8], get32(request, 4));
    Bytes reply(get ? 8 : 4);
    put16(reply, 0, get16(request, 0));
    put8(reply, 3, outcome.status);
    if (get) put32(reply, 4, outcome.value);
    return reply;
}

}  // namespace sim
