// On Linux no way leads to the firmware.
#include "SupportCore/Exception.h"
#include "transport/DeviceInterface.h"
#include "transport/DruvCallerFactory.h"

namespace kobr {

std::unique_ptr<IDruvCaller> DruvCallerFactory::CreateDruvCaller(IConfig&, PlatformType) {
    throw Exception("DruvCallerFactory") << "There is no transport on Linux";
}

DeviceInterfaceListSize queryDeviceInterfaceListSize(PlatformType) {
    return {.result = 0, .characters = 1};
}

}  // namespace kobr
