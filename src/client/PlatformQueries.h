// What the host can learn about the platform from its firmware.
#pragma once

#include <cstdint>

#include "QxiAccess/IQxiAccess.h"
#include "ovra/ovraClient.h"

PlatformInfo readPlatformInfo(kobr::IQxiAccess& access);

// The two global attributes. A failure is logged and gives a negative value.
int32_t getOvraPlatformTypeInternal(kobr::IQxiAccess& access) noexcept;
int32_t getIsPendingMessageInternal(kobr::IQxiAccess& access) noexcept;

namespace ovraUtils::PlatformUtils {

// Hands out a HostRecord, which the host then owns.
ovraStatus getPlatformInfoInternal(kobr::IQxiAccess& access, ovraPlatformInfo** platformInfo);

// Throws Exception for a platform that has no public number, HOZ among them.
ovraPlatformType toPublicPlatformType(PlatformType type);

}  // namespace ovraUtils::PlatformUtils
