#pragma once

#include "firmware/commands/EarlyFirmwareApi.h"

namespace kobr {

namespace commands {
struct WynGeneration;
}

// The body of the Dov and Wul command sets. Their firmware has no group-signature identity, and no short transactions.
class WynFirmwareApi : public EarlyFirmwareApi {
public:
    void getPermitInfo(IDruvCaller& transport, uint32_t permitId, uint16_t classId, Buffer& payload,
                       PermitInfoHeader& header) override;
    void getClassesPreferred(IDruvCaller& transport, std::vector<PluginClass>& out) override;
    void getClasses(IDruvCaller& transport, std::vector<PluginClass>& out) override;
    void getPlatformDetailsPreferred(IDruvCaller& transport, PlatformInfo& out) override;
    void getPlatformDetails(IDruvCaller& transport, PlatformInfo& out) override;
    void getClassPermitIDs(IDruvCaller& transport, const PluginClass& plugin,
                           std::vector<uint32_t>& permitIds) override;

    bool getSystemIntegratorID(IDruvCaller& transport, uint16_t slotIndex, uint16_t& id) override;
    void setSystemIntegratorID(IDruvCaller& transport, uint16_t id, uint16_t& slot) override;

    QXI_STATUS createPermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                            BufferWriter& out, bool& sigmaSessionRequired) override;
    QXI_STATUS exchangePermit(IDruvCaller& transport, const M1Request& request, BufferReader& capability,
                              BufferWriter& out, bool& sigmaSessionRequired) override;
    QXI_STATUS installCreatedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                    const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) override;
    QXI_STATUS installExchangedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                      const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) override;
    QXI_STATUS recoverPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                             BufferWriter& out) override;

    QXI_STATUS exchangeGrum(IDruvCaller&, uint16_t, const Buffer&, BufferWriter&) override { notSupported(); }
    QXI_STATUS getOvraProvisioningState(IDruvCaller&) override { notSupported(); }
    uint32_t getPermitCapabilityDescSize() override { notSupported(); }
    uint16_t getGrumClassId() override { notSupported(); }
    QXI_STATUS getGrumGroupID(IDruvCaller&, uint32_t&) override { notSupported(); }

protected:
    explicit WynFirmwareApi(const commands::WynGeneration& generation);

private:
    [[noreturn]] static void notSupported();

    QXI_STATUS installPermit(IDruvCaller& transport, bool created, uint16_t classId, uint32_t capabilitySize,
                             const Buffer& serverMessage, BufferWriter& out) const;

    const commands::WynGeneration& generation_;
};

}  // namespace kobr
