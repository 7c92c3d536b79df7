// Records with a different value in every field, each followed by the lines that it must give. Bytes that no dump shows
// are EE.
#pragma once

#include <string>

#include "SupportCore/BufferReader.h"
#include "tests/common/Bytes.h"

namespace test::samples {

template <typename Record>
Record as(const Bytes& bytes) {
    return kobr::BufferReader(bytes).cast<Record>();
}

inline Bytes unshown(size_t count) {
    return Bytes(count, 0xEE);
}

inline const Bytes commandHeader = hex("0003 eeee 00000004 2c010000 1000 1b00");
inline const std::string wynCommandText =
    "-WYN_CMD_HEADER:\n"
    "  Version:        0x0300\n"
    "  byCommand:      0x04000000\n"
    "  wCommandLength: 12c\n"
    "  Class:        10\n"
    "  SubClass:     1b\n";
inline const std::string vexCommandText =
    "-VEX_CMD_HEADER:\n"
    "  Version:        0x0300\n"
    "  byCommand:      0x04000000\n"
    "  wCommandLength: 300\n"
    "  Class:          16\n"
    "  SubClass:       27\n";

inline const Bytes replyHeader = hex("0002 eeee 0000000b 54040000");
inline const std::string wynReplyText =
    "-WYN_RSP_HEADER:\n"
    "  Version:         0x0200\n"
    "  byResponse:      0x0b000000\n"
    "  wResponseLength: 454\n";
inline const std::string vexReplyText =
    "-VEX_RSP_HEADER:\n"
    "  Version:         0x0200\n"
    "  byResponse:      0x0b000000\n"
    "  wResponseLength: 1108\n";

inline const Bytes messageHeader =
    join({hex("80ee4800 58455624 00000300 64010000 5c000000 010000e8 583e0f00 04010000 0b000100 a2000000"),
          counting(16, 0xA0), counting(16, 0xB0)});
inline const std::string messageHeaderText =
    "-VEX_MESSAGE_HEADER: \n"
    "  VlrHeader.ID:      0x80\n"
    "  VlrHeader.Length:  72\n"
    "  IdString:          XEV$\n"
    "  MessageVersion:    0x00030000\n"
    "  MessageLength:     356\n"
    "  SignedTextLength:  92\n"
    "  timestamp.FractionOfSeconds: 999000\n"
    "  timestamp.Seconds:           3892314113\n"
    "  Command: 0x00000104\n"
    "  Status:  0x0001000b\n"
    "  Flags:   0x000000a2\n"
    "  NonceQX: A0A1A2A3A4A5A6A7A8A9AAABACADAEAF\n"
    "  NoncePS: B0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF\n";

inline const Bytes signature = join({hex("01ee0801 0a eeeeee"), counting(256, 0x10)});
inline const std::string signatureText =
    "-VEX_SIGNATURE_VLR:\n"
    "  VlrHeader.ID:      0x01\n"
    "  VlrHeader.Length:  264\n"
    "  Algorithm: 0xa\n"
    "  Signature: 0C0D0E0F\n";

inline const Bytes authId = join({hex("02ee1c00 0b eeeeee"), counting(20, 0x4A)});
inline const std::string authIdText =
    "-VEX_PERMIT_AUTH_ID_VLR:\n"
    "  VlrHeader.ID:      0x02\n"
    "  VlrHeader.Length:  28\n"
    "  Algorithm:    0xb\n"
    "  PermitAuthID: 5A5B5C5D\n";

inline const Bytes container = hex("82ee0c00 c1c2c3c4c5c6c7c8");
inline const std::string containerText =
    "-VEX_PERMIT_CONTAINER:\n"
    "  VlrHeader.ID:      0x82\n"
    "  VlrHeader.Length:  12\n"
    "  Permit: C5C6C7C8\n";

inline const Bytes encrypted = hex("81ee0e00 0c eeeeee d1d2d3d4d5d6");
inline const std::string encryptedText =
    "  VlrHeader.ID:      0x81\n"
    "  VlrHeader.Length:  14\n"
    "  Algorithm: 0xc\n"
    "  EncryptedData: D3D4D5D6\n";

// A record that no dump looks for.
inline const Bytes stranger = hex("33ee0600 eeee");

inline Bytes reply(uint32_t status, const Bytes& records = {}) {
    return join({replyHeader, le32(status), messageHeader, records});
}

inline Bytes request(const Bytes& records) {
    return join({commandHeader, messageHeader, records});
}

}  // namespace test::samples
