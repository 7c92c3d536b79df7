// The three system-integrator slots of Dov and Wul. The Class of the command header names the slot.
#include "firmware/SlotReplies.h"
#include "firmware/StatusTexts.h"
#include "firmware/commands/Exchange.h"
#include "firmware/commands/WynFirmwareApi.h"

namespace kobr {

using namespace commands;

namespace {

// These stand in a reply in the place of a VEX status.
enum SlotStatus : uint32_t { slotEmpty = 13, allSlotsUsed, indexFull, indexInvalid };

QxiException::QxiExceptionReason reasonOfRefusedWrite(uint32_t status) {
    switch (status) {
        case allSlotsUsed:
            return QxiException::SYS_INT_SLOT_FULL;
        case indexFull:
            return QxiException::SYS_INT_INDEX_FULL;
        case indexInvalid:
            return QxiException::SYS_INT_INDEX_INVALID;
        default:
            return QxiException::GENERIC;
    }
}

}  // namespace

bool WynFirmwareApi::getSystemIntegratorID(IDruvCaller& transport, uint16_t slotIndex, uint16_t& id) {
    const CommandBuilder command(CommandVersion::Wyn, VexCommand::GetSystemIntegrator, 0,
                                 {static_cast<uint16_t>(slotIndex + 1), 0});
    const auto reply = receiveRecord<VexGetSlotReply>(transport, command);
    if (reply.Head.byStatus == slotEmpty) {
        id = 0;
        return false;
    }
    if (reply.Head.byStatus != 0) {
        LogItem() << "Error getting system integrator: " << SystemIntegratorSlotStatusText(reply.Head.byStatus)
                  << " .slot= " << slotIndex;
        throw QxiException(QxiException::GENERIC);
    }
    id = reply.Id;
    LogItem() << "System Integrator ID for slot #" << slotIndex << ": 0x" << integratorIdText(id);
    return true;
}

void WynFirmwareApi::setSystemIntegratorID(IDruvCaller& transport, uint16_t id, uint16_t& slot) {
    LogItem() << "Writing System Integrator ID 0x" << toHex(id) << " to slot #" << slot;
    CommandBuilder command(CommandVersion::Wyn, VexCommand::SetSystemIntegrator, sizeof(uint32_t), {slot, 0});
    command.body().write(uint32_t{id});
    const auto reply = receiveRecord<VexSetSlotReply>(transport, command);
    if (reply.Head.byStatus != 0) {
        LogItem() << "Error setting system integrator: " << SystemIntegratorSlotStatusText(reply.Head.byStatus);
        throw QxiException(reasonOfRefusedWrite(reply.Head.byStatus));
    }
    slot = reply.Slot;
    LogItem() << "Written System Integrator ID 0x" << toHex(id) << " to slot #" << slot;
}

}  // namespace kobr
