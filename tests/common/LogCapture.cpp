#include "tests/common/LogCapture.h"

#include "SupportCore/LogSink.h"

namespace test {

LogCapture::LogCapture() {
    LogSink::instance().AddOutlet(this);
}

LogCapture::~LogCapture() {
    LogSink::instance().RemoveOutlet(this);
}

std::string LogCapture::text() const {
    constexpr size_t tagLength = 6;
    std::string text;
    for (std::string line : lines) {
        const size_t digits = tagLength + 3;
        if (line.compare(tagLength, 3, "[0x") == 0) line.replace(digits, line.find(']', digits) - digits, "_");
        text += line + "\n";
    }
    return text;
}

void LogCapture::Write(const kobr::string_t&, const kobr::string_t&, const kobr::string_t& message, LogLevel level) {
    static const std::vector<std::string> tags = {"[VER] ", "[DBG] ", "[INF] ", "[ERR] ", "[FTL] "};
    lines.push_back(tags.at(static_cast<size_t>(level)) + wideToUtf8(message));
}

}  // namespace test
