#include "SupportCore/LogItem.h"

#include <algorithm>
#include <charconv>

#include "SupportCore/LogSink.h"

namespace {

constexpr size_t usualLineLength = 200;

bool isAscii(std::string_view text) {
    unsigned char bits = 0;
    for (const char character : text) bits |= static_cast<unsigned char>(character);
    return bits < 0x80;
}

}  // namespace

LogItem::LogItem(const char* function) noexcept {
    *this << function << ": ";
}

LogItem::LogItem(const char* scope, const char* function) noexcept {
    *this << scope << "::" << function << ": ";
}

LogItem::LogItem(const void* object, const char* function) noexcept {
    append("[0x").appendNumber(reinterpret_cast<uintptr_t>(object), NumberMode::Hex) << "] ";
    if (function) *this << "[" << function << "] ";
}

LogItem::~LogItem() {
    if (!lost_) attempt([this] { LogSink::instance().Write(text_, level_); });
}

LogItem& LogItem::at(LogLevel level) noexcept {
    level_ = level;
    return *this;
}

LogItem& LogItem::setNumberMode(NumberMode mode) noexcept {
    numberMode_ = mode;
    return *this;
}

LogItem& LogItem::append(std::string_view utf8) noexcept {
    return attempt([&] {
        // Nearly all that is logged is ASCII, which needs neither the system's conversion nor a second string.
        if (!isAscii(utf8)) {
            text_ += utf8ToWide(utf8);
            return;
        }
        const size_t start = text_.size();
        if (start == 0) text_.reserve(std::max(usualLineLength, utf8.size()));
        text_.resize(start + utf8.size());
        std::copy(utf8.begin(), utf8.end(), &text_[start]);
    });
}

LogItem& LogItem::append(std::wstring_view text) noexcept {
    return attempt([&] { text_ += text; });
}

LogItem& LogItem::appendNumber(uint64_t value, NumberMode mode) noexcept {
    char digits[20];
    const int base = mode == NumberMode::Hex ? 16 : 10;
    return append(std::string_view(digits, std::to_chars(std::begin(digits), std::end(digits), value, base).ptr));
}
