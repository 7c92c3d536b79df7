#pragma once

#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "simulator/win32/ImportPatch.h"
#include "tests/Support/win32/ScratchHive.h"
#include "tests/common/win32/Intercept.h"

namespace test {

// Stands in for the event log, which Wine lacks, and keeps the source's key out of the real registry. It follows the
// event sources and the registry keys that stay open.
class FakeEventLog {
public:
    using Event = std::tuple<std::wstring, WORD, WORD, DWORD, std::wstring>;  // source, type, category, ID, text

    FakeEventLog() { self_ = this; }

    int failingRegistrations = 0;
    std::deque<DWORD> reportErrors;  // of the next reports
    std::vector<Event> events;
    int openHandles = 0;
    std::set<HKEY> openKeys;  // that this thread opened or created

private:
    static HANDLE open(const wchar_t*, const wchar_t* source) {
        if (self_->failingRegistrations-- > 0) return nullptr;
        self_->source_ = source;
        ++self_->openHandles;
        return self_;
    }

    static BOOL close(HANDLE) { return self_->openHandles-- > 0; }

    static BOOL report(HANDLE, WORD type, WORD category, DWORD id, PSID, WORD count, DWORD, const wchar_t** strings) {
        if (self_->reportErrors.empty()) {
            for (WORD i = 0; i < count; ++i) self_->events.emplace_back(self_->source_, type, category, id, strings[i]);
            return TRUE;
        }
        const DWORD error = self_->reportErrors.front();
        self_->reportErrors.pop_front();
        SetLastError(error);
        return FALSE;
    }

    static inline FakeEventLog* self_;
    std::wstring source_;
    ScratchHive hive_;
    sim::ImportPatch open_{nullptr, "RegisterEventSourceW", open};
    sim::ImportPatch close_{nullptr, "DeregisterEventSource", close};
    sim::ImportPatch report_{nullptr, "ReportEventW", report};
    // After the hive, so that its own key is not counted.
    std::vector<Patch> keys_ = {
        INTERCEPT(RegCreateKeyW, [this](auto real, HKEY root, const wchar_t* name,
                                        HKEY* key) { return opened(real(root, name, key), key); }),
        INTERCEPT(RegCreateKeyExW,
                  [this](auto real, HKEY root, const wchar_t* name, DWORD reserved, wchar_t* type, DWORD options,
                         REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
                      return opened(real(root, name, reserved, type, options, access, security, key, disposition), key);
                  }),
        INTERCEPT(RegOpenKeyExW, [this](auto real, HKEY root, const wchar_t* name, DWORD options, REGSAM access,
                                        HKEY* key) { return opened(real(root, name, options, access, key), key); }),
        INTERCEPT(RegCloseKey,
                  [this](auto real, HKEY key) {
                      openKeys.erase(key);
                      return real(key);
                  }),
    };

    LSTATUS opened(LSTATUS status, const HKEY* key) {
        if (status == ERROR_SUCCESS) openKeys.insert(*key);
        return status;
    }
};

}  // namespace test
