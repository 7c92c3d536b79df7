#include "simulator/win32/Attachment.h"

#include <winsock2.h>

#include <cfgmgr32.h>

#include <cstring>
#include <cwchar>
#include <string_view>

#include "simulator/win32/ImportPatch.h"
#include "simulator/win32/Protocol.h"
#include "simulator/win32/SharedState.h"
#include "src/detection/PlatformIdentifiers.h"

// No stand-in allocates, since they also run while a test makes allocations fail.
namespace sim {
namespace {

const SharedState& shared() {
    static const SharedState state;
    return state;
}

// This file may be part of the very module that is patched, so it cannot reach these through its own imports.
template <typename Function>
Function* systemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(library), name)));
}

// An instance identifier is this prefix and two digits, which are the device's index and its node.
constexpr std::wstring_view instancePrefix = L"PCI\\SIMULATED\\";
constexpr ULONG instanceSize = instancePrefix.size() + 3;

CONFIGRET WINAPI deviceListSize(ULONG* size, const wchar_t*, ULONG) {
    *size = shared()->deviceCount * instanceSize + 1;
    return CR_SUCCESS;
}

CONFIGRET WINAPI deviceList(const wchar_t*, wchar_t* list, ULONG size, ULONG) {
    const uint32_t count = shared()->deviceCount;
    if (size <= count * instanceSize) return CR_BUFFER_SMALL;
    for (uint32_t index = 0; index < count; ++index) {
        list += instancePrefix.copy(list, instancePrefix.size());
        *list++ = static_cast<wchar_t>(L'0' + index / 10);
        *list++ = static_cast<wchar_t>(L'0' + index % 10);
        *list++ = L'\0';
    }
    *list = L'\0';
    return CR_SUCCESS;
}

CONFIGRET WINAPI locateNode(DEVINST* node, const wchar_t* instance, ULONG) {
    if (!instance || !std::wstring_view(instance).starts_with(instancePrefix)) return CR_NO_SUCH_DEVNODE;
    const DEVINST index = std::wcstoul(instance + instancePrefix.size(), nullptr, 10);
    if (index >= shared()->deviceCount || !shared()->devices[index].present) return CR_NO_SUCH_DEVNODE;
    *node = index;
    return CR_SUCCESS;
}

CONFIGRET WINAPI nodeProperty(DEVINST node, ULONG property, ULONG* type, void* buffer, ULONG* size, ULONG) {
    if (node >= shared()->deviceCount) return CR_INVALID_DEVNODE;
    const SharedState::Device& device = shared()->devices[node];
    if (property != CM_DRP_HARDWAREID || device.propertySize == 0) return CR_NO_SUCH_VALUE;
    if (type) *type = REG_MULTI_SZ;
    if (std::exchange(*size, device.propertySize) < device.propertySize || !buffer) return CR_BUFFER_SMALL;
    std::memcpy(buffer, device.property, device.propertySize);
    return CR_SUCCESS;
}

std::wstring_view interfacePath(const kobr::identifiers::Guid& interfaceClass) {
    if (interfaceClass == kobr::identifiers::nlbInterface && shared()->hubInterface) return protocol::hubPipe;
    if (interfaceClass == kobr::identifiers::rv7Interface && shared()->rv7Interface) return protocol::rv7Pipe;
    return {};
}

ULONG listSize(std::wstring_view path) {
    return path.empty() ? 1 : static_cast<ULONG>(path.size()) + 2;
}

CONFIGRET WINAPI interfaceListSize(ULONG* size, const kobr::identifiers::Guid* interfaceClass, const wchar_t*, ULONG) {
    *size = listSize(interfacePath(*interfaceClass));
    return CR_SUCCESS;
}

CONFIGRET WINAPI interfaceList(const kobr::identifiers::Guid* interfaceClass, const wchar_t*, wchar_t* list, ULONG size,
                               ULONG) {
    const std::wstring_view path = interfacePath(*interfaceClass);
    if (size < listSize(path)) return CR_BUFFER_SMALL;
    std::wmemset(list, L'\0', listSize(path));
    path.copy(list, path.size());
    return CR_SUCCESS;
}

// The control becomes a transaction on the caller's own OVERLAPPED, so it pends, times out and is cancelled for real.
BOOL WINAPI deviceControl(HANDLE device, DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize,
                          DWORD* returned, OVERLAPPED* overlapped) {
    using protocol::Control;
    if (code != Control::getVersion && code != Control::connectClient) {
        static const auto real = systemFunction<decltype(DeviceIoControl)>(L"kernel32.dll", "DeviceIoControl");
        return real(device, code, input, inputSize, output, outputSize, returned, overlapped);
    }
    Control control = {
        .code = code, .process = GetCurrentProcessId(), .thread = GetCurrentThreadId(), .inputSize = inputSize};
    if (input) std::memcpy(control.input, input, std::min<size_t>(inputSize, sizeof control.input));
    if (overlapped) overlapped->Internal = STATUS_PENDING;  // Wine's TransactNamedPipe leaves this out
    DWORD mode = PIPE_READMODE_MESSAGE;
    return SetNamedPipeHandleState(device, &mode, nullptr, nullptr) &&
           TransactNamedPipe(device, &control, sizeof control, output, outputSize, returned, overlapped);
}

BOOL WINAPI writeFile(HANDLE file, const void* bytes, DWORD size, DWORD* written, OVERLAPPED* overlapped) {
    static const auto real = systemFunction<decltype(WriteFile)>(L"kernel32.dll", "WriteFile");
    uint32_t thread = GetCurrentThreadId();
    if (overlapped && size > 0 && shared()->threadToWriteShort.compare_exchange_strong(thread, 0)) --size;
    return real(file, bytes, size, written, overlapped);
}

int WSAAPI connectSocket(SOCKET socket, const sockaddr* address, int size) {
    const auto real = systemFunction<decltype(connect)>(L"ws2_32.dll", "connect");
    shared()->lastToConnect = {GetCurrentProcessId(), GetCurrentThreadId()};
    return real(socket, address, size);
}

}  // namespace

Attachment::Attachment(void* module) {
    shared();
    const auto patch = [&](const char* name, auto* standIn) {
        if (ImportPatch::imports(static_cast<HMODULE>(module), name)) {
            patches_.push_back(std::make_unique<ImportPatch>(static_cast<HMODULE>(module), name, standIn));
        }
    };
    patch("CM_Get_Device_ID_List_SizeW", deviceListSize);
    patch("CM_Get_Device_ID_ListW", deviceList);
    patch("CM_Locate_DevNodeW", locateNode);
    patch("CM_Get_DevNode_Registry_PropertyW", nodeProperty);
    patch("CM_Get_Device_Interface_List_SizeW", interfaceListSize);
    patch("CM_Get_Device_Interface_ListW", interfaceList);
    patch("DeviceIoControl", deviceControl);
    patch("WriteFile", writeFile);
    patch("connect", connectSocket);
}

Attachment::~Attachment() = default;

}  // namespace sim
