// What the VEX client of Fam, Dov and Wul answers about a system-integrator slot.
#pragma once

#include "SupportCore/Text.h"
#include "firmware/VexRecords.h"

namespace kobr {

struct VexGetSlotReply {
    VexReplyHead Head;
    uint16_t Id;
    ByteArray<10> Reserved;
};
static_assert(sizeof(VexGetSlotReply) == 28);

struct VexSetSlotReply {
    VexReplyHead Head;
    uint16_t Slot;  // Fam counts from 0, the others from 1
    uint16_t Reserved;
};
static_assert(sizeof(VexSetSlotReply) == 20);

// Four upper-case digits, as the log shows an ID that was read.
inline std::string integratorIdText(uint16_t id) {
    return BytesToHexString(ByteArray<2>{static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)});
}

}  // namespace kobr
