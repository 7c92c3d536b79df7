#pragma once

#include "QxiAccess/IQxiAccess.h"
#include "ovra/ovraClient.h"

// The worker of ovraPassThrough.
ovraStatus ovraPassThroughInternal(kobr::IQxiAccess& access, const ovraBinary* request,
                                   const ovraPermitClassInfo* classInfo, ovraBinary* response) noexcept;
