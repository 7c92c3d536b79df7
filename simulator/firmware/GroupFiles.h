// What a host must bring to the simulated platform: the group files, and a capability to ask for.
#pragma once

#include <map>
#include <string>

#include "simulator/Peers.h"
#include "simulator/firmware/Platforms.h"

namespace sim {

inline constexpr uint32_t defaultGroupId = 0x1A2B3C4D;
inline constexpr uint32_t defaultGroup2Id = 0x9E8D7C6B;  // does not fit a signed 32-bit serial number

// The four files by name: grum_paramcert.dat, grum2_paramcert.dat, GRUMGroupCertLegacy.cer and GRUMGroupCertX509.cer.
// The certificate files hold group 7, then the given groups, then group 9.
std::map<std::string, Bytes> groupFiles(const std::vector<uint32_t>& groupIds = {defaultGroupId, defaultGroup2Id});

// The pieces of those files, which are also the only material that a Firmware accepts.
Bytes groupParameters();
Bytes group2Parameters();
Bytes legacyCertificate(uint32_t groupId);

// A DER X.509 certificate. Its signature means nothing, and can be lengthened to make a certificate of any size.
Bytes certificate(int64_t serial, size_t signatureSize = 64);

// The same for a serial number of any length, given as the big-endian content of its INTEGER.
Bytes certificateWithSerialBytes(const Bytes& serial, size_t signatureSize = 64);

// The chipset class, which every generation has.
inline constexpr uint16_t defaultClass = 0;

// A capability descriptor in the layout of the class: 1208 bytes for class 2 (108 on Dov), and otherwise 20 (24 on
// FAM). A Firmware takes any other too that begins with 04 00 and its own 16-bit length.
Bytes capabilityFor(const Platform& platform, uint16_t classId = defaultClass, uint32_t featureId = 1);

}  // namespace sim
