// The three versions of the session manager's protocol. Each provisions the identity of the same number: Sigma 1.1 is
// spoken for GRUM 1.1.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kobr {

// A file that the configuration names.
struct GroupFile {
    const char* key;
    const char* defaultName;
};

struct SigmaVersion {
    const char* name;
    uint32_t apiVersion;

    // The fields of the status reply's state word.
    uint32_t stateMask;
    uint32_t rekeyNeededMask;

    // What the provisioning message carries, in this order.
    GroupFile paramsFile;
    size_t paramsSize;
    bool carriesLegacyCertificate;
    bool carriesX509Certificate;
};

inline constexpr SigmaVersion sigma10{
    .name = "Sigma 1.0",
    .apiVersion = 0x00010005,
    .stateMask = 0xFFFFFFFF,
    .rekeyNeededMask = 0,
    .paramsFile = {"GRUMGroupParamsFilePath", "grum_paramcert.dat"},
    .paramsSize = 876,
    .carriesLegacyCertificate = true,
    .carriesX509Certificate = false,
};

inline constexpr SigmaVersion sigma11{
    .name = "Sigma 1.1",
    .apiVersion = 0x00030000,
    .stateMask = 0x38,
    .rekeyNeededMask = 0x40,
    .paramsFile = sigma10.paramsFile,
    .paramsSize = sigma10.paramsSize,
    .carriesLegacyCertificate = true,
    .carriesX509Certificate = true,
};

inline constexpr SigmaVersion sigma20{
    .name = "Sigma 2.0",
    .apiVersion = 0x00040000,
    .stateMask = 0x07,
    .rekeyNeededMask = 0x08,
    .paramsFile = {"GRUM2GroupParamsFilePath", "grum2_paramcert.dat"},
    .paramsSize = 461,
    .carriesLegacyCertificate = false,
    .carriesX509Certificate = true,
};

}  // namespace kobr
