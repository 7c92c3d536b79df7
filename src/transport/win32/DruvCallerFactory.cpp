#include "transport/DruvCallerFactory.h"

#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"
#include "transport/ConfigReaders.h"
#include "transport/win32/MalCommandLocal.h"
#include "transport/win32/MalCommandSocket.h"

namespace kobr {
namespace {

bool usesRelay() {
    try {
        return getConfigBool("UseDruvServer", true);
    } catch (const ConfigError& error) {
        LogItem() << "Exception occured while reading from config: " << error.what();
        return true;
    }
}

}  // namespace

std::unique_ptr<IDruvCaller> DruvCallerFactory::CreateDruvCaller(IConfig& config, PlatformType platform) {
    constexpr char origin[] = "kobr::DruvCallerFactory::CreateDruvCaller";
    LogItem(origin).debug() << "CreatingDruvCaller. Config addr: " << reinterpret_cast<intptr_t>(&config);
    if (usesRelay()) {
        LogItem(origin).info() << "Using MalCommandSocket (TCP/IP)";
        return std::make_unique<MalCommandSocket>(platform);
    }

    // Despite its name, the first is the delay between two attempts, in seconds.
    const int32_t retryDelay = getConfigInt(config, "FirmwareCallTimeout", 10, 0, 10);
    const int32_t attempts = getConfigInt(config, "FirmwareCallAttempts", 8, 1, 24);
    const int32_t sendTimeout = getConfigInt(config, "FirmwareSendCommandTimeout", 90'000, 0, 180'000);
    const int32_t receiveTimeout = getConfigInt(config, "FirmwareReceiveResponseTimeout", 90'000, 0, 180'000);
    LogItem(origin).info() << "Using MalCommandLocal";
    auto caller = std::make_unique<MalCommandLocal>();
    caller->Initialize(retryDelay, attempts, sendTimeout, receiveTimeout, platform);
    return caller;
}

}  // namespace kobr
