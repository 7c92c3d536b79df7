#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Support/ConfigMemory.h"
#include "Support/LogOutletHolder.h"
#include "tests/common/LogDestinations.h"

namespace test {

// Like the client's configuration, it stores a number whatever its range, and nothing for an empty value.
struct LenientConfig : ConfigMemory {
    bool getInt(const std::string& key, int32_t* out, int32_t, int32_t, const int32_t* def) override {
        ConfigMemory::getInt(key, out, INT32_MIN, INT32_MAX, def);
        return false;
    }
};

// A holder of log outlets, set up from `config`, that writes to stood-in destinations.
class LogSetUp : public testing::Test {
protected:
    static constexpr LogIdentity identity = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 9};

    void setLevels(const char* etwLevel, const char* debuggerLevel) {
        config.setString("ClientFileLogLevel", etwLevel);
        config.setString("ClientDebugLogLevel", debuggerLevel);
    }

    // The pieces written to the debugger since the last call, with "~" for the time, the thread and the sink's name.
    std::vector<std::string> debuggerOutput() {
        const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3} [0-9a-f]{16} ovraClient:)");
        std::vector<std::string> pieces = logs.takeDebuggerOutput();
        for (std::string& piece : pieces) piece = std::regex_replace(piece, stamp, "~");
        return pieces;
    }

    LenientConfig config;
    LogDestinations logs;
    std::optional<LogOutletHolder> holder{identity};
};

}  // namespace test
