#include "SupportCore/CriticalSection.h"

#include <windows.h>

#include "SupportCore/Exception.h"

namespace kobr {
namespace {

constexpr DWORD spinCount = 0x4000;

CRITICAL_SECTION* native(std::byte (&storage)[sizeof(CRITICAL_SECTION)]) {
    return reinterpret_cast<CRITICAL_SECTION*>(storage);
}

}  // namespace

CriticalSection::CriticalSection() {
    if (InitializeCriticalSectionAndSpinCount(native(section_), spinCount)) return;
    const DWORD error = GetLastError();
    throw Exception("CriticalSection") << "InitializeCriticalSectionAndSpinCount failed with error: " << error;
}

CriticalSection::~CriticalSection() {
    DeleteCriticalSection(native(section_));
}

WaitResult CriticalSection::Lock(uint32_t) {
    EnterCriticalSection(native(section_));
    return WaitResult::Done;
}

WaitResult CriticalSection::Unlock() {
    LeaveCriticalSection(native(section_));
    return WaitResult::Done;
}

}  // namespace kobr
