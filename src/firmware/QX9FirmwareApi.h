// The command sets from QX9 on. They differ only in their group-signature identity.
#pragma once

#include <memory>

#include "firmware/FirmwareApi.h"
#include "firmware/provisioning/Provisioning.h"

namespace kobr {

namespace commands {
struct QX9Generation;
}

class QX9FirmwareApi : public FirmwareApi {
public:
    // Throws AssertException without a reader.
    QX9FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType);

    void getPermitInfo(IDruvCaller& transport, uint32_t permitId, uint16_t classId, Buffer& payload,
                       PermitInfoHeader& header) override;
    void getClasses(IDruvCaller& transport, std::vector<PluginClass>& out) override;
    void getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) override;
    void getPlatformDetails(IDruvCaller& transport, PlatformInfo& out) override;
    void getClassPermitIDs(IDruvCaller& transport, const PluginClass& plugin,
                           std::vector<uint32_t>& permitIds) override;
    QXI_STATUS passThrough(IDruvCaller& transport, const PluginClass& plugin, const Buffer& request,
                           BufferWriter& response) override;

    QXI_STATUS createPermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                            BufferWriter& out, bool& sigmaSessionRequired) override;
    QXI_STATUS exchangePermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                              BufferWriter& out, bool& sigmaSessionRequired) override;
    QXI_STATUS exchangeGrum(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage,
                            BufferWriter& out) override;
    QXI_STATUS installCreatedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                    const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) override;
    QXI_STATUS installExchangedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                      const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) override;
    QXI_STATUS recoverPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                             BufferWriter& out) override;
    QXI_STATUS confirmPermit(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage) override;

    QXI_STATUS getOvraProvisioningState(IDruvCaller& transport) override;
    uint32_t getPermitCapabilityDescSize() override;
    uint16_t getGrumClassId() override;
    QXI_STATUS getGrumGroupID(IDruvCaller& transport, uint32_t& groupId) override;

    uint16_t getTargetDeviceId(uint16_t, uint16_t) override { notImplemented(); }
    bool decodeFeatureId(Buffer&, const std::string&) override { notImplemented(); }
    void getChipsetPermitInfo(IDruvCaller&, uint32_t, PermitInfo&) override { notImplemented(); }
    void getCpuPermitInfo(IDruvCaller&, uint32_t, PermitInfo&) override { notImplemented(); }
    QXI_STATUS getActivePermit(IDruvCaller&, const PluginClass&, uint32_t&) override { notImplemented(); }
    void getClassesPreferred(IDruvCaller&, std::vector<PluginClass>&) override { notImplemented(); }
    uint32_t getMessageVersion() override { notImplemented(); }
    bool getSystemIntegratorID(IDruvCaller&, uint16_t, uint16_t&) override { notImplemented(); }
    void setSystemIntegratorID(IDruvCaller&, uint16_t, uint16_t&) override { notImplemented(); }
    QXI_STATUS createChipsetPermit(IDruvCaller&, const PermitDescriptor&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS createCpuPermit(IDruvCaller&, const PermitDescriptor&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS exchangeChipsetPermit(IDruvCaller&, const PermitDescriptor&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS exchangeCpuPermit(IDruvCaller&, const PermitDescriptor&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS exchangeChipsetGrum(IDruvCaller&, const Buffer&, BufferWriter&) override { notImplemented(); }
    QXI_STATUS exchangeCpuGrum(IDruvCaller&, const Buffer&, BufferWriter&) override { notImplemented(); }
    QXI_STATUS installCreatedChipsetPermit(IDruvCaller&, const Buffer&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS installCreatedCpuPermit(IDruvCaller&, const Buffer&, BufferWriter&, bool&) override { notImplemented(); }
    QXI_STATUS installExchangedChipsetPermit(IDruvCaller&, const Buffer&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS installExchangedCpuPermit(IDruvCaller&, const Buffer&, BufferWriter&, bool&) override {
        notImplemented();
    }
    QXI_STATUS recoverChipsetPermit(IDruvCaller&, BufferWriter&) override { notImplemented(); }
    QXI_STATUS recoverCpuPermit(IDruvCaller&, BufferWriter&) override { notImplemented(); }
    QXI_STATUS getPlatformVersion(IDruvCaller&, uint8_t&) override { notImplemented(); }
    QXI_STATUS isPermitPendingApproval(IDruvCaller&, const PlatformInfo&) override { notImplemented(); }
    QXI_STATUS approveActivePermit(IDruvCaller&, const PlatformInfo&) override { notImplemented(); }
    QXI_STATUS getPybProvisioningState(IDruvCaller&) override { notImplemented(); }
    QXI_STATUS getNefoProvisioningState(IDruvCaller&) override { notImplemented(); }

protected:
    QX9FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType,
                   const commands::QX9Generation& generation);

private:
    [[noreturn]] static void notImplemented();

    const commands::QX9Generation& generation_;
    GrumIdentity identity_;
};

class QX10FirmwareApi : public QX9FirmwareApi {
public:
    QX10FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType);
};

class QX11FirmwareApi : public QX9FirmwareApi {
public:
    QX11FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType);
};

class QX12FirmwareApi : public QX9FirmwareApi {
public:
    QX12FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType);
};

}  // namespace kobr
