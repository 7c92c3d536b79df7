#include "detection/PlatformType.h"

namespace {

using enum PlatformType;

constexpr EnumName names[] = {
    KOBR_ENUM_NAME(UNKNOWN_PLATFORM),
    KOBR_ENUM_NAME(FAM),
    KOBR_ENUM_NAME(DOV),
    KOBR_ENUM_NAME(WUL),
    KOBR_ENUM_NAME(KIV),
    KOBR_ENUM_NAME(WUL_QX8),
    KOBR_ENUM_NAME(ZEF),
    KOBR_ENUM_NAME(MOQ),
    KOBR_ENUM_NAME(HOZ),
    KOBR_ENUM_NAME(RUP),
    KOBR_ENUM_NAME(JOM),
    KOBR_ENUM_NAME(VUN),
    KOBR_ENUM_NAME(NEH),
    KOBR_ENUM_NAME(FEQ),
    KOBR_ENUM_NAME(WIZ),
    KOBR_ENUM_NAME(YOF),
    KOBR_ENUM_NAME(RAV),
    KOBR_ENUM_NAME(KUF),
    KOBR_ENUM_NAME(FAZ),
    KOBR_ENUM_NAME(BOM),
    KOBR_ENUM_NAME(MUZ),
    KOBR_ENUM_NAME(GOJ),
    KOBR_ENUM_NAME(HAJ),
    KOBR_ENUM_NAME(PEV),
    KOBR_ENUM_NAME(ROSU),
    KOBR_ENUM_NAME(TOB),
    KOBR_ENUM_NAME(RV7),
};

}  // namespace

std::string toText(PlatformType type) {
    return enumText(static_cast<int32_t>(type), names, "PlatformType");
}

std::string kobr::platformTypeToString(PlatformType type) {
    const char* name = findEnumName(static_cast<int32_t>(type), names);
    return name && type != UNKNOWN_PLATFORM ? name : "UNKNOWN";
}
