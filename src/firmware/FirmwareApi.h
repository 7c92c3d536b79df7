#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SupportCore/BufferReader.h"
#include "SupportCore/BufferWriter.h"
#include "firmware/M1Request.h"
#include "firmware/PermitDescriptor.h"
#include "firmware/PermitInfo.h"
#include "firmware/PlatformInfo.h"
#include "firmware/QxiStatus.h"
#include "transport/IDruvCaller.h"

namespace kobr {

// The command set of one firmware generation. An operation builds its request, sends it once through the transport
// that it is given, and checks the reply. Lists are appended to. A message for the permit server goes to `out`, and
// only on success.
//
// A failed exchange throws QxiException with DRUV_COMM_FAILED, a refused query with CMD_FAILED, and a reply that ends
// too early BufferReaderException. A refused step of a transaction is no exception but QXI_STATUS_REFUSED. What a
// generation does not offer throws QxiException with OVRA2_NOT_SUPPORTED (Dov, Wul) or Exception (from QX9 on).
class FirmwareApi {
public:
    // The hub that a chipset permit must name.
    virtual uint16_t getTargetDeviceId(uint16_t currentNlbDeviceId, uint16_t productNewNlbId) = 0;
    // 64 hexadecimal digits, or an empty text for 32 zero bytes.
    virtual bool decodeFeatureId(Buffer& featureId, const std::string& text) = 0;

    virtual void getPermitInfo(IDruvCaller& transport, uint32_t permitId, uint16_t classId, Buffer& payload,
                               PermitInfoHeader& header) = 0;
    virtual void getChipsetPermitInfo(IDruvCaller& transport, uint32_t permitId, PermitInfo& out) = 0;
    virtual void getCpuPermitInfo(IDruvCaller& transport, uint32_t permitId, PermitInfo& out) = 0;
    virtual QXI_STATUS getActivePermit(IDruvCaller& transport, const PluginClass& plugin, uint32_t& permitId) = 0;

    // When a preferred form throws, the caller falls back to the plain one.
    virtual void getClassesPreferred(IDruvCaller& transport, std::vector<PluginClass>& out) = 0;
    virtual void getClasses(IDruvCaller& transport, std::vector<PluginClass>& out) = 0;
    virtual void getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) = 0;
    virtual void getPlatformDetails(IDruvCaller& transport, PlatformInfo& out) = 0;

    virtual uint32_t getMessageVersion() = 0;
    virtual void getClassPermitIDs(IDruvCaller& transport, const PluginClass& plugin,
                                   std::vector<uint32_t>& permitIds) = 0;

    // False when the slot is empty.
    virtual bool getSystemIntegratorID(IDruvCaller& transport, uint16_t slotIndex, uint16_t& id) = 0;
    // `slot` names the slot to write, and receives the one that was used.
    virtual void setSystemIntegratorID(IDruvCaller& transport, uint16_t id, uint16_t& slot) = 0;

    // M1 in, M2 out. `sigmaSessionRequired` tells whether the server will answer with a group-key exchange.
    virtual QXI_STATUS createPermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                    BufferWriter& out, bool& sigmaSessionRequired) = 0;
    virtual QXI_STATUS createChipsetPermit(IDruvCaller& transport, const PermitDescriptor& descriptor,
                                           BufferWriter& out, bool& sigmaSessionRequired) = 0;
    virtual QXI_STATUS createCpuPermit(IDruvCaller& transport, const PermitDescriptor& descriptor, BufferWriter& out,
                                       bool& sigmaSessionRequired) = 0;
    virtual QXI_STATUS exchangePermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                                      BufferWriter& out, bool& sigmaSessionRequired) = 0;
    virtual QXI_STATUS exchangeChipsetPermit(IDruvCaller& transport, const PermitDescriptor& descriptor,
                                             BufferWriter& out, bool& sigmaSessionRequired) = 0;
    virtual QXI_STATUS exchangeCpuPermit(IDruvCaller& transport, const PermitDescriptor& descriptor, BufferWriter& out,
                                         bool& sigmaSessionRequired) = 0;

    // M2.1 in, M2.2 out, or QXI_STATUS_GRUM_SIG_REVOKED.
    virtual QXI_STATUS exchangeGrum(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage,
                                    BufferWriter& out) = 0;
    virtual QXI_STATUS exchangeChipsetGrum(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out) = 0;
    virtual QXI_STATUS exchangeCpuGrum(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out) = 0;

    // M3 in, M4 out. After a short transaction nothing more goes to the server.
    virtual QXI_STATUS installCreatedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                            const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) = 0;
    virtual QXI_STATUS installCreatedChipsetPermit(IDruvCaller& transport, const Buffer& serverMessage,
                                                   BufferWriter& out, bool& shortTransaction) = 0;
    virtual QXI_STATUS installCreatedCpuPermit(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out,
                                               bool& shortTransaction) = 0;
    virtual QXI_STATUS installExchangedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                              const Buffer& serverMessage, BufferWriter& out,
                                              bool& shortTransaction) = 0;
    virtual QXI_STATUS installExchangedChipsetPermit(IDruvCaller& transport, const Buffer& serverMessage,
                                                     BufferWriter& out, bool& shortTransaction) = 0;
    virtual QXI_STATUS installExchangedCpuPermit(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out,
                                                 bool& shortTransaction) = 0;

    // The M4 of an interrupted transaction, or QXI_STATUS_NOT_FOUND. One that is too large for this capability size
    // throws QxiException with PENDING_MESSAGE_OF_DIFFERENT_CLASS.
    virtual QXI_STATUS recoverPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                     BufferWriter& out) = 0;
    virtual QXI_STATUS recoverChipsetPermit(IDruvCaller& transport, BufferWriter& out) = 0;
    virtual QXI_STATUS recoverCpuPermit(IDruvCaller& transport, BufferWriter& out) = 0;

    // M5 in.
    virtual QXI_STATUS confirmPermit(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage) = 0;

    virtual QXI_STATUS getPlatformVersion(IDruvCaller& transport, uint8_t& major) = 0;
    virtual QXI_STATUS isPermitPendingApproval(IDruvCaller& transport, const PlatformInfo& platform) = 0;
    virtual QXI_STATUS approveActivePermit(IDruvCaller& transport, const PlatformInfo& platform) = 0;

    // Whether the platform is set up for remote management.
    virtual QXI_STATUS getPybProvisioningState(IDruvCaller& transport) = 0;
    virtual QXI_STATUS getNefoProvisioningState(IDruvCaller& transport) = 0;

    // The state of the group-signature identity, after sending the group's certificates where the firmware lacks them.
    // It sleeps, for minutes at worst, while the firmware is busy.
    virtual QXI_STATUS getOvraProvisioningState(IDruvCaller& transport) = 0;
    // The capability size and the class of the permit that re-keys that identity.
    virtual uint32_t getPermitCapabilityDescSize() = 0;
    virtual uint16_t getGrumClassId() = 0;
    // Runs getOvraProvisioningState, and returns its result, only while this object does not know the group yet.
    virtual QXI_STATUS getGrumGroupID(IDruvCaller& transport, uint32_t& groupId) = 0;

    // `response` receives the body of the reply.
    virtual QXI_STATUS passThrough(IDruvCaller& transport, const PluginClass& plugin, const Buffer& request,
                                   BufferWriter& response) = 0;

    virtual ~FirmwareApi() = default;
};

}  // namespace kobr
