#pragma once

#include <string>
#include <vector>

#include "SupportCore/LogOutlet.h"

namespace test {

// Collects all that is logged while it lives. A line reads "[ERR] origin: message".
class LogCapture : private LogOutlet {
public:
    LogCapture();
    ~LogCapture() override;

    std::vector<std::string> lines;

    // All lines, each ended by a line feed, with the address of every "[0x...] " prefix written as "[0x_] ".
    std::string text() const;

private:
    void Write(const kobr::string_t& prefix, const kobr::string_t& sinkName, const kobr::string_t& message,
               LogLevel level) override;
};

}  // namespace test
