#include "client/config/PrivilegeUtils.h"

#include <windows.h>

#include "Support/SystemError.h"
#include "SupportCore/Buffer.h"
#include "SupportCore/Handle.h"
#include "SupportCore/LogItem.h"

namespace ovraUtils::PrivilegeUtils {
namespace {

bool fail(const char* text, DWORD error) {
    const std::string message = kobr::utils::GetErrorString(error);
    LogItem().error() << text << message;
    return false;
}

}  // namespace

bool getIntegrityLevel(uint32_t* rid) {
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) {
        return fail("Error while opening process token: ", GetLastError());
    }
    const kobr::Handle token(opened);

    DWORD size = 0;
    if (GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size)) {
        LogItem().error() << "Error while retrieving TokenIntegrityLevel. GetTokenInformation returned true though "
                             "empty buffer, so something went wrong in WINAPI.";
        return false;
    }
    if (const DWORD error = GetLastError(); error != ERROR_INSUFFICIENT_BUFFER) {
        return fail("Error while retrieving TokenIntegrityLevel. This behaviour is expected for WinXP. Error: ", error);
    }

    kobr::Buffer label;
    try {
        label.Alloc(size);
    } catch (const std::exception& error) {
        LogItem().error() << "Error while allocating buffer for integrity token: " << error.what();
        return false;
    }
    if (!GetTokenInformation(token.get(), TokenIntegrityLevel, label.data(), size, &size)) {
        return fail("Error while retrieving integrity token: ", GetLastError());
    }
    *rid = *GetSidSubAuthority(reinterpret_cast<TOKEN_MANDATORY_LABEL*>(label.data())->Label.Sid, 0);
    return true;
}

bool IsLowIntegrityLevel() {
    constexpr char origin[] = "ovraUtils::PrivilegeUtils::IsLowIntegrityLevel";
    uint32_t rid = 0;
    if (!getIntegrityLevel(&rid)) {
        LogItem(origin).error()
            << "Cannot determine integrity level. Assuming that process isn't running in low level integrity.";
        return false;
    }
    if (rid == SECURITY_MANDATORY_LOW_RID) {
        LogItem(origin).info() << "Current process is running at a Low Integrity Level.";
        return true;
    }
    LogItem(origin).info() << "Current process integrity level: " << rid;
    return false;
}

}  // namespace ovraUtils::PrivilegeUtils
