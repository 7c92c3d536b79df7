// The numbered attributes of a permit.
#pragma once

#include <cstdint>

#include "firmware/PermitInfo.h"
#include "ovra/ovraClient.h"

namespace ovraUtils::PlatformUtils {

constexpr bool isPermitAttribute(uint32_t attributeId) {
    return attributeId <= OVRA_PERMIT_ATTRIBUTES_BIT_16 && attributeId != 4;
}

// False, with `value` left alone, for a number that is no ovraPermitAttributeId.
bool getAttributeFromPermit(const PermitInfoHeader& permit, uint32_t attributeId, uint32_t& value);

}  // namespace ovraUtils::PlatformUtils
