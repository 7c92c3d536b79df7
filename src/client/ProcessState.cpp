#include "client/ProcessState.h"

#include <bit>

#include "Support/LogOutletHolder.h"
#include "Support/ModuleInfo.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/Mutex.h"
#include "SupportCore/Singleton.h"
#include "client/ConfigProvider.h"
#include "client/Failure.h"
#include "detection/PlatformIdentifiers.h"

namespace {

LogOutletHolder& logOutletHolder() {
    static LogOutletHolder holder(LogIdentity{std::bit_cast<std::array<uint8_t, 16>>(kobr::identifiers::etwProvider),
                                              kobr::identifiers::eventLogCode});
    return holder;
}

kobr::Waitable* moduleInfoMutex() {
    static kobr::Mutex mutex;
    return &mutex;
}

void tryToCreate(auto accessor) noexcept {
    try {
        accessor();
    } catch (...) {
        // An exception would end the host inside LoadLibrary. The export that needs the object reports the failure.
    }
}

}  // namespace

kobr::Waitable* apiMutex() {
    static kobr::GlobalMutex mutex(L"Global\\QuarnOvraClientMutex");
    return &mutex;
}

kobr::Waitable* processMutex() {
    static kobr::Mutex mutex;
    return &mutex;
}

void createProcessState() noexcept {
    // The log comes first, so that it is the last to go.
    tryToCreate(logOutletHolder);
    tryToCreate(apiMutex);
    tryToCreate(processMutex);
    tryToCreate(moduleInfoMutex);
}

void ConfigureLogging(ovraUtils::Config* config) {
    LogOutletHolder& holder = logOutletHolder();
    const ScopedLock lock(holder.lock());
    ConfigProvider provider(&config);
    holder.configure(provider.client());
}

bool ovraUtils::InitializeModuleInfoSingleton() noexcept {
    constexpr char origin[] = "ovraUtils::InitializeModuleInfoSingleton";
    static constexpr Cascade cascade = {
        .exceptionBegin = "Exception occurred when initializing ModuleInfo singleton what=",
        .unknown = "Unknown exception occurred when initializing ModuleInfo singleton.",
    };
    try {
        LogItem(origin) << "Checking if another function is in progress.";
        const ScopedLock lock(moduleInfoMutex());
        LogItem(origin) << "Lock acquired. Executing function.";
        LogItem().info() << "ovraClient - Version: " OVRA_VERSION;

        static kobr::ModuleInfo moduleInfo(L"ovraClient.dll");
        static const Singleton<kobr::IModuleInfo> holder(&moduleInfo);
        return Singleton<kobr::IModuleInfo>::getInstance()->InitializeModuleInfo();
    } catch (...) {
        reportFailure("InitializeModuleInfoSingleton", cascade);
        return false;
    }
}
