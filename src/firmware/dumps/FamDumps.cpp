#include "firmware/dumps/FamDumps.h"

#include "firmware/dumps/RecordBlocks.h"

namespace kobr::fam {
namespace {

void commandHeader(Dump& dump, const WYN_CMD_HEADER& header) {
    dump.add(blocks::commandHeaderStart, blocks::wynHeaders, header.Version, header.byCommand, header.wCommandLength);
}

void chipsetCapability(Dump& dump, const VEX_CAPABILITY_CS_FSKU_FEATURE& capability) {
    dump.add(blocks::capabilityStart, "-VEX_CAPABILITY_CS_FSKU_FEATURE:", capability.VlrHeader, capability.SubClass)
        .dec("  FeatureID: ", capability.FeatureID)
        .hex("  VendorId: 0x", capability.VendorId, 4)
        .hex("  DeviceIdJqd: 0x", capability.DeviceIdJqd, 4)
        .hex("  DeviceIdZov: 0x", capability.DeviceIdZov, 4)
        .hex("  ExecutionTime: ", capability.ExecutionTime)
        .hex("  Expiration: ", capability.Expiration)
        .hex("  FeatureFlags: ", capability.FeatureFlags);
}

void wholeContainer(Dump& dump, const VEX_PERMIT_CONTAINER& container) {
    dump.add(blocks::container, container.VlrHeader, container.Permit);
}

void dottedAuthId(Dump& dump, const VEX_PERMIT_AUTH_ID_VLR& authId) {
    dump.add(blocks::authId, authId, "  PermitAuthID: ...");
}

Dump beginRequest(std::string_view title, const auto& request) {
    Dump dump;
    dump.line(title).add(commandHeader, request.stHeader).add(blocks::messageHeader, request.MessageHeader);
    return dump;
}

std::string encryptedReply(std::string_view title, const EncryptedReply& reply) {
    return Dump()
        .line(title)
        .add(blocks::replyStart, blocks::wynHeaders, reply.Head, reply.MessageHeader)
        .add(blocks::encryptedData, reply.DataHead.VlrHeader, reply.DataHead.Algorithm, reply.EncryptedData)
        .finish();
}

}  // namespace

std::string toString(const WYN_CMD_HEADER& header) {
    return Dump().add(commandHeader, header).finish();
}

std::string toString(const VEX_CAPABILITY_CS_FSKU_FEATURE& capability) {
    return Dump().add(chipsetCapability, capability).finish();
}

std::string toString(const VEX_PERMIT_CONTAINER& container) {
    return Dump().add(wholeContainer, container).finish();
}

std::string toString(const VEX_PERMIT_AUTH_ID_VLR& authId) {
    return Dump().add(dottedAuthId, authId).finish();
}

std::string toString(const WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST& request) {
    return beginRequest("WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST", request)
        .add(chipsetCapability, request.Capability)
        .finish();
}

std::string toString(const WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST& request) {
    return beginRequest("WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST", request)
        .hex("  PermitHandle: 0x", request.PermitHandle, 8)
        .add(chipsetCapability, request.Capability)
        .finish();
}

std::string toString(const WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST& reply) {
    return Dump()
        .line("WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST")
        .add(blocks::replyHeader, blocks::wynHeaders, reply.Head.stHeader)
        .add(blocks::messageHeader, reply.MessageHeader)
        .add(wholeContainer, reply.Container)
        .finish();
}

std::string toString(const WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST& reply) {
    return encryptedReply("WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST", reply);
}

std::string toString(const WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE& request) {
    return beginRequest("WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE", request)
        .add(wholeContainer, request.Container)
        .add(blocks::signature, request.Signature)
        .finish();
}

std::string toString(const WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE& request) {
    return beginRequest("WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE", request)
        .add(dottedAuthId, request.AuthId)
        .add(wholeContainer, request.Container)
        .add(blocks::signature, request.Signature)
        .finish();
}

std::string toString(const WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED& reply) {
    return encryptedReply("WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED", reply);
}

std::string toString(const WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE& request) {
    return beginRequest("WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE", request)
        .add(blocks::signature, request.Signature)
        .finish();
}

}  // namespace kobr::fam
