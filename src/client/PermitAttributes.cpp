#include "client/PermitAttributes.h"

#include <optional>

#include "SupportCore/LogItem.h"

namespace ovraUtils::PlatformUtils {
namespace {

uint32_t stateOf(uint32_t attributes) {
    constexpr struct {
        uint32_t bits;
        uint32_t state;
    } states[] = {{0, 0}, {1, 1}, {3, 1}, {17, 2}, {8, 3}, {5, 4}};
    for (const auto& [bits, state] : states) {
        if ((attributes & 0x1F) == bits) return state;
    }
    return static_cast<uint32_t>(OVRA_ATTRIBUTE_NOT_SUPPORTED);
}

std::optional<uint32_t> attributeOf(const PermitInfoHeader& permit, uint32_t attributeId) {
    switch (attributeId) {
        case OVRA_PERMIT_ID:
            return uint32_t{permit.PermitID};
        case OVRA_PERMIT_CLASS_ID:
            return uint32_t{permit.ClassID};
        case OVRA_PERMIT_EXPIRATION_OPTION:
            return uint32_t{permit.ExpirationOption};
        case OVRA_PERMIT_TYPE_BIT_31:
            return permit.PermitType >> 31 & 1;
        case OVRA_PERMIT_TYPE_BIT_29:
            return permit.PermitType >> 29 & 1;
        case OVRA_PERMIT_TYPE_BIT_28:
            return permit.PermitType >> 28 & 1;
        case OVRA_PERMIT_TYPE_BIT_27:
            return permit.PermitType >> 27 & 1;
        case OVRA_PERMIT_STATE:
            return stateOf(permit.PermitAttribute);
        case OVRA_PERMIT_ATTRIBUTES_BIT_16:
            return permit.PermitAttribute >> 16 & 1;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool getAttributeFromPermit(const PermitInfoHeader& permit, uint32_t attributeId, uint32_t& value) {
    const std::optional<uint32_t> attribute = attributeOf(permit, attributeId);
    if (!attribute) {
        LogItem("ovraUtils::PlatformUtils", __func__).error() << "Unrecognized attributeId ID: " << attributeId;
        return false;
    }
    value = *attribute;
    return true;
}

}  // namespace ovraUtils::PlatformUtils
