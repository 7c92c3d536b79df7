#include "Support/EventLog.h"

#include <windows.h>

#include "Support/ModuleInfo.h"
#include "Support/SystemError.h"
#include "SupportCore/Handle.h"
#include "SupportCore/ResourceException.h"

namespace {

constexpr int registrationAttempts = 3;
constexpr DWORD registrationPauseMs = 1000;
constexpr int reportAttempts = 6;
constexpr DWORD reportPauseMs = 100;

constexpr uint32_t errorOfFacility2 = 0xC002'0000;

kobr::Owned<HANDLE, DeregisterEventSource> openSource(const std::string& name) {
    const kobr::string_t wideName = utf8ToWide(name);
    for (int attempt = 1; attempt <= registrationAttempts; ++attempt) {
        kobr::Owned<HANDLE, DeregisterEventSource> source(RegisterEventSourceW(nullptr, wideName.c_str()));
        if (source) return source;
        Sleep(registrationPauseMs);
    }
    throw EventLogAccessException("kobr::EventLog::StoreEvent") << name;
}

// Most processes may not write this key, and the event is worth reporting without it.
void describeSource(const wchar_t* sourceKey) {
    HKEY key = nullptr;
    if (RegCreateKeyW(HKEY_LOCAL_MACHINE, sourceKey, &key) != ERROR_SUCCESS) return;
    const kobr::Owned<HKEY, RegCloseKey> owner(key);

    const DWORD types = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;
    RegSetValueExW(key, L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&types), sizeof types);
    try {
        const kobr::string_t program = getModulePath(nullptr);
        RegSetValueExW(key, L"EventMessageFile", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(program.c_str()),
                       (program.size() + 1) * sizeof(wchar_t));
    } catch (const SysException&) {
        // The same goes for the program's path.
    }
}

void registerSourceAndStoreEvent(const Exception& exception, const wchar_t* sourceKey, const char* sourceName,
                                 uint32_t eventId) {
    describeSource(sourceKey);
    kobr::EventLog(sourceName, EVENTLOG_ERROR_TYPE, eventId).StoreEvent(L"Exception: " + utf8ToWide(exception.what()));
}

}  // namespace

void kobr::EventLog::StoreEvent(const string_t& message) const {
    const auto source = openSource(sourceName_);
    const wchar_t* strings[] = {message.c_str()};
    for (int attempt = 1; !ReportEventW(source.get(), eventType_, 0, eventId_, nullptr, 1, 0, strings, nullptr);
         ++attempt) {
        // The first failure decides whether waiting may help.
        const bool hopeless = attempt == 1 && GetLastError() != ERROR_ACCESS_DENIED;
        if (hopeless || attempt == reportAttempts) throw EventLogAccessException();
        Sleep(reportPauseMs);
    }
}

void reportExceptionToEventLog(const Exception& exception, uint16_t eventCode) {
    registerSourceAndStoreEvent(exception, L"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\ovraProxy",
                                "ovraProxy", errorOfFacility2 | eventCode);
}
