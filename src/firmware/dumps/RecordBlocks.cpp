#include "firmware/dumps/RecordBlocks.h"

#include <bit>

namespace kobr::blocks {
namespace {

void number(Dump& dump, const HeaderForm& form, std::string_view label, uint32_t value) {
    if (form.numbers == NumberMode::Hex) {
        dump.hex(label, value);
    } else {
        dump.dec(label, value);
    }
}

}  // namespace

void commandHeaderStart(Dump& dump, const HeaderForm& form, uint16_t version, VexCommand command, uint32_t length) {
    dump.line(form.commandTitle)
        .hex("  Version:        0x", version, 4)
        .hex("  byCommand:      0x", static_cast<uint32_t>(command), 8)
        .add(number, form, "  wCommandLength: ", length);
}

void commandHeader(Dump& dump, const HeaderForm& form, const VEX_CMD_HEADER& header) {
    dump.add(commandHeaderStart, form, header.Version, header.byCommand, header.wCommandLength)
        .add(number, form, form.classLabel, header.Class)
        .add(number, form, form.subClassLabel, header.SubClass);
}

void replyHeader(Dump& dump, const HeaderForm& form, const VEX_RSP_HEADER& header) {
    dump.line(form.replyTitle)
        .hex("  Version:         0x", header.Version, 4)
        .hex("  byResponse:      0x", header.byResponse, 8)
        .add(number, form, "  wResponseLength: ", header.wResponseLength);
}

void replyStart(Dump& dump, const HeaderForm& form, const VexReplyHead& head, const VEX_MESSAGE_HEADER& header) {
    dump.add(replyHeader, form, head.stHeader).hex(" byStatus: 0x", head.byStatus, 8).add(messageHeader, header);
}

void VlrHeaderText(Dump& dump, const VEX_VLR_HEADER_T& header) {
    dump.hex("  VlrHeader.ID:      0x", static_cast<uint8_t>(header.ID), 2).dec("  VlrHeader.Length:  ", header.Length);
}

void NoncesText(Dump& dump, bool ofFirmware, const ByteArray<16>& nonce) {
    dump.bytes(ofFirmware ? "  NonceQX: " : "  NoncePS: ", nonce);
}

void messageHeader(Dump& dump, const VEX_MESSAGE_HEADER& header) {
    dump.line("-VEX_MESSAGE_HEADER: ")
        .add(VlrHeaderText, header.VlrHeader)
        .line("  IdString:          ", std::string(header.IdString.begin(), header.IdString.end()))
        .hex("  MessageVersion:    0x", header.MessageVersion, 8)
        .dec("  MessageLength:     ", header.MessageLength)
        .dec("  SignedTextLength:  ", header.SignedTextLength)
        .dec("  timestamp.FractionOfSeconds: ", header.timestamp.FractionOfSeconds)
        .dec("  timestamp.Seconds:           ", header.timestamp.Seconds)
        .hex("  Command: 0x", header.Command, 8)
        .hex("  Status:  0x", header.Status, 8)
        .hex("  Flags:   0x", header.Flags, 8)
        .add(NoncesText, true, header.NonceQX)
        .add(NoncesText, false, header.NoncePS);
}

void signature(Dump& dump, const VEX_SIGNATURE_VLR& record) {
    dump.line("-VEX_SIGNATURE_VLR:")
        .add(VlrHeaderText, record.Head.VlrHeader)
        .hex("  Algorithm: 0x", record.Head.Algorithm)
        .tail("  Signature: ", record.Signature);
}

void authId(Dump& dump, const VEX_PERMIT_AUTH_ID_VLR& record, std::string_view idLabel) {
    dump.line("-VEX_PERMIT_AUTH_ID_VLR:")
        .add(VlrHeaderText, record.Head.VlrHeader)
        .hex("  Algorithm:    0x", record.Head.Algorithm)
        .tail(idLabel, record.PermitAuthID);
}

void container(Dump& dump, const VEX_VLR_HEADER_T& header, ByteView permit) {
    dump.line("-VEX_PERMIT_CONTAINER:").add(VlrHeaderText, header).tail("  Permit: ", permit);
}

void encryptedData(Dump& dump, const VEX_VLR_HEADER_T& header, uint8_t algorithm, ByteView data) {
    dump.add(VlrHeaderText, header).hex("  Algorithm: 0x", algorithm).tail("  EncryptedData: ", data);
}

void capabilityStart(Dump& dump, std::string_view title, const VEX_VLR_HEADER_T& header, uint32_t subClass) {
    dump.line(title).add(VlrHeaderText, header).bytes("  SubClass: 0x", std::bit_cast<ByteArray<4>>(subClass));
}

void chipsetCapability(Dump& dump, std::string_view title, const VEX_CAPABILITY_CS_FSKU_FEATURE& capability) {
    dump.add(capabilityStart, title, capability.VlrHeader, capability.SubClass)
        .dec("  FeatureID: ", capability.FeatureID)
        .hex("  VendorId: 0x", capability.VendorId, 4)
        .hex("  DeviceIdNlb: 0x", capability.DeviceIdNlb, 4);
}

void cpuCapability(Dump& dump, const VEX_VLR_HEADER_T& header, uint32_t subClass, ByteView featureId, uint16_t vendorId,
                   uint32_t complexId) {
    dump.add(capabilityStart, "-CPU_VEX_CAPABILITY_CS_FSKU_FEATURE:", header, subClass)
        .bytes("  FeatureID: ", featureId)
        .hex("  VendorId: 0x", vendorId, 4)
        .hex("  CpuComplexID: 0x", complexId, 4);
}

void expirationFeatures(Dump& dump, const VEX_PERMIT_FEATURES& features) {
    dump.line("-VEX_PERMIT_FEATURES:")
        .dec("  ExecutionTime: ", features.ExecutionTime)
        .dec("  Expiration: ", features.DeletionPeriod)
        .dec("  FeatureFlags: ", features.FeatureFlags);
}

void deletionPeriodFeatures(Dump& dump, const VEX_PERMIT_FEATURES& features) {
    dump.line("-VEX_PERMIT_FEATURES:")
        .dec("  ExecutionTime:  ", features.ExecutionTime)
        .dec("  DeletionPeriod: ", features.DeletionPeriod)
        .dec("  FeatureFlags:   ", features.FeatureFlags)
        .dec("  Period:         ", features.Period);
}

}  // namespace kobr::blocks
