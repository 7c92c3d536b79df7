// Opening and closing the connection. The transfers are in DruvWinTransfer.cpp.
#include "transport/win32/DruvWin.h"

#include <bit>

#include "SupportCore/BufferReader.h"
#include "SupportCore/LogItem.h"
#include "detection/PlatformIdentifiers.h"
#include "transport/DeviceInterface.h"
#include "transport/QxiException.h"

using kobr::QxiException;

struct DruvWin::Control {
    uint32_t code;
    const char* name;
    const char* failure;
};

namespace {

constexpr char origin[] = "DruvWin::Init";

constexpr uint32_t IOCTL_DRUV_GET_VERSION = 0x8000E000;
constexpr uint32_t IOCTL_DRUV_CONNECT_CLIENT = 0x8000E004;

#pragma pack(push, 1)
struct DriverVersion {
    uint8_t major;
    uint8_t minor;
    uint8_t hotfix;
    uint16_t build;
};
struct ClientProperties {
    uint32_t maxMessageLength;
    uint8_t protocolVersion;
};
#pragma pack(pop)
static_assert(sizeof(DriverVersion) == 5 && sizeof(ClientProperties) == 5);

struct Client {
    const kobr::identifiers::Guid& guid;
    const char* logWord;
};

// In the order of kobr::DruvClientType.
constexpr Client clients[] = {
    {kobr::identifiers::vexClient, "WYN"},        {kobr::identifiers::wobeClient, "WOBE"},
    {kobr::identifiers::tarfClient, "FW_UPDATE"}, {kobr::identifiers::boxuClient, "BOXU"},
    {kobr::identifiers::zunkClient, "ZUNK"},
};

const Client& findClient(kobr::DruvClientType type) {
    if (const auto index = static_cast<size_t>(type); index < std::size(clients)) return clients[index];
    LogItem(origin).debug() << "Unknown druv client type requested";
    throw QxiException(QxiException::GENERIC);
}

}  // namespace

DruvWin::~DruvWin() {
    try {
        if (device_) Deinit();
    } catch (...) {
        LogItem().error() << "DruvWin dtor: deinitialization exception";
    }
}

bool DruvWin::Init(kobr::DruvClientType clientType, uint32_t, uint32_t, uint32_t sendTimeout, uint32_t receiveTimeout,
                   PlatformType platform) {
    writeTimeout_ = sendTimeout ? sendTimeout : INFINITE;
    readTimeout_ = receiveTimeout ? receiveTimeout : INFINITE;
    LogItem(origin).info() << (platform == PlatformType::RV7 ? "GUID: RV7" : "GUID: NLB");

    const Client& client = findClient(clientType);
    LogItem() << "Init DruvWin client for " << client.logWord;
    clientType_ = clientType;

    if (device_) Deinit();
    open(platform);

    const ControlReply versionReply =
        demand({IOCTL_DRUV_GET_VERSION, "IOCTL_DRUV_GET_VERSION", "Error in ioctl get version"}, {});
    const ControlReply connectReply =
        demand({IOCTL_DRUV_CONNECT_CLIENT, "IOCTL_DRUV_CONNECT_CLIENT", "Error in ioctl connect client"},
               std::bit_cast<std::array<uint8_t, 16>>(client.guid));

    const auto version = kobr::BufferReader(versionReply).cast<DriverVersion>();
    LogItem() << "Initialization successfull with version: " << version.major << "." << version.minor << "."
              << version.hotfix << "." << version.build;
    maxMessageLength_ = kobr::BufferReader(connectReply).cast<ClientProperties>().maxMessageLength;
    return true;
}

void DruvWin::Deinit() {
    if (device_) {
        LogItem() << "Closing device handle...";
        const BOOL closed = CloseHandle(device_.release());
        LogItem() << "Device closed with result: " << closed;
    }
    maxMessageLength_ = 0;
    LogItem() << "DruvWin deinitialized";
}

void DruvWin::open(PlatformType platform) {
    const kobr::string_t path = kobr::findDevicePath(platform);
    device_ =
        kobr::adoptHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    if (device_) return;
    const DWORD error = GetLastError();
    LogItem() << "CreateFile failed. Error: " << error;
    throw QxiException(QxiException::GENERIC);
}

DruvWin::ControlReply DruvWin::demand(const Control& control, kobr::ByteView input) {
    LogItem(origin).debug() << "Calling _doIoctl command: " << control.name << " (0x" << NumberMode::Hex << control.code
                            << ")";
    ControlReply reply{};
    if (_doIoctl(control.code, input, reply) == std::ssize(reply)) return reply;
    Deinit();
    LogItem(origin).debug() << control.failure;
    throw QxiException(QxiException::DRUV_COMM_FAILED);
}
