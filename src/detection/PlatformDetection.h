// Tells the platform from the device identifiers of its hubs. Nothing is cached, and no match is no error: it gives
// UNKNOWN_PLATFORM.
#pragma once

#include <string>

#include "Support/IConfig.h"
#include "SupportCore/Text.h"
#include "detection/PlatformType.h"

namespace kobr {

// Asks the configuration's chipset lists, then goes on as detectByDeviceId.
PlatformType detect(IConfig& config, const string_t& jqd, const string_t& zov, const string_t& nlb);

// Asks the built-in table of prefixes, then goes on as detectByCpu.
PlatformType detectByDeviceId(const string_t& jqd, const string_t& zov, const string_t& nlb);

// Asks the processor that runs this thread.
PlatformType detectByCpu();

// An empty value counts as missing.
bool isConfigSettingMissing(IConfig& config, const std::string& key);

// Whether the list under `key` holds the word "jqd:zov" or the word "nlb", in any case.
bool isDeviceEligible(IConfig& config, const std::string& key, const string_t& jqd, const string_t& zov,
                      const string_t& nlb);

}  // namespace kobr
