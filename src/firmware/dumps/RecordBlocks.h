// The blocks of lines that more than one family of dumps is made of. Each is meant for Dump::add.
#pragma once

#include <cstdint>
#include <string_view>

#include "SupportCore/Text.h"
#include "firmware/Capabilities.h"
#include "firmware/VexRecords.h"
#include "firmware/dumps/Dump.h"

namespace kobr::blocks {

// How command and reply headers read.
struct HeaderForm {
    std::string_view commandTitle;
    std::string_view replyTitle;
    std::string_view classLabel;
    std::string_view subClassLabel;
    NumberMode numbers;  // of lengths and classes, which have no prefix either way
};

inline constexpr HeaderForm wynHeaders = {
    "-WYN_CMD_HEADER:", "-WYN_RSP_HEADER:", "  Class:        ", "  SubClass:     ", NumberMode::Hex};
inline constexpr HeaderForm vexHeaders = {
    "-VEX_CMD_HEADER:", "-VEX_RSP_HEADER:", "  Class:          ", "  SubClass:       ", NumberMode::Decimal};

// A command header up to its class.
void commandHeaderStart(Dump& dump, const HeaderForm& form, uint16_t version, VexCommand command, uint32_t length);
void commandHeader(Dump& dump, const HeaderForm& form, const VEX_CMD_HEADER& header);
void replyHeader(Dump& dump, const HeaderForm& form, const VEX_RSP_HEADER& header);
// The reply header, the status and the message header.
void replyStart(Dump& dump, const HeaderForm& form, const VexReplyHead& head, const VEX_MESSAGE_HEADER& header);

void VlrHeaderText(Dump& dump, const VEX_VLR_HEADER_T& header);
void NoncesText(Dump& dump, bool ofFirmware, const ByteArray<16>& nonce);
void messageHeader(Dump& dump, const VEX_MESSAGE_HEADER& header);

void signature(Dump& dump, const VEX_SIGNATURE_VLR& record);
void authId(Dump& dump, const VEX_PERMIT_AUTH_ID_VLR& record, std::string_view idLabel);
inline constexpr std::string_view plainAuthIdLabel = "  PermitAuthID: ";
void container(Dump& dump, const VEX_VLR_HEADER_T& header, ByteView permit);
void encryptedData(Dump& dump, const VEX_VLR_HEADER_T& header, uint8_t algorithm, ByteView data);

// The title and the first lines of a capability descriptor, whose subclass reads as it lies in memory.
void capabilityStart(Dump& dump, std::string_view title, const VEX_VLR_HEADER_T& header, uint32_t subClass);
void chipsetCapability(Dump& dump, std::string_view title, const VEX_CAPABILITY_CS_FSKU_FEATURE& capability);
// As much of a processor permit's descriptor as Dov has.
void cpuCapability(Dump& dump, const VEX_VLR_HEADER_T& header, uint32_t subClass, ByteView featureId, uint16_t vendorId,
                   uint32_t complexId);

// The features as Dov has them, and as they are from QX8 on.
void expirationFeatures(Dump& dump, const VEX_PERMIT_FEATURES& features);
void deletionPeriodFeatures(Dump& dump, const VEX_PERMIT_FEATURES& features);

}  // namespace kobr::blocks
