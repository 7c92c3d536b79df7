// The share of PreparePermitDescriptor that is the same for all firmware.
#pragma once

#include <memory>

#include "QxiAccess/PermitRequest.h"
#include "firmware/PermitDescriptor.h"
#include "firmware/PlatformInfo.h"

namespace kobr {

// A descriptor that names its class, the vendor and the platform type, and is stamped with the present time.
std::unique_ptr<PermitDescriptor> newDescriptor(int classId, const PlatformInfo& platform);

// Throws InvalidDataError for a period that has no option. `scope` is the class in whose name it logs.
void setExpiration(PermitDescriptor& descriptor, const PermitRequest& request, const char* scope);

}  // namespace kobr
