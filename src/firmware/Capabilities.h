// The capability descriptors that the library builds and decodes itself. Those of a host pass through as bytes.
#pragma once

#include <cstdint>

#include "firmware/VexRecords.h"

namespace kobr {

inline constexpr uint16_t chipsetPermitClass = 0;
inline constexpr uint16_t cpuPermitClass = 2;

// A chipset permit.
struct VEX_CAPABILITY_CS_FSKU_FEATURE {
    VEX_VLR_HEADER_T VlrHeader = {VlrId::Capability, 0, 20};
    uint32_t SubClass = 0;
    uint32_t FeatureID = 0;
    uint16_t VendorId = 0;
    uint16_t Reserved1 = 0;
    uint16_t DeviceIdNlb = 0;
    uint16_t Reserved2 = 0;
};
static_assert(sizeof(VEX_CAPABILITY_CS_FSKU_FEATURE) == 20);
using VEX_CAPABILITY_DESC_WYN_VLR = VEX_CAPABILITY_CS_FSKU_FEATURE;

// A processor permit on Dov.
struct CPU_VEX_CAPABILITY_CS_FSKU_FEATURE {
    VEX_VLR_HEADER_T VlrHeader = {VlrId::Capability, 0, 108};
    uint32_t SubClass = 0;
    ByteArray<44> Reserved1 = {};
    ByteArray<32> FeatureID = {};
    uint16_t VendorId = 0;
    ByteArray<18> Reserved2 = {};
    uint32_t CpuComplexID = 0;
};
static_assert(sizeof(CPU_VEX_CAPABILITY_CS_FSKU_FEATURE) == 108);

struct PINFO {
    uint32_t PINFO_ID = 0;  // the processor complex ID
    uint32_t PINFO_CP = 0;
    uint32_t PINFO_UG_0 = 0;
    uint32_t PINFO_UG_1 = 0;
};
static_assert(sizeof(PINFO) == 16);

struct CPUC_FUSE_OVR_MAP {
    uint32_t CCID_M = 0;
    uint32_t CCID_V = 0;
    ByteArray<8> CCSM_H = {};
    uint32_t CCFO_RL = 0;
    uint32_t CCFORO_M = 0;
    uint32_t CCFORO_V = 0;
    uint32_t CCFOLR_O = 0;
    uint32_t CCFOLR_V = 0;
    uint32_t CPUVDM_NLBBDFBR = 0;
    uint32_t CPUVDM_NLBBDFRR = 0;
};
static_assert(sizeof(CPUC_FUSE_OVR_MAP) == 44);

// A processor permit on Wul and QX8.
struct VEX_CAPABILITY_DESC_CPU_VLR {
    static constexpr uint32_t confirmationRequiredFlag = 2;

    VEX_VLR_HEADER_T VlrHeader = {VlrId::Capability, 0, 1208};
    uint32_t SubClass = 0;
    uint32_t BundleId = 0;
    PINFO Pinfo = {};
    ByteArray<32> CpuPseudoID = {};
    ByteArray<8> Rand1 = {};
    uint16_t DeviceIdNlb = 0;
    ByteArray<30> Reserved1 = {};
    CPUC_FUSE_OVR_MAP FuseOverrideMap = {};
    ByteArray<32> FeatureID = {};
    uint16_t VendorId = 0;
    uint16_t Reserved2 = 0;
    ByteArray<1024> VLB_DATA = {};
    uint32_t Flags = 0;
};
static_assert(sizeof(VEX_CAPABILITY_DESC_CPU_VLR) == 1208);

}  // namespace kobr
