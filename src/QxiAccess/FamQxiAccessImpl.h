#pragma once

#include <memory>

#include "QxiAccess/IQxiAccess.h"
#include "transport/IDruvCaller.h"

namespace kobr {

// The access to FAM, whose firmware has a reduced interface: one chipset permit, messages of fixed sizes, and neither
// plug-ins nor a group key. It needs no command set.
class FamQxiAccessImpl final : public IQxiAccess {
public:
    static constexpr const char* scope = "kobr::FamQxiAccessImpl";  // of its log lines
    static constexpr uint32_t messageVersion = 0x00010000;

    // Throws AssertException for null.
    explicit FamQxiAccessImpl(std::unique_ptr<IDruvCaller> druvCaller);

    void GetPlatformInfo(PlatformInfo& out) override;
    uint32_t GetMessageVersion() override { return messageVersion; }
    // Appends one record, which is zeroed when there is no permit and also when it throws QxiException.
    void GetPermitInfo(std::vector<PermitInfo>& out) override;
    bool GetSystemIntegratorID(uint16_t slot, uint16_t& id) override;
    // The firmware picks the slot, which is reported counting from 1.
    void SetSystemIntegratorID(uint16_t id, uint16_t& slot) override;
    QXI_STATUS GetProvisioningState() override;

    std::unique_ptr<PermitDescriptor> PreparePermitDescriptor(const PermitRequest& request,
                                                              const PlatformInfo& platform, bool upgrade) override;
    // A server message that does not have its fixed size throws AssertException, and is not sent.
    QXI_STATUS CreatePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) override;
    QXI_STATUS ExchangePermit(const PermitDescriptor& descriptor, BufferWriter& m2, bool& m2_1Follows) override;
    QXI_STATUS InstallCreatedPermit(const PermitDescriptor&, const Buffer& m3, BufferWriter& m4,
                                    bool& shortTransaction) override;
    QXI_STATUS InstallExchangedPermit(const PermitDescriptor&, const Buffer& m3, BufferWriter& m4,
                                      bool& shortTransaction) override;
    QXI_STATUS RecoverPermit(const PermitDescriptor&, BufferWriter& m4) override;
    QXI_STATUS ConfirmPermit(uint16_t, const Buffer& m5) override;

    // A permit is in force as soon as it is installed, and stays so.
    QXI_STATUS IsPermitPendingApproval(const PlatformInfo&) override;
    QXI_STATUS ApproveActivePermit(const PlatformInfo&) override;
    bool IsPermitDisabled(const std::vector<PermitInfo>&) override;

    // These throw Exception.
    QXI_STATUS CreatePermit(const M1Request&, BufferReader&, BufferWriter&, bool&) override { notImplemented(); }
    QXI_STATUS ExchangePermit(const M1Request&, BufferReader&, BufferWriter&, bool&) override { notImplemented(); }
    QXI_STATUS ExchangeGrum(uint16_t, const Buffer&, BufferWriter&) override { notImplemented(); }
    QXI_STATUS InstallCreatedPermit(uint16_t, uint32_t, const Buffer&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS InstallExchangedPermit(uint16_t, uint32_t, const Buffer&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS RecoverPermit(uint16_t, uint32_t, BufferWriter&) override { notImplemented(); }
    void GetPermitInfoExAllClasses(std::vector<PermitInfoEx>&) override { notImplemented(); }
    QXI_STATUS PassThrough(const PluginClass&, const Buffer&, BufferWriter&) override;

    // These throw QxiException with OVRA2_NOT_SUPPORTED.
    QXI_STATUS ExchangeGrum(const PermitDescriptor&, const Buffer&, BufferWriter&) override;
    QXI_STATUS GetOvraProvisioningState() override;
    uint32_t GetPermitCapabilityDescSize() override;
    uint16_t GetGrumClassId() override;
    QXI_STATUS GetGrumGroupID(uint32_t&) override;

private:
    [[noreturn]] static void notImplemented();
    [[noreturn]] void noGroupKey(const char* text) const;

    std::unique_ptr<IDruvCaller> druvCaller_;
};

}  // namespace kobr
