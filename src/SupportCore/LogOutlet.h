#pragma once

#include <cstdint>

#include "SupportCore/Text.h"

enum class LogLevel : int32_t { VER, DBG, INF, ERR, FTL };

// A destination of log lines.
class LogOutlet {
public:
    virtual ~LogOutlet() = default;

    // `prefix` is the time and the thread. The message has no line end of its own.
    virtual void Write(const kobr::string_t& prefix, const kobr::string_t& sinkName, const kobr::string_t& message,
                       LogLevel level) = 0;

    // Whether a line carries the prefix and the sink's name before its tag.
    virtual bool UseFullFormat() const { return true; }

    // Called once, when the outlet is registered.
    virtual void Init() {}

    // Whether Write would do anything with a line of this level. It spares the sink the clock for all other lines.
    virtual bool Accepts(LogLevel) const { return true; }
};
