#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QxiAccess/PermitRequest.h"
#include "SupportCore/BufferReader.h"
#include "SupportCore/BufferWriter.h"
#include "firmware/M1Request.h"
#include "firmware/PermitDescriptor.h"
#include "firmware/PermitInfo.h"
#include "firmware/PlatformInfo.h"
#include "firmware/QxiStatus.h"

namespace kobr {

// The firmware, whatever its generation. Results and exceptions are those of FirmwareApi. It takes no lock of its own.
//
// Each step of a transaction has two forms: one for a capability descriptor that the host built, and one for a
// PermitDescriptor of the chipset or the processor class.
class IQxiAccess {
public:
    static constexpr const char* typeName = "class kobr::IQxiAccess";

    virtual void GetPlatformInfo(PlatformInfo& out) = 0;
    virtual uint32_t GetMessageVersion() = 0;
    // Appends the chipset and processor permits, or one zeroed record when there is none.
    virtual void GetPermitInfo(std::vector<PermitInfo>& out) = 0;

    virtual bool GetSystemIntegratorID(uint16_t slot, uint16_t& id) = 0;
    // `slot` names the slot to write, and receives the one that was used.
    virtual void SetSystemIntegratorID(uint16_t id, uint16_t& slot) = 0;

    virtual std::unique_ptr<PermitDescriptor> PreparePermitDescriptor(const PermitRequest& request,
                                                                      const PlatformInfo& platform, bool upgrade) = 0;

    virtual QXI_STATUS CreatePermit(const M1Request& request, BufferReader& capability, BufferWriter& m2,
                                    bool& m2_1Follows) = 0;
    virtual QXI_STATUS CreatePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) = 0;
    virtual QXI_STATUS ExchangePermit(const M1Request& request, BufferReader& capability, BufferWriter& m2,
                                      bool& m2_1Follows) = 0;
    virtual QXI_STATUS ExchangePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) = 0;
    virtual QXI_STATUS ExchangeGrum(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) = 0;
    virtual QXI_STATUS ExchangeGrum(const PermitDescriptor& descriptor, const Buffer& m2_1, BufferWriter& m2_2) = 0;
    virtual QXI_STATUS InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                            BufferWriter& m4, bool& shortTransaction) = 0;
    virtual QXI_STATUS InstallCreatedPermit(const PermitDescriptor& descriptor, const Buffer& m3, BufferWriter& m4,
                                            bool& shortTransaction) = 0;
    virtual QXI_STATUS InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                              BufferWriter& m4, bool& shortTransaction) = 0;
    virtual QXI_STATUS InstallExchangedPermit(const PermitDescriptor& descriptor, const Buffer& m3, BufferWriter& m4,
                                              bool& shortTransaction) = 0;
    virtual QXI_STATUS RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4) = 0;
    virtual QXI_STATUS RecoverPermit(const PermitDescriptor& descriptor, BufferWriter& m4) = 0;
    virtual QXI_STATUS ConfirmPermit(uint16_t classId, const Buffer& m5) = 0;

    virtual QXI_STATUS IsPermitPendingApproval(const PlatformInfo& platform) = 0;
    virtual QXI_STATUS ApproveActivePermit(const PlatformInfo& platform) = 0;
    virtual bool IsPermitDisabled(const std::vector<PermitInfo>& permits) = 0;

    // Of remote management.
    virtual QXI_STATUS GetProvisioningState() = 0;
    // Of the group-signature identity, which it provisions where the firmware lacks the public key.
    virtual QXI_STATUS GetOvraProvisioningState() = 0;

    virtual QXI_STATUS PassThrough(const PluginClass& plugin, const Buffer& request, BufferWriter& response) = 0;

    // Appends every permit of every class, with its capability descriptor as bytes.
    virtual void GetPermitInfoExAllClasses(std::vector<PermitInfoEx>& out) = 0;

    virtual uint32_t GetPermitCapabilityDescSize() = 0;
    virtual uint16_t GetGrumClassId() = 0;
    virtual QXI_STATUS GetGrumGroupID(uint32_t& groupId) = 0;

    virtual ~IQxiAccess() = default;
};

}  // namespace kobr
