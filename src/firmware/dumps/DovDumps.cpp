#include "firmware/dumps/DovDumps.h"

#include "firmware/dumps/DumpFamily.h"

namespace kobr::dov {
namespace {

constexpr DumpFamily family = {.headers = blocks::wynHeaders, .onlyRefusal = 12};

}  // namespace

std::string toString(const WYN_CMD_HEADER& header) {
    return Dump().add(blocks::commandHeader, family.headers, header).finish();
}

std::string toString(const WYN_RSP_HEADER& header) {
    return Dump().add(blocks::replyHeader, family.headers, header).finish();
}

std::string toString(const VEX_MESSAGE_HEADER& header) {
    return Dump().add(blocks::messageHeader, header).finish();
}

std::string toString(const VEX_SIGNATURE_VLR& signature) {
    return Dump().add(blocks::signature, signature).finish();
}

std::string toString(const VEX_PERMIT_AUTH_ID_VLR& authId) {
    return Dump().add(blocks::authId, authId, blocks::plainAuthIdLabel).finish();
}

std::string toString(const VEX_CAPABILITY_CS_FSKU_FEATURE& capability) {
    return Dump().add(blocks::chipsetCapability, "-VEX_CAPABILITY_CS_FSKU_FEATURE:", capability).finish();
}

std::string toString(const CPU_VEX_CAPABILITY_CS_FSKU_FEATURE& capability) {
    return Dump()
        .add(blocks::cpuCapability, capability.VlrHeader, capability.SubClass, capability.FeatureID,
             capability.VendorId, capability.CpuComplexID)
        .finish();
}

std::string toString(const VEX_PERMIT_FEATURES& features) {
    return Dump().add(blocks::expirationFeatures, features).finish();
}

std::string toString(const RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& message) {
    return family.permitRequest("RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST", message.reply, VlrId::PermitContainer);
}

std::string toString(const RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& message) {
    return family.permitRequest("RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST", message.reply, VlrId::EncryptedData);
}

std::string toString(const VEX_SEND_PS_PERMIT_RESPONSE& message) {
    return family.permitResponse("SEND_VEX_PS_CREATE_PERMIT_RESPONSE", "SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE", message);
}

std::string toString(const RECEIVE_VEX_PS_PERMIT_INSTALLED& message) {
    return family.installedNotice(message);
}

std::string toString(const VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE& message) {
    return family.confirmation("WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE", message.request);
}

std::string toString(const WYN_VEX_GENERIC_RSP& reply) {
    return family.confirmationReply("WYN_VEX_GENERIC_RSP", reply);
}

}  // namespace kobr::dov
