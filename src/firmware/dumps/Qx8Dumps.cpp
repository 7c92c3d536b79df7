#include "firmware/dumps/Qx8Dumps.h"

#include "firmware/dumps/DumpFamily.h"
#include "firmware/dumps/GroupKeyBlocks.h"

namespace kobr::qx8 {
namespace {

constexpr DumpFamily family = {.headers = blocks::vexHeaders};

void pinfo(Dump& dump, const PINFO& info) {
    dump.line("-PINFO:")
        .hex("  PINFO_ID: 0x", info.PINFO_ID, 8)
        .hex("  PINFO_CP: 0x", info.PINFO_CP, 8)
        .hex("  PINFO_UG_0: 0x", info.PINFO_UG_0, 8)
        .hex("  PINFO_UG_1: 0x", info.PINFO_UG_1, 8);
}

void fuseOverrideMap(Dump& dump, const CPUC_FUSE_OVR_MAP& map) {
    dump.line("-CPUC_FUSE_OVR_MAP:")
        .hex("  CCID_M: 0x", map.CCID_M, 8)
        .hex("  CCID_V: 0x", map.CCID_V, 8)
        .bytes("  CCSM_H: 0x", map.CCSM_H)
        .hex("  CCFO_RL: 0x", map.CCFO_RL, 8)
        .hex("  CCFORO_M: 0x", map.CCFORO_M, 8)
        .hex("  CCFORO_V: 0x", map.CCFORO_V, 8)
        .hex("  CCFOLR_O: 0x", map.CCFOLR_O, 8)
        .hex("  CCFOLR_V: 0x", map.CCFOLR_V, 8)
        .hex("  CPUVDM_NLBBDFBR: 0x", map.CPUVDM_NLBBDFBR, 8)
        .hex("  CPUVDM_NLBBDFRR: 0x", map.CPUVDM_NLBBDFRR, 8);
}

}  // namespace

std::string toString(const VEX_MESSAGE_HEADER& header) {
    return Dump().add(blocks::messageHeader, header).finish();
}

std::string toString(const PINFO& info) {
    return Dump().add(pinfo, info).finish();
}

std::string toString(const CPUC_FUSE_OVR_MAP& map) {
    return Dump().add(fuseOverrideMap, map).finish();
}

std::string toString(const VEX_CAPABILITY_DESC_WYN_VLR& capability) {
    return Dump().add(blocks::chipsetCapability, "-VEX_CAPABILITY_DESC_WYN_VLR:", capability).finish();
}

std::string toString(const VEX_CAPABILITY_DESC_CPU_VLR& capability) {
    return Dump()
        .line("-VEX_CAPABILITY_DESC_CPU_VLR:")
        .add(blocks::VlrHeaderText, capability.VlrHeader)
        .hex("  SubClass: 0x", capability.SubClass, 8)
        .hex("  BundleId: 0x", capability.BundleId, 8)
        .add(pinfo, capability.Pinfo)
        .bytes("  CpuPseudoID: 0x", capability.CpuPseudoID)
        .bytes("  Rand1: 0x", capability.Rand1)
        .hex("  DeviceIdNlb: 0x", capability.DeviceIdNlb, 4)
        .add(fuseOverrideMap, capability.FuseOverrideMap)
        .bytes("  FeatureID: 0x", capability.FeatureID)
        .hex("  VendorId: 0x", capability.VendorId, 4)
        .bytes("  VLB_DATA: 0x", capability.VLB_DATA)
        .hex("  Flags: 0x", capability.Flags, 8)
        .finish();
}

std::string toString(const VEX_PERMIT_FEATURES& features) {
    return Dump().add(blocks::deletionPeriodFeatures, features).finish();
}

std::string toString(const RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& message) {
    return family.permitRequest("RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST", message.reply, VlrId::EncryptedData);
}

std::string toString(const RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& message) {
    return family.permitRequest("RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST", message.reply, VlrId::EncryptedData);
}

std::string toString(const SEND_VEX_QX_EXCHANGE_GRUM_REQUEST& message) {
    return family.begin("SEND_VEX_QX_EXCHANGE_GRUM_REQUEST").add(blocks::groupKeyRequest, message.request).finish();
}

std::string toString(const RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST& message) {
    return family.begin("RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST").add(blocks::groupKeyReply, message.reply).finish();
}

std::string toString(const VEX_SEND_PS_PERMIT_RESPONSE& message) {
    return family.permitResponse("SEND_VEX_PS_CREATE_PERMIT_RESPONSE", "SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE", message);
}

std::string toString(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message) {
    return family.installedNotice(message);
}

std::string toString(const VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE& message) {
    return family.confirmation("SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE_WYN", message.request);
}

std::string toString(const SEND_VEX_MESSAGE_RSP& reply) {
    return family.confirmationReply("SEND_VEX_MESSAGE_RSP", reply);
}

}  // namespace kobr::qx8
