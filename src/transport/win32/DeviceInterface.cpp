#include "transport/DeviceInterface.h"

#include <windows.h>

#include <cfgmgr32.h>

#include <bit>
#include <cwchar>
#include <new>

#include "SupportCore/LogItem.h"
#include "detection/PlatformIdentifiers.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

GUID interfaceClassOf(PlatformType platform) {
    return std::bit_cast<GUID>(platform == PlatformType::RV7 ? identifiers::rv7Interface : identifiers::nlbInterface);
}

[[noreturn]] void fail(const auto&... explanation) {
    (LogItem() << ... << explanation);
    throw QxiException(QxiException::GENERIC);
}

}  // namespace

DeviceInterfaceListSize queryDeviceInterfaceListSize(PlatformType platform) {
    GUID interfaceClass = interfaceClassOf(platform);
    ULONG size = 0;
    const CONFIGRET result =
        CM_Get_Device_Interface_List_SizeW(&size, &interfaceClass, nullptr, CM_GET_DEVICE_INTERFACE_LIST_PRESENT);
    return {result, size};
}

string_t findDevicePath(PlatformType platform) {
    const auto [sizeResult, size] = queryDeviceInterfaceListSize(platform);
    if (sizeResult != CR_SUCCESS) {
        fail("CM_Get_Device_Interface_List_Size failed with an error code: ", NumberMode::Hex, sizeResult);
    }
    LogItem() << "DeviceInterface List size is: " << size;
    if (size == 0) fail("CM_Get_DeviceInterface_List_Size returned corrupted device name");

    string_t paths;
    try {
        paths.resize(size);
    } catch (const std::bad_alloc&) {
        fail("Error allocating memory for device interface list.");
    }
    GUID interfaceClass = interfaceClassOf(platform);
    const CONFIGRET result = CM_Get_Device_Interface_ListW(&interfaceClass, nullptr, paths.data(), size,
                                                           CM_GET_DEVICE_INTERFACE_LIST_PRESENT);
    if (result != CR_SUCCESS) fail("CM_Get_Device_Interface_List failed with an error code: ", NumberMode::Hex, result);

    paths.resize(std::wcslen(paths.c_str()));
    LogItem() << "DeviceInterface List content: " << paths;
    return paths;
}

}  // namespace kobr
