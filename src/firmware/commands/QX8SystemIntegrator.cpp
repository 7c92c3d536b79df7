// The three system-integrator slots of QX8, which the controller's kernel client keeps.
#include "firmware/QX8FirmwareApi.h"
#include "firmware/commands/Exchange.h"

namespace kobr {

using namespace commands;

namespace {

using SlotStatus = qxi::SYSTEM_INTEGRATOR_STATUS;

constexpr uint16_t slotCount = 3;

enum class KernelCommand : uint8_t { SetSlot = 0x13, GetSlot = 0x15 };

struct KernelHeader {
    uint8_t Group = 0xFF;
    KernelCommand Command = {};
    uint8_t Reserved = 0;
    uint8_t Result = 0;
};
static_assert(sizeof(KernelHeader) == 4);

struct GetSlotRequest {
    KernelHeader Header = {.Command = KernelCommand::GetSlot};
    uint8_t Slot = 0;  // counted from 1
};
static_assert(sizeof(GetSlotRequest) == 5);

struct GetSlotReply {
    KernelHeader Header;
    uint32_t Id;
};
static_assert(sizeof(GetSlotReply) == 8);

#pragma pack(push, 1)
struct SetSlotRequest {
    KernelHeader Header = {.Command = KernelCommand::SetSlot};
    uint32_t Id = 0;
    uint8_t Slot = 0;
};
#pragma pack(pop)
static_assert(sizeof(SetSlotRequest) == 9);

void requireLength(const Buffer& reply, size_t expected) {
    if (reply.size() == expected) return;
    LogItem() << "Unexpected response length. Expected: " << expected << " Received: " << reply.size();
    throw QxiException(QxiException::GENERIC);
}

// Logs the result as a number, and returns it as a status.
SlotStatus reportResult(const char* lead, const KernelHeader& header) {
    LogItem() << lead << unsigned{header.Result};
    return SlotStatus{header.Result};
}

[[noreturn]] void fail(SlotStatus status, QxiException::QxiExceptionReason otherwise) {
    LogItem() << "Error: " << toText(status, qxi::MessageSet::qx8);
    throw QxiException(status == SlotStatus::STATUS_INVALID_INDEX ? QxiException::SYS_INT_INDEX_INVALID : otherwise);
}

}  // namespace

bool QX8FirmwareApi::getSystemIntegratorID(IDruvCaller& transport, uint16_t slotIndex, uint16_t& id) {
    const auto slot = static_cast<uint8_t>(slotIndex);
    LogItem() << "Getting SystemIntegratorID for slot: " << slot;
    const GetSlotRequest request = {.Slot = static_cast<uint8_t>(slot + 1)};
    const Buffer bytes = receiveReply(transport, DruvClientType::BoxuClient, viewOf(request),
                                      {"Error: MalCommand failed. Can not retrieve SystemIntegratorID."});
    requireLength(bytes, sizeof(GetSlotReply));

    const auto reply = recordAt<GetSlotReply>(bytes);
    if (reply.Header.Result != 0) {
        const auto status = reportResult("Error while reciving system integrators, result = ", reply.Header);
        if (status != SlotStatus::STATUS_SLOT_EMPTY) fail(status, QxiException::GENERIC);
        id = 0;
        return false;
    }
    LogItem() << "System Integrator ID for slot #" << slot << ": 0x" << toHex(reply.Id);
    id = static_cast<uint16_t>(reply.Id);
    return true;
}

void QX8FirmwareApi::setSystemIntegratorID(IDruvCaller& transport, uint16_t id, uint16_t& slot) {
    const SetSlotRequest request = {.Id = id, .Slot = static_cast<uint8_t>(slot)};
    LogItem() << "Writing System Integrator ID 0x" << toHex(id) << " to slot #" << request.Slot;
    const Buffer bytes = receiveReply(transport, DruvClientType::BoxuClient, viewOf(request),
                                      {"Error: MalCommand failed. Can not set SystemIntegratorID."});
    const auto reply = recordAt<KernelHeader>(bytes);
    requireLength(bytes, sizeof reply);
    if (reply.Result != 0) {
        const auto status = reportResult("Error while setting system integrators, result = ", reply);
        fail(status,
             status == SlotStatus::STATUS_SLOT_IN_USE ? QxiException::SYS_INT_SLOT_IN_USE : QxiException::GENERIC);
    }
    if (slot != 0) return;

    // Slot 0 leaves the choice to the firmware, whose reply does not tell it. It is the last of those that are filled.
    uint16_t filled = 0;
    uint16_t storedId = 0;
    while (filled < slotCount && getSystemIntegratorID(transport, filled, storedId)) ++filled;
    slot = filled;
}

}  // namespace kobr
