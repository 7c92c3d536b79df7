// The two queries that have a preferred form, which not every firmware answers, and a plain one. Any exception of the
// preferred form leads to the plain form, and whatever it had already put into `out` is forgotten. Only a
// lack of memory passes: it says nothing about the firmware, and the plain form may tell less.
#pragma once

#include <vector>

#include "firmware/FirmwareApi.h"

namespace kobr {

void getPlatformDetailsWithFallback(PlatformInfo& out, FirmwareApi& firmwareApi, IDruvCaller& transport);

void getClassesWithFallback(std::vector<PluginClass>& out, FirmwareApi& firmwareApi, IDruvCaller& transport);

}  // namespace kobr
