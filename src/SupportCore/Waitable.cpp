#include "SupportCore/Waitable.h"

#include "SupportCore/Exception.h"
#include "SupportCore/LogItem.h"

ScopedLock::ScopedLock(kobr::Waitable* lock) : lock_(lock) {
    const WaitResult result = lock_->Lock(kobr::Waitable::withoutLimit);
    if (result == WaitResult::TimedOut) throw kobr::LockedException("ScopedLock");
    if (result == WaitResult::Failed) {
        throw Exception("ScopedLock") << "Lock failed for " << NumberMode::Hex << reinterpret_cast<uintptr_t>(lock_);
    }
}

ScopedLock::~ScopedLock() {
    if (lock_->Unlock() != WaitResult::Done) {
        LogItem(this).fatal() << "ScopedLock dtor: Unlock failed for: " << NumberMode::Hex
                              << reinterpret_cast<uintptr_t>(lock_);
    }
}
