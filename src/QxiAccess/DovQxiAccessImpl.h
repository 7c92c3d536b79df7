#pragma once

#include <memory>

#include "QxiAccess/IQxiAccess.h"
#include "firmware/FirmwareApi.h"
#include "transport/IDruvCaller.h"

namespace kobr {

// The access to every platform but FAM, through the command set of its generation.
class DovQxiAccessImpl final : public IQxiAccess {
public:
    static constexpr const char* scope = "kobr::DovQxiAccessImpl";  // of its log lines

    // Throws AssertException when either is null.
    DovQxiAccessImpl(std::unique_ptr<IDruvCaller> druvCaller, std::unique_ptr<FirmwareApi> firmwareApi);

    void GetPlatformInfo(PlatformInfo& out) override;
    uint32_t GetMessageVersion() override;
    void GetPermitInfo(std::vector<PermitInfo>& out) override;
    bool GetSystemIntegratorID(uint16_t slot, uint16_t& id) override;
    void SetSystemIntegratorID(uint16_t id, uint16_t& slot) override;
    std::unique_ptr<PermitDescriptor> PreparePermitDescriptor(const PermitRequest& request,
                                                              const PlatformInfo& platform, bool upgrade) override;

    // A descriptor that is of neither the chipset nor the processor class throws InvalidDataError.
    QXI_STATUS CreatePermit(const M1Request& request, BufferReader& capability, BufferWriter& m2,
                            bool& m2_1Follows) override;
    QXI_STATUS CreatePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) override;
    QXI_STATUS ExchangePermit(const M1Request& request, BufferReader& capability, BufferWriter& m2,
                              bool& m2_1Follows) override;
    QXI_STATUS ExchangePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) override;
    QXI_STATUS ExchangeGrum(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) override;
    QXI_STATUS ExchangeGrum(const PermitDescriptor& descriptor, const Buffer& m2_1, BufferWriter& m2_2) override;
    QXI_STATUS InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3, BufferWriter& m4,
                                    bool& shortTransaction) override;
    QXI_STATUS InstallCreatedPermit(const PermitDescriptor& descriptor, const Buffer& m3, BufferWriter& m4,
                                    bool& shortTransaction) override;
    QXI_STATUS InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3, BufferWriter& m4,
                                      bool& shortTransaction) override;
    QXI_STATUS InstallExchangedPermit(const PermitDescriptor& descriptor, const Buffer& m3, BufferWriter& m4,
                                      bool& shortTransaction) override;
    QXI_STATUS RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4) override;
    QXI_STATUS RecoverPermit(const PermitDescriptor& descriptor, BufferWriter& m4) override;
    QXI_STATUS ConfirmPermit(uint16_t classId, const Buffer& m5) override;

    QXI_STATUS IsPermitPendingApproval(const PlatformInfo& platform) override;
    QXI_STATUS ApproveActivePermit(const PlatformInfo& platform) override;
    bool IsPermitDisabled(const std::vector<PermitInfo>& permits) override;
    QXI_STATUS GetProvisioningState() override;
    QXI_STATUS GetOvraProvisioningState() override;
    QXI_STATUS PassThrough(const PluginClass& plugin, const Buffer& request, BufferWriter& response) override;
    // Appends nothing when it throws.
    void GetPermitInfoExAllClasses(std::vector<PermitInfoEx>& out) override;
    uint32_t GetPermitCapabilityDescSize() override;
    uint16_t GetGrumClassId() override;
    QXI_STATUS GetGrumGroupID(uint32_t& groupId) override;

    // False for a class other than the chipset's and the processor's, whose capabilities the library cannot decode.
    bool GetPermitInfoById(const PluginClass& plugin, uint32_t permitId, PermitInfo& out);
    QXI_STATUS GetPlatformVersion(uint8_t& major);
    void GetClasses(std::vector<PluginClass>& out);

private:
    void addPermitsOfClass(const PluginClass& plugin, std::vector<PermitInfo>& out);
    void IteratePermitIDsAllClasses(std::vector<PermitInfoEx>& out);
    void addPermitInfoEx(const PluginClass& plugin, uint32_t permitId, std::vector<PermitInfoEx>& out);
    void setUpgradeFeature(PermitDescriptor& descriptor, const PermitRequest& request);

    std::unique_ptr<IDruvCaller> druvCaller_;
    std::unique_ptr<FirmwareApi> firmwareApi_;
};

}  // namespace kobr
