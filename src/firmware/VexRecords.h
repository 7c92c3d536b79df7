// The framing of the licensing client's messages, and the records that they carry. All are little-endian and have no
// padding. A request is a command header and a body; a reply is a reply header, a status and a body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kobr {

template <std::size_t size>
using ByteArray = std::array<uint8_t, size>;

// The code stands in the top byte.
enum class VexCommand : uint32_t {
    PlatformVersion = 0x01000000,
    PermitInfo = 0x03000000,
    LicensingMessage = 0x04000000,
    PendingMessage = 0x05000000,
    SetSystemIntegrator = 0x07000000,
    GetSystemIntegrator = 0x08000000,
    Plugin = 0x0B000000,
    ClassPermitIds = 0x0C000000,
    PlatformDetails = 0x0D000000,
    ExtendedPlatformDetails = 0x0E000000,
    SessionManager = 0x14000000,
};

struct VEX_CMD_HEADER {
    uint16_t Version = 0;  // 0x0200 on Dov and Wul, 0x0300 from QX8 on
    uint16_t Reserved = 0;
    VexCommand byCommand = {};
    uint32_t wCommandLength = 0;  // of the body that follows
    uint16_t Class = 0;
    uint16_t SubClass = 0;
};
static_assert(sizeof(VEX_CMD_HEADER) == 16);
using WYN_CMD_HEADER = VEX_CMD_HEADER;

struct VEX_RSP_HEADER {
    uint16_t Version = 0;
    uint16_t Reserved = 0;
    uint32_t byResponse = 0;
    uint32_t wResponseLength = 0;  // of the status and the body
};
static_assert(sizeof(VEX_RSP_HEADER) == 12);
using WYN_RSP_HEADER = VEX_RSP_HEADER;

// How every reply begins.
struct VexReplyHead {
    VEX_RSP_HEADER stHeader = {};
    uint32_t byStatus = 0;
};
static_assert(sizeof(VexReplyHead) == 16);

enum class VlrId : uint8_t {
    Signature = 1,
    PermitAuthId = 2,
    Capability = 4,
    X509Certificate = 30,
    MessageHeader = 0x80,
    EncryptedData = 0x81,
    PermitContainer = 0x82,
};

// How every variable-length record (VLR) of a licensing message begins.
struct VEX_VLR_HEADER_T {
    VlrId ID = {};
    uint8_t PadCount = 0;  // only the X.509 record uses it
    uint16_t Length = 0;   // with this header
};
static_assert(sizeof(VEX_VLR_HEADER_T) == 4);

struct VexTimeStamp {
    uint32_t Seconds = 0;  // since 1900
    uint32_t FractionOfSeconds = 0;
};

// The first record of every licensing message, from the library, the firmware or the permit server.
struct VEX_MESSAGE_HEADER {
    static constexpr uint32_t createCommand = 0;
    static constexpr uint32_t exchangeCommand = 0x20;
    static constexpr uint32_t shortTransactionFlag = 1;

    VEX_VLR_HEADER_T VlrHeader = {};
    ByteArray<4> IdString = {};
    uint32_t MessageVersion = 0;
    uint32_t MessageLength = 0;  // of the whole message
    uint32_t SignedTextLength = 0;
    VexTimeStamp timestamp = {};
    uint32_t Command = 0;
    uint32_t Status = 0;
    uint32_t Flags = 0;
    ByteArray<16> NonceQX = {};
    ByteArray<16> NoncePS = {};
};
static_assert(sizeof(VEX_MESSAGE_HEADER) == 72);
using VEX_MESSAGE_HEADER_T = VEX_MESSAGE_HEADER;

inline void SetMessageIdString(ByteArray<4>& idString) {
    idString = {'X', 'E', 'V', '$'};
}

// The header of M1, the only licensing message that the library writes itself.
inline VEX_MESSAGE_HEADER requestMessageHeader(uint32_t version, uint32_t length, VexTimeStamp time, uint32_t command) {
    VEX_MESSAGE_HEADER header = {.VlrHeader = {VlrId::MessageHeader, 0, sizeof(VEX_MESSAGE_HEADER)},
                                 .MessageVersion = version,
                                 .MessageLength = length,
                                 .timestamp = time,
                                 .Command = command};
    SetMessageIdString(header.IdString);
    return header;
}

struct VEX_PERMIT_FEATURES {
    uint8_t DeletionPeriod = 0;  // Dov and Wul call it Expiration
    uint8_t ExecutionTime = 0;
    uint8_t FeatureFlags = 0;
    uint8_t Period = 0;
};
static_assert(sizeof(VEX_PERMIT_FEATURES) == 4);

// How the encrypted-data, signature and authorisation records begin.
struct AlgorithmVlrHead {
    VEX_VLR_HEADER_T VlrHeader = {};
    uint8_t Algorithm = 0;
    ByteArray<3> Reserved = {};
};
static_assert(sizeof(AlgorithmVlrHead) == 8);

struct VEX_SIGNATURE_VLR {
    AlgorithmVlrHead Head = {};
    ByteArray<256> Signature = {};
};
static_assert(sizeof(VEX_SIGNATURE_VLR) == 264);

struct VEX_PERMIT_AUTH_ID_VLR {
    AlgorithmVlrHead Head = {};
    ByteArray<20> PermitAuthID = {};
};
static_assert(sizeof(VEX_PERMIT_AUTH_ID_VLR) == 28);

// M5, the server's last message.
struct SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE {
    VEX_MESSAGE_HEADER MessageHeader = {};
    VEX_SIGNATURE_VLR Signature = {};
};
static_assert(sizeof(SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE) == 336);

// The whole reply to M5, and how every other reply that carries a licensing message begins.
struct SEND_VEX_MESSAGE_RSP {
    VexReplyHead Head = {};
    VEX_MESSAGE_HEADER MessageHeader = {};
};
static_assert(sizeof(SEND_VEX_MESSAGE_RSP) == 88);
using WYN_VEX_GENERIC_RSP = SEND_VEX_MESSAGE_RSP;

}  // namespace kobr
