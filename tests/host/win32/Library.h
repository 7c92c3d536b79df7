#pragma once

#include <windows.h>

#include <string>

#include "SupportCore/Handle.h"
#include "ovra/ovraClient.h"
#include "simulator/win32/Attachment.h"

namespace test {

using Module = kobr::Owned<HMODULE, FreeLibrary>;

// Throws std::system_error.
Module load(const std::wstring& path);

// The built DLL, loaded as a host loads it and led to the Machine. It is unloaded at the end.
class Library {
public:
    explicit Library(const std::wstring& path = L"ovraClientCore.dll") : core_(load(path)) {}

    HMODULE module() const { return core_.get(); }

    Module ovraClient = load(L"ovraClient.dll");

private:
    void* find(const char* name) const;

    Module core_;
    sim::Attachment attachment_{module()};

public:
#define OVRA_EXPORT(name) decltype(&::name) const name = reinterpret_cast<decltype(&::name)>(find(#name))
    OVRA_EXPORT(ovraDestroyPermitInfo);
    OVRA_EXPORT(ovraDestroyPlatformInfo);
    OVRA_EXPORT(ovraGetClientVersion);
    OVRA_EXPORT(ovraGetGlobalAttribute);
    OVRA_EXPORT(ovraGetPermitAttribute);
    OVRA_EXPORT(ovraGetPermitInfo);
    OVRA_EXPORT(ovraGetPermitInfoCapability);
    OVRA_EXPORT(ovraGetPlatformInfo);
    OVRA_EXPORT(ovraGetPlatformType);
    OVRA_EXPORT(ovraInit);
    OVRA_EXPORT(ovraInitRV7);
    OVRA_EXPORT(ovraInitNLB);
    OVRA_EXPORT(ovraPassThrough);
    OVRA_EXPORT(ovraPermitInstall);
    OVRA_EXPORT(ovraPermitInstallIndirect);
#undef OVRA_EXPORT
};

// Whether another thread gets the machine-wide lock at once, and finds it released and not abandoned.
bool apiLockIsFree();

}  // namespace test
