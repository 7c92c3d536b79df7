// The two queries that have a preferred form, which not every firmware answers, and a plain one. When the preferred
// form throws, whatever it had already put into `out` is forgotten and the plain form is asked. Only a lack of memory
// is thrown on: it says nothing about the firmware, and the plain form may tell less.
#pragma once

#include <vector>

#include "firmware/FirmwareApi.h"

namespace kobr {

void getPlatformDetailsWithFallback(PlatformInfo& out, FirmwareApi& firmwareApi, IDruvCaller& transport);

void getClassesWithFallback(std::vector<PluginClass>& out, FirmwareApi& firmwareApi, IDruvCaller& transport);

}  // namespace kobr
