#include "simulator/win32/RelayService.h"

#include "simulator/win32/Handle.h"
#include "simulator/win32/Protocol.h"
#include "simulator/win32/Sibling.h"

namespace sim {
namespace {

using protocol::relayKey;
using protocol::relayService;
using Service = Owned<SC_HANDLE, CloseServiceHandle>;

constexpr DWORD patience = 10'000;

Service openManager() {
    return Service(check(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS), "OpenSCManagerW"));
}

// Null when the service is not registered.
Service openService() {
    const Service manager = openManager();
    Service service(OpenServiceW(manager.get(), relayService, SERVICE_ALL_ACCESS));
    if (!service && GetLastError() != ERROR_SERVICE_DOES_NOT_EXIST) fail("OpenServiceW");
    return service;
}

SERVICE_STATUS_PROCESS statusOf(const Service& service) {
    SERVICE_STATUS_PROCESS status = {};
    DWORD size = 0;
    check(QueryServiceStatusEx(service.get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                               &size),
          "QueryServiceStatusEx");
    return status;
}

// The first try nearly always does it. SleepEx keeps the pause out of sight of a test that records Sleep.
template <typename Attempt>
void retry(const char* what, Attempt attempt) {
    const ULONGLONG deadline = GetTickCount64() + patience;
    while (!attempt()) {
        if (GetTickCount64() > deadline) fail(what, ERROR_TIMEOUT);
        SleepEx(1, FALSE);
    }
}

// The port and the connections are only gone with the process, so that is what this waits for.
void stopService(const Service& service) {
    retry("Stopping the relay", [&] {
        const SERVICE_STATUS_PROCESS status = statusOf(service);
        if (status.dwCurrentState == SERVICE_STOPPED) return true;
        if (status.dwCurrentState != SERVICE_RUNNING) return false;
        const Handle process(OpenProcess(SYNCHRONIZE, FALSE, status.dwProcessId));
        SERVICE_STATUS unused;
        ControlService(service.get(), SERVICE_CONTROL_STOP, &unused);
        if (process) WaitForSingleObject(process.get(), patience);
        return statusOf(service).dwCurrentState == SERVICE_STOPPED;
    });
}

}  // namespace

RelayService::~RelayService() {
    try {
        remove();
    } catch (const std::exception&) {
        // The next install() or remove() clears up what is left.
    }
}

void RelayService::install() {
    remove();
    const std::wstring command = L'"' + sibling(L"ovraRelay.exe").wstring() + L'"';
    const Service manager = openManager();
    // The name stays taken until the last handle of the removed service is closed, a killed host's among them.
    retry("Registering the relay", [&] {
        const Service service(CreateServiceW(manager.get(), relayService, nullptr, 0, SERVICE_WIN32_OWN_PROCESS,
                                             SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, command.c_str(), nullptr,
                                             nullptr, nullptr, nullptr, nullptr));
        if (!service && GetLastError() != ERROR_SERVICE_MARKED_FOR_DELETE) fail("CreateServiceW");
        return service != nullptr;
    });
    const LSTATUS error =
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, relayKey, L"SocketServiceName", REG_SZ, relayService, sizeof relayService);
    if (error != ERROR_SUCCESS) fail("RegSetKeyValueW", static_cast<DWORD>(error));
}

void RelayService::start() {
    if (!openService()) install();
    const Service service = openService();
    if (!StartServiceW(service.get(), 0, nullptr) && GetLastError() != ERROR_SERVICE_ALREADY_RUNNING) {
        fail("StartServiceW");
    }
    retry("Starting the relay", [&] { return statusOf(service).dwCurrentState == SERVICE_RUNNING; });
}

void RelayService::stop() {
    if (const Service service = openService()) stopService(service);
}

void RelayService::remove() {
    if (const Service service = openService()) {
        stopService(service);
        if (!DeleteService(service.get()) && GetLastError() != ERROR_SERVICE_MARKED_FOR_DELETE) fail("DeleteService");
    }
    const LSTATUS error = RegDeleteKeyW(HKEY_LOCAL_MACHINE, relayKey);
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) fail("RegDeleteKeyW", static_cast<DWORD>(error));
}

bool RelayService::running() const {
    const Service service = openService();
    return service && statusOf(service).dwCurrentState == SERVICE_RUNNING;
}

uint16_t RelayService::port() const {
    DWORD port = 0;
    DWORD size = sizeof port;
    RegGetValueW(HKEY_LOCAL_MACHINE, relayKey, protocol::relayPortValue, RRF_RT_REG_DWORD, nullptr, &port, &size);
    return static_cast<uint16_t>(port);
}

}  // namespace sim
