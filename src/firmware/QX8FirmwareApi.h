#pragma once

#include <memory>

#include "firmware/commands/EarlyFirmwareApi.h"
#include "firmware/provisioning/Provisioning.h"

namespace kobr {

// The command set of QX8, the first generation with a group-signature identity.
class QX8FirmwareApi : public EarlyFirmwareApi {
public:
    // Throws AssertException without a reader.
    QX8FirmwareApi(std::unique_ptr<ICertificateReader> certificateReader, PlatformType platformType);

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
    QXI_STATUS exchangeGrum(IDruvCaller& transport, uint16_t classId, const Buffer& serverMessage,
                            BufferWriter& out) override;
    QXI_STATUS installCreatedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                    const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) override;
    QXI_STATUS installExchangedPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                                      const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) override;
    QXI_STATUS recoverPermit(IDruvCaller& transport, uint16_t classId, uint32_t capabilitySize,
                             BufferWriter& out) override;

    QXI_STATUS getOvraProvisioningState(IDruvCaller& transport) override;
    uint32_t getPermitCapabilityDescSize() override;
    uint16_t getGrumClassId() override;
    QXI_STATUS getGrumGroupID(IDruvCaller& transport, uint32_t& groupId) override;

    // Whether the server answers a request of this class with a group-key exchange. Throws Exception for a class that
    // the generation does not know.
    static bool isSigmaSessionRequired(uint16_t permitClass, PlatformType platform);

private:
    QXI_STATUS installPermit(IDruvCaller& transport, bool created, uint16_t classId, uint32_t capabilitySize,
                             const Buffer& serverMessage, BufferWriter& out, bool& shortTransaction) const;

    GrumIdentity identity_;
};

}  // namespace kobr
