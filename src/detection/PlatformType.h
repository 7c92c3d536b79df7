#pragma once

#include <cstdint>
#include <string>

#include "SupportCore/EnumText.h"

// 21 has no name, and neither have 28 and 29, which detection gives for platforms that the library does not serve.
enum class PlatformType : uint32_t {
    UNKNOWN_PLATFORM = 0,
    FAM = 1,
    DOV = 2,
    WUL = 3,
    KIV = 4,
    WUL_QX8 = 5,  // never detected: a WUL platform whose firmware turns out to be QX8
    ZEF = 6,
    MOQ = 7,
    HOZ = 8,
    RUP = 9,
    JOM = 10,
    VUN = 11,
    NEH = 12,
    FEQ = 13,
    WIZ = 14,
    YOF = 15,
    RAV = 16,
    KUF = 17,
    FAZ = 18,
    BOM = 19,
    MUZ = 20,
    GOJ = 22,
    HAJ = 23,
    PEV = 24,
    ROSU = 25,
    TOB = 26,
    RV7 = 27,  // never detected: the discrete graphics device, which callers ask for by name
};

std::string toText(PlatformType type);

namespace kobr {

// The short name, or "UNKNOWN".
std::string platformTypeToString(PlatformType type);

}  // namespace kobr
