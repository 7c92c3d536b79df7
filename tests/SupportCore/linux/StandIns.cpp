// What the portable code needs of SupportCore's win32/ folder when it runs on Linux. Only ASCII is converted.
#include <algorithm>
#include <mutex>
#include <new>

#include "SupportCore/CriticalSection.h"
#include "SupportCore/LogSink.h"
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

}  // namespace kobr
