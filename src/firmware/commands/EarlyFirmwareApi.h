#pragma once

#include "firmware/FirmwareApi.h"

namespace kobr {

namespace commands {
struct DetailsForm;
struct EarlyGeneration;
}  // namespace commands

// What Dov, Wul and QX8 have in common. These generations receive most replies into a zero-filled block of a fixed
// size, and have chipset and processor forms of the permit operations, which run the generic ones.
class EarlyFirmwareApi : public FirmwareApi {
public:
    uint16_t getTargetDeviceId(uint16_t currentNlbDeviceId, uint16_t productNewNlbId) override;
    bool decodeFeatureId(Buffer& featureId, const std::string& text) override;
    uint32_t getMessageVersion() override;
    QXI_STATUS getPlatformVersion(IDruvCaller& transport, uint8_t& major) override;
    QXI_STATUS confirmPermit(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage) override;
    QXI_STATUS passThrough(IDruvCaller& transport, const PluginClass& plugin, const Buffer& request,
                           BufferWriter& response) override;

    void getChipsetPermitInfo(IDruvCaller& transport, uint32_t permitId, PermitInfo& out) override;
    void getCpuPermitInfo(IDruvCaller& transport, uint32_t permitId, PermitInfo& out) override;
    QXI_STATUS createChipsetPermit(IDruvCaller& transport, const PermitDescriptor& descriptor, BufferWriter& out,
                                   bool& sigmaSessionRequired) override;
    QXI_STATUS createCpuPermit(IDruvCaller& transport, const PermitDescriptor& descriptor, BufferWriter& out,
                               bool& sigmaSessionRequired) override;
    QXI_STATUS exchangeChipsetPermit(IDruvCaller& transport, const PermitDescriptor& descriptor, BufferWriter& out,
                                     bool& sigmaSessionRequired) override;
    QXI_STATUS exchangeCpuPermit(IDruvCaller& transport, const PermitDescriptor& descriptor, BufferWriter& out,
                                 bool& sigmaSessionRequired) override;
    QXI_STATUS exchangeChipsetGrum(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out) override;
    QXI_STATUS exchangeCpuGrum(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out) override;
    QXI_STATUS installCreatedChipsetPermit(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out,
                                           bool& shortTransaction) override;
    QXI_STATUS installCreatedCpuPermit(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out,
                                       bool& shortTransaction) override;
    QXI_STATUS installExchangedChipsetPermit(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out,
                                             bool& shortTransaction) override;
    QXI_STATUS installExchangedCpuPermit(IDruvCaller& transport, const Buffer& serverMessage, BufferWriter& out,
                                         bool& shortTransaction) override;
    QXI_STATUS recoverChipsetPermit(IDruvCaller& transport, BufferWriter& out) override;
    QXI_STATUS recoverCpuPermit(IDruvCaller& transport, BufferWriter& out) override;

    QXI_STATUS getActivePermit(IDruvCaller& transport, const PluginClass& plugin, uint32_t& permitId) override;
    QXI_STATUS isPermitPendingApproval(IDruvCaller& transport, const PlatformInfo& platform) override;
    QXI_STATUS approveActivePermit(IDruvCaller& transport, const PlatformInfo& platform) override;

    QXI_STATUS getPybProvisioningState(IDruvCaller& transport) override;
    QXI_STATUS getNefoProvisioningState(IDruvCaller& transport) override;

protected:
    explicit EarlyFirmwareApi(const commands::EarlyGeneration& generation) : generation_(generation) {}

    void queryClasses(IDruvCaller& transport, const commands::DetailsForm& form, std::vector<PluginClass>& out) const;
    void queryPlatform(IDruvCaller& transport, const commands::DetailsForm& form, PlatformType type,
                       PlatformInfo& out) const;

    // These log `dump`, the text of a reply that carries a licensing message, and the reason if it is a refusal.
    bool isAccepted(const char* function, ByteView reply, const std::string& dump) const;
    // The server gets all of the block behind the status, with the zeros that follow the message.
    QXI_STATUS handOnBlock(const char* function, ByteView reply, const std::string& dump, BufferWriter& out) const;
    QXI_STATUS checkPendingMessage(ByteView reply, const std::string& dump) const;

private:
    void logRefusal(const char* function, ByteView reply) const;

    const commands::EarlyGeneration& generation_;
};

}  // namespace kobr
