// What the portable code needs of SupportCore's win32/ folder when it runs on Linux. Only ASCII is converted.
#include <algorithm>
#include <mutex>
#include <new>

#include "SupportCore/CriticalSection.h"
#include "SupportCore/LogSink.h"
#include "SupportCore/Mutex.h"
#include "SupportCore/Text.h"

kobr::string_t utf8ToWide(std::string_view text) {
    kobr::string_t wide;
    for (const char byte : text) wide += byte & 0x80 ? L'\xFFFD' : static_cast<wchar_t>(byte);
    return wide;
}

std::string wideToNarrow(std::wstring_view text) {
    return {text.begin(), std::ranges::find_if(text, [](wchar_t unit) { return unit <= 0 || unit >= 0x80; })};
}

std::string wideToUtf8(std::wstring_view text) {
    return wideToNarrow(text);
}

std::string logLinePrefix() {
    return "1970-01-01 00:00:00:000 0000000000000001 ";
}

namespace kobr {

static std::recursive_mutex& native(std::byte (&storage)[sizeof(std::recursive_mutex)]) {
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(storage));
}

CriticalSection::CriticalSection() {
    new (section_) std::recursive_mutex;
}

CriticalSection::~CriticalSection() = default;

WaitResult CriticalSection::Lock(uint32_t) {
    native(section_).lock();
    return WaitResult::Done;
}

WaitResult CriticalSection::Unlock() {
    native(section_).unlock();
    return WaitResult::Done;
}

// On Linux the only handle is that of a mutex.
void HandleCloser::operator()(void* handle) const {
    delete static_cast<std::recursive_mutex*>(handle);
}

static std::recursive_mutex& native(const Handle& handle) {
    return *static_cast<std::recursive_mutex*>(handle.get());
}

Mutex::Mutex() : handle_(new std::recursive_mutex) {}

WaitResult Mutex::Lock(uint32_t timeoutMs) {
    if (timeoutMs != withoutLimit) return native(handle_).try_lock() ? WaitResult::Done : WaitResult::TimedOut;
    native(handle_).lock();
    return WaitResult::Done;
}

WaitResult Mutex::Unlock() {
    native(handle_).unlock();
    return WaitResult::Done;
}

}  // namespace kobr
