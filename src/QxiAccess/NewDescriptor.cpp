#include "QxiAccess/NewDescriptor.h"

#include "SupportCore/LogItem.h"
#include "firmware/M1Request.h"

namespace kobr {

std::unique_ptr<PermitDescriptor> newDescriptor(int classId, const PlatformInfo& platform) {
    auto descriptor = std::make_unique<PermitDescriptor>();
    descriptor->classId = static_cast<uint16_t>(classId);
    descriptor->VendorID = platform.VendorID;
    descriptor->platformType = platform.Type;
    const VexTimeStamp now = currentTimeStamp();
    descriptor->seconds = now.Seconds;
    descriptor->microseconds = now.FractionOfSeconds;
    return descriptor;
}

void setExpiration(PermitDescriptor& descriptor, const PermitRequest& request, const char* scope) {
    descriptor.expirationOption = PermitDescriptor::GetExpirationOption(request.expirationPeriodDays);
    if (descriptor.expirationOption == 0) return;
    LogItem(scope, "PreparePermitDescriptor") << "Non standard expiration: " << descriptor.expirationOption;
    descriptor.flags = PermitDescriptor::nonStandardExpirationFlag;
}

}  // namespace kobr
