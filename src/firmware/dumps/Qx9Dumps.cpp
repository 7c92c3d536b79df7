#include "firmware/dumps/Qx9Dumps.h"

#include "firmware/dumps/DumpFamily.h"
#include "firmware/dumps/GroupKeyBlocks.h"

namespace kobr::qx9 {
namespace {

constexpr DumpFamily family = {.headers = blocks::vexHeaders, .lead = "\n"};

}  // namespace

std::string toString(const VEX_CMD_HEADER& header) {
    return Dump().add(blocks::commandHeader, family.headers, header).finish();
}

std::string toString(const VEX_RSP_HEADER& header) {
    return Dump().add(blocks::replyHeader, family.headers, header).finish();
}

std::string toString(const VEX_MESSAGE_HEADER& header) {
    return Dump().add(blocks::messageHeader, header).finish();
}

std::string toString(const VEX_PERMIT_FEATURES& features) {
    return Dump().line("").add(blocks::deletionPeriodFeatures, features).finish();
}

std::string toString(const SIGMA_S2_MESSAGE& s2) {
    return Dump().add(blocks::sigmaS2, s2).finish();
}

std::string toExpirationString(const VEX_PERMIT_FEATURES& features) {
    return Dump().add(blocks::expirationFeatures, features).dec("  Period: ", features.Period).finish();
}

std::string toString(const VEX_CAPABILITY_DESC_CPU_VLR& capability) {
    return Dump()
        .add(blocks::cpuCapability, capability.VlrHeader, capability.SubClass, capability.FeatureID,
             capability.VendorId, capability.Pinfo.PINFO_ID)
        .hex("  BundleId: 0x", capability.BundleId, 4)
        .hex("  Flags: 0x", capability.Flags, 8)
        .hex("  DeviceIdNlb: 0x", capability.DeviceIdNlb, 4)
        .bytes("  CpuPseudoID: 0x", capability.CpuPseudoID)
        .bytes("  Rand1: 0x", ByteView(capability.Rand1).first(2))
        .bytes("  VLB_DATA: 0x", capability.VLB_DATA)
        .finish();
}

std::string toString(const RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& message) {
    return family.permitRequest("RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST", message.reply, VlrId::EncryptedData);
}

std::string toString(const RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& message) {
    return family.permitRequest("RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST", message.reply, VlrId::EncryptedData);
}

std::string toString(const VEX_SEND_EXCHANGE_GRUM_REQUEST& message) {
    return family.begin("VEX_SEND_EXCHANGE_GRUM_REQUEST").add(blocks::groupKeyRequest, message.request).finish();
}

std::string toString(const VEX_RECEIVE_EXCHANGE_GRUM_RSP& message) {
    return family.begin("VEX_RECEIVE_EXCHANGE_GRUM_RSP").add(blocks::groupKeyReply, message.reply).finish();
}

std::string toString(const VEX_SEND_PS_PERMIT_RESPONSE& message) {
    return family.permitResponse("VEX_SEND_PS_CREATE_PERMIT_RESPONSE", "VEX_SEND_PS_EXCHANGE_PERMIT_RESPONSE", message);
}

std::string toString(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message) {
    return family.installedNotice(message);
}

std::string toString(const VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE& message) {
    return family.confirmation("VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE", message.request);
}

std::string toString(const SEND_VEX_MESSAGE_RSP& reply) {
    return family.confirmationReply("SEND_VEX_MESSAGE_RSP", reply);
}

}  // namespace kobr::qx9
