#include "Support/win32/ServiceManager.h"

#include "Support/SystemError.h"
#include "SupportCore/LogItem.h"

namespace kobr::utils {
namespace {

constexpr char startOrigin[] = "kobr::utils::ServiceManager::StartServiceByName";

constexpr DWORD firstPauseMs = 100;
constexpr DWORD pauseLimitMs = 25000;

constexpr EnumName stateNames[] = {
    KOBR_ENUM_NAME(SERVICE_STOPPED), KOBR_ENUM_NAME(SERVICE_START_PENDING),    KOBR_ENUM_NAME(SERVICE_STOP_PENDING),
    KOBR_ENUM_NAME(SERVICE_RUNNING), KOBR_ENUM_NAME(SERVICE_CONTINUE_PENDING), KOBR_ENUM_NAME(SERVICE_PAUSE_PENDING),
    KOBR_ENUM_NAME(SERVICE_PAUSED),
};

}  // namespace

bool ServiceManager::StartServiceByName(const std::string& name) {
    if (!manager_ && !Initialize()) {
        LogItem(this, startOrigin).error() << "Failed to initialize ServiceManager";
        return false;
    }
    const string_t wideName = utf8ToWide(name);
    const ServiceHandle service(OpenServiceW(manager_.get(), wideName.c_str(), SERVICE_QUERY_STATUS | SERVICE_START));
    if (!service) {
        logLastError(startOrigin, "Failed to open service handle.");
        return false;
    }

    LogItem(this, startOrigin) << "Checking if " << name << " is already running...";
    if (GetServiceStatus(service.get()) == SERVICE_RUNNING) {
        LogItem(this, startOrigin).info() << name << " is already running";
        return true;
    }

    LogItem(this, startOrigin) << "Trying to start service " << name;
    if (!StartServiceW(service.get(), 0, nullptr)) {
        logLastError(startOrigin, "StartService call failed.");
        return false;
    }
    return waitUntilRunning(service.get());
}

uint32_t ServiceManager::GetServiceStatus(SC_HANDLE service) const {
    constexpr const char* origin = "kobr::utils::ServiceManager::GetServiceStatus";
    SERVICE_STATUS_PROCESS status{};
    DWORD size = 0;
    if (!QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                              &size)) {
        logLastError(origin, "QueryServiceStatusEx call failed.");
        return 0;
    }
    const char* name = findEnumName(static_cast<int32_t>(status.dwCurrentState), stateNames);
    LogItem(this, origin).info() << "Service status: " << status.dwCurrentState << " ["
                                 << (name ? name : "UNKNOWN STATUS") << "]";
    return status.dwCurrentState;
}

bool ServiceManager::Initialize() {
    manager_.reset(OpenSCManagerW(nullptr, nullptr, GENERIC_READ));
    if (!manager_) logLastError("kobr::utils::ServiceManager::Initialize", "Failed to open SC Manager.");
    return manager_ != nullptr;
}

bool ServiceManager::waitUntilRunning(SC_HANDLE service) const {
    for (DWORD pauseMs = firstPauseMs; pauseMs < pauseLimitMs; pauseMs *= 2) {
        LogItem(this, startOrigin) << "Waiting " << pauseMs << " ms for service to start.";
        Sleep(pauseMs);
        const uint32_t state = GetServiceStatus(service);
        if (state == SERVICE_RUNNING || state == SERVICE_STOPPED) return state == SERVICE_RUNNING;
    }
    LogItem(this, startOrigin) << "StartService call failed. Service didn't start within specified time.";
    return false;
}

void ServiceManager::logLastError(const char* origin, const char* failure) const {
    const DWORD error = GetLastError();
    LogItem(this, origin).error() << failure << " Last error: " << error << " : " << formatSystemMessage(error);
}

}  // namespace kobr::utils
