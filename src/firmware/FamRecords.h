// The wire records of the reduced interface. Its command header has no class, and every message has a fixed size.
#pragma once

#include <cstdint>

#include "firmware/VexRecords.h"

namespace kobr::fam {

struct WYN_CMD_HEADER {
    uint16_t Version = 0x0100;
    uint16_t Reserved = 0;
    VexCommand byCommand = {};
    uint32_t wCommandLength = 0;  // of the body that follows
};
static_assert(sizeof(WYN_CMD_HEADER) == 12);

struct VEX_CAPABILITY_CS_FSKU_FEATURE {
    VEX_VLR_HEADER_T VlrHeader = {VlrId::Capability, 0, 24};
    uint32_t SubClass = 0;
    uint32_t FeatureID = 0;
    uint16_t VendorId = 0;
    uint16_t DeviceIdJqd = 0;
    uint16_t DeviceIdZov = 0;
    uint8_t Expiration = 0;
    uint8_t ExecutionTime = 0;
    uint8_t FeatureFlags = 0;
    ByteArray<3> Reserved = {};
};
static_assert(sizeof(VEX_CAPABILITY_CS_FSKU_FEATURE) == 24);

struct VEX_PERMIT_CONTAINER {
    VEX_VLR_HEADER_T VlrHeader = {};
    ByteArray<380> Permit = {};
};
static_assert(sizeof(VEX_PERMIT_CONTAINER) == 384);

// M1 of a create and of an exchange have one layout.
struct PermitRequestMessage {
    WYN_CMD_HEADER stHeader = {};
    VEX_MESSAGE_HEADER MessageHeader = {};
    uint32_t PermitHandle = 0;  // reserved in a create
    VEX_CAPABILITY_CS_FSKU_FEATURE Capability = {};
};
struct WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST : PermitRequestMessage {};
struct WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST : PermitRequestMessage {};
static_assert(sizeof(WYN_SEND_VEX_QX_CREATE_PERMIT_REQUEST) == 112);
static_assert(sizeof(WYN_SEND_VEX_QX_EXCHANGE_PERMIT_REQUEST) == 112);

// M2 of a create.
struct WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST {
    VexReplyHead Head = {};
    VEX_MESSAGE_HEADER MessageHeader = {};
    VEX_PERMIT_CONTAINER Container = {};
};
static_assert(sizeof(WYN_RECEIVE_VEX_PS_CREATE_PERMIT_REQUEST) == 472);

// M2 of an exchange and M4 have one layout.
struct EncryptedReply {
    VexReplyHead Head = {};
    VEX_MESSAGE_HEADER MessageHeader = {};
    AlgorithmVlrHead DataHead = {};
    ByteArray<1024> EncryptedData = {};
};
struct WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST : EncryptedReply {};
struct WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED : EncryptedReply {};
static_assert(sizeof(WYN_RECEIVE_VEX_PS_EXCHANGE_PERMIT_REQUEST) == 1120);
static_assert(sizeof(WYN_RECEIVE_VEX_PS_PERMIT_INSTALLED) == 1120);

// M3 of a create.
struct WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE {
    WYN_CMD_HEADER stHeader = {};
    VEX_MESSAGE_HEADER MessageHeader = {};
    VEX_PERMIT_CONTAINER Container = {};
    VEX_SIGNATURE_VLR Signature = {};
};
static_assert(sizeof(WYN_SEND_VEX_PS_CREATE_PERMIT_RESPONSE) == 732);

// M3 of an exchange.
struct WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE {
    WYN_CMD_HEADER stHeader = {};
    VEX_MESSAGE_HEADER MessageHeader = {};
    VEX_PERMIT_AUTH_ID_VLR AuthId = {};
    VEX_PERMIT_CONTAINER Container = {};
    VEX_SIGNATURE_VLR Signature = {};
};
static_assert(sizeof(WYN_SEND_VEX_PS_EXCHANGE_PERMIT_RESPONSE) == 760);

// M5. Its reply is a WYN_VEX_GENERIC_RSP.
struct WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE {
    WYN_CMD_HEADER stHeader = {};
    VEX_MESSAGE_HEADER MessageHeader = {};
    VEX_SIGNATURE_VLR Signature = {};
};
static_assert(sizeof(WYN_SEND_VEX_PS_PERMIT_INSTALLED_RESPONSE) == 348);

}  // namespace kobr::fam
