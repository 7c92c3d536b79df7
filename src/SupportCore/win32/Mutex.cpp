#include "SupportCore/Mutex.h"

#include <windows.h>

#include <aclapi.h>

#include "SupportCore/Exception.h"

namespace kobr {
namespace {

constexpr int creationAttempts = 3;

[[noreturn]] void fail(const char* step, DWORD error) {
    throw Exception("GlobalMutex::GlobalMutex()") << step << " failed: err: " << error;
}

Owned<PSID, FreeSid> allocateSid(const char* step, SID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD first,
                                 DWORD second) {
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&authority, count, first, second, 0, 0, 0, 0, 0, 0, &sid)) fail(step, GetLastError());
    return Owned<PSID, FreeSid>(sid);
}

EXPLICIT_ACCESS_W grant(DWORD rights, TRUSTEE_TYPE type, PSID sid) {
    return {rights, SET_ACCESS, NO_INHERITANCE,
            TRUSTEE_W{nullptr, NO_MULTIPLE_TRUSTEE, TRUSTEE_IS_SID, type, static_cast<LPWSTR>(sid)}};
}

Owned<PACL, LocalFree> makeAccessList() {
    const auto everyone =
        allocateSid("AllocateAndInitializeSid for everyone", {SECURITY_WORLD_SID_AUTHORITY}, 1, SECURITY_WORLD_RID, 0);
    const auto administrators = allocateSid("AllocateAndInitializeSid for administrator", {SECURITY_NT_AUTHORITY}, 2,
                                            SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
    EXPLICIT_ACCESS_W entries[] = {
        grant(SYNCHRONIZE, TRUSTEE_IS_WELL_KNOWN_GROUP, everyone.get()),
        grant(STANDARD_RIGHTS_ALL, TRUSTEE_IS_GROUP, administrators.get()),
    };
    PACL list = nullptr;
    if (const DWORD error = SetEntriesInAclW(std::size(entries), entries, nullptr, &list)) {
        fail("SetEntriesInAcl", error);
    }
    return Owned<PACL, LocalFree>(list);
}

Handle createOrOpen(const string_t& name) {
    SECURITY_DESCRIPTOR descriptor;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)) {
        fail("InitializeSecurityDescriptor", GetLastError());
    }
    const auto accessList = makeAccessList();
    if (!SetSecurityDescriptorDacl(&descriptor, TRUE, accessList.get(), FALSE)) {
        fail("SetSecurityDescriptorDacl", GetLastError());
    }

    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    for (int attempt = 1;; ++attempt) {
        if (Handle created{CreateMutexW(&attributes, FALSE, name.c_str())}) return created;
        if (const DWORD error = GetLastError(); error != ERROR_ACCESS_DENIED) fail("CreateMutex", error);

        // It exists, and creating asks for more than its access list grants. Waiting and releasing need only this.
        if (Handle opened{OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())}) return opened;
        // The last other holder may have closed it in between, and then it is this process's to create.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND || attempt == creationAttempts) fail("OpenMutex", error);
    }
}

}  // namespace

Mutex::Mutex() : handle_(CreateMutexW(nullptr, FALSE, nullptr)) {
    if (handle_) return;
    const DWORD error = GetLastError();
    throw Exception("Mutex::Mutex()") << "CreateMutex failed: err: " << error;
}

WaitResult Mutex::Lock(uint32_t timeoutMs) {
    if (timeoutMs != 0 && timeoutMs != withoutLimit) throw Exception("Mutex") << "Invalid timeout";
    switch (WaitForSingleObject(handle_.get(), timeoutMs)) {
        case WAIT_OBJECT_0:
            return WaitResult::Done;
        case WAIT_TIMEOUT:
            return WaitResult::TimedOut;
        case WAIT_ABANDONED:
            // The wait made this thread the owner, and nobody unlocks after a failure.
            Unlock();
            return WaitResult::Failed;
        default:
            return WaitResult::Failed;
    }
}

WaitResult Mutex::Unlock() {
    return ReleaseMutex(handle_.get()) ? WaitResult::Done : WaitResult::Failed;
}

GlobalMutex::GlobalMutex(const string_t& name) : Mutex(createOrOpen(name)) {}

WaitResult GlobalMutex::Lock(uint32_t timeoutMs) {
    if (timeoutMs != withoutLimit) throw Exception("GlobalMutex") << "Invalid timeout";
    const DWORD result = WaitForSingleObject(handle_.get(), INFINITE);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED ? WaitResult::Done : WaitResult::Failed;
}

}  // namespace kobr
