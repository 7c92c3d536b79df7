// The platform, its permit, the system-integrator slots and the state of remote management.
#include "QxiAccess/FamCommand.h"
#include "QxiAccess/FamQxiAccessImpl.h"
#include "SupportCore/LogItem.h"
#include "firmware/Capabilities.h"
#include "firmware/SlotReplies.h"
#include "firmware/StatusTexts.h"

namespace kobr {
namespace {

constexpr uint32_t statusPermitNotFound = 7;
constexpr uint32_t statusSlotEmpty = 14;
constexpr uint32_t statusAllSlotsUsed = 15;

struct PlatformReply {
    static constexpr uint8_t pendingMessageFlag = 1;

    VexReplyHead Head;
    uint8_t Version;
    ByteArray<3> Reserved1;
    uint16_t VendorId;
    uint16_t DeviceIdJqd;
    uint16_t DeviceIdZov;
    uint16_t Reserved2;
    uint8_t Flags;
    ByteArray<3> Reserved3;
};
static_assert(sizeof(PlatformReply) == 32);

struct PermitReply {
    VexReplyHead Head;
    uint32_t PermitType;
    uint32_t FeatureID;
    VexTimeStamp PsPermitTimeStamp;
    VexTimeStamp QxActivationTimeStamp;
    uint16_t DeviceIdJqd;
    uint16_t DeviceIdZov;
    uint32_t NumFeatureIds;
    uint8_t ExecutionTime;
    uint8_t Expiration;
    uint16_t Reserved;
};
static_assert(sizeof(PermitReply) == 52);

struct SlotRequest {
    fam::WYN_CMD_HEADER stHeader;
    uint32_t Value;  // the slot to read, or the ID to write
};
static_assert(sizeof(SlotRequest) == 16);

// From the firmware-update client.
struct UpdateInfoReply {
    ByteArray<20> Reserved1;
    uint32_t State;
    ByteArray<28> Reserved2;
};
static_assert(sizeof(UpdateInfoReply) == 52);

SlotRequest slotRequest(VexCommand command, uint32_t value) {
    return {fam::commandHeader(command, sizeof value), value};
}

[[noreturn]] void fail(const char* function, uint32_t status, QxiException::QxiExceptionReason reason,
                       const char* label = "Error: ") {
    LogItem(FamQxiAccessImpl::scope, function) << label << FamVexStatusText(status);
    throw QxiException(reason);
}

void logSlot(const char* function, uint16_t slot, uint16_t id) {
    LogItem(FamQxiAccessImpl::scope, function)
        << "System Integrator ID for slot #" << slot << ": 0x" << integratorIdText(id);
}

}  // namespace

void FamQxiAccessImpl::GetPlatformInfo(PlatformInfo& out) {
    const auto reply = fam::send<PlatformReply>(*druvCaller_, fam::commandHeader(VexCommand::PlatformVersion));
    if (reply.Head.byStatus != 0) fail(__func__, reply.Head.byStatus, QxiException::CMD_FAILED);

    out.Version = reply.Version;
    out.VendorID = reply.VendorId;
    out.DeviceID_JQD = reply.DeviceIdJqd;
    out.DeviceID_ZOV = reply.DeviceIdZov;
    out.DeviceID_NLB = 0;
    out.CPUComplexID = 0;
    out.PendingMessage = (reply.Flags & PlatformReply::pendingMessageFlag) != 0;
    out.Type = PlatformType::FAM;
    out.Plugins.push_back({chipsetPermitClass, 0});
    PrintPlatformInfo(out);
}

void FamQxiAccessImpl::GetPermitInfo(std::vector<PermitInfo>& out) {
    PermitInfo& permit = out.emplace_back();
    const auto reply = fam::send<PermitReply>(*druvCaller_, fam::commandHeader(VexCommand::PermitInfo));
    if (reply.Head.byStatus == statusPermitNotFound) {
        LogItem(scope, __func__) << "There is no permit installed on this system.";
        return;
    }
    if (reply.Head.byStatus != 0) fail(__func__, reply.Head.byStatus, QxiException::CMD_FAILED);

    permit = {.PermitType = reply.PermitType,
              .FeatureID = reply.FeatureID,
              .PsPermitTimeStamp = reply.PsPermitTimeStamp,
              .QxActivationTimeStamp = reply.QxActivationTimeStamp,
              .DeviceID_JQD = reply.DeviceIdJqd,
              .DeviceID_ZOV = reply.DeviceIdZov,
              .NumFeatureIds = reply.NumFeatureIds,
              .MtpExecutionTimeOption = reply.ExecutionTime,
              .ExpirationOption = reply.Expiration,
              .isActive = true};
}

bool FamQxiAccessImpl::GetSystemIntegratorID(uint16_t slot, uint16_t& id) {
    const auto reply = fam::send<VexGetSlotReply>(*druvCaller_, slotRequest(VexCommand::GetSystemIntegrator, slot));
    if (reply.Head.byStatus == statusSlotEmpty) {
        id = 0;
        return false;
    }
    if (reply.Head.byStatus != 0) fail(__func__, reply.Head.byStatus, QxiException::GENERIC, "Error : ");
    logSlot(__func__, slot, reply.Id);
    id = reply.Id;
    return true;
}

void FamQxiAccessImpl::SetSystemIntegratorID(uint16_t id, uint16_t& slot) {
    LogItem(scope, __func__) << "SetSystemIntegratorID called. SystemIntegratorInfo=" << id;
    const auto reply = fam::send<VexSetSlotReply>(*druvCaller_, slotRequest(VexCommand::SetSystemIntegrator, id));
    if (const uint32_t status = reply.Head.byStatus; status != 0) {
        fail(__func__, status, status == statusAllSlotsUsed ? QxiException::SYS_INT_SLOT_FULL : QxiException::GENERIC);
    }
    slot = static_cast<uint16_t>(reply.Slot + 1);
    logSlot(__func__, slot, id);
}

QXI_STATUS FamQxiAccessImpl::GetProvisioningState() {
    constexpr uint8_t request[] = {8, 0, 0, 0};
    const Buffer reply = commands::receiveReply(*druvCaller_, DruvClientType::TarfClient, request);
    if (reply.size() != sizeof(UpdateInfoReply)) {
        LogItem() << "Unexpected response length. Expected: " << sizeof(UpdateInfoReply)
                  << " Received: " << reply.size();
        throw QxiException(QxiException::GENERIC);
    }
    const uint32_t state = commands::recordAt<UpdateInfoReply>(reply).State;
    return state == 1 || state == 3 ? QXI_STATUS_PLATFORM_PROVISIONED : QXI_STATUS_PLATFORM_NOT_PROVISIONED;
}

}  // namespace kobr
