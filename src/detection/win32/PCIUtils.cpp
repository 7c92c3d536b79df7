#include "detection/PCIUtils.h"

#include <windows.h>

#include <cfgmgr32.h>

#include <cwchar>
#include <new>

#include "Support/SystemError.h"
#include "SupportCore/BufferReader.h"
#include "SupportCore/LogItem.h"
#include "detection/HardwareIds.h"

namespace {

constexpr char origin[] = "PCIHwUtils::RetrievePCIDevices";

// The instance identifiers of all devices, each ended by a NUL.
kobr::string_t readInstanceIds() {
    ULONG size = 0;
    if (CM_Get_Device_ID_List_SizeW(&size, nullptr, 0) != CR_SUCCESS) {
        throw SysException(origin) << "retrieving device interface list size.";
    }
    if (size <= 1) throw SysException(origin) << "No active device interfaces found.";

    kobr::string_t list;
    try {
        list.resize(size);
    } catch (const std::bad_alloc&) {
        throw SysException(origin) << "Error allocating memory for device interface list.";
    }
    if (CM_Get_Device_ID_ListW(nullptr, list.data(), size, 0) != CR_SUCCESS) {
        throw SysException(origin) << "retrieving device interface list.";
    }
    return list;
}

void appendIdsOfDevice(wchar_t* instanceId, std::vector<kobr::string_t>& ids) {
    DEVINST node = 0;
    if (CM_Locate_DevNodeW(&node, instanceId, CM_LOCATE_DEVNODE_NORMAL) != CR_SUCCESS) return;

    ULONG size = 0;
    const auto readProperty = [&](void* buffer) {
        return CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_HARDWAREID, nullptr, buffer, &size, 0);
    };
    if (readProperty(nullptr) != CR_BUFFER_SMALL) return;
    kobr::Buffer property(size);
    if (readProperty(property.data()) != CR_SUCCESS || size == 0) return;
    kobr::appendHardwareIds(kobr::BufferReader(property, size).readRest(), ids);
}

}  // namespace

std::vector<kobr::string_t> PCIHwUtils::RetrievePCIDevices() {
    LogItem(origin).debug() << "Enumerating PCI Devices...";
    kobr::string_t list = readInstanceIds();
    std::vector<kobr::string_t> ids;
    // The string's own terminator ends a list that lacks one.
    for (size_t at = 0; at < list.size() && list[at] != L'\0'; at += std::wcslen(&list[at]) + 1) {
        appendIdsOfDevice(&list[at], ids);
    }
    return ids;
}
