#pragma once

#include <cstdint>

#include "SupportCore/LogOutlet.h"

// "VER" to "FTL", and null for any other level.
const char* logLevelName(LogLevel level);

// "[INF] message"; a level without a name has no tag.
kobr::string_t taggedMessage(const kobr::string_t& message, LogLevel level);

// An outlet of text lines, which passes on those that reach the threshold of its class `T`.
template <typename T>
class OutletBase : public LogOutlet {
public:
    // Any number will do: 0 passes every line, and 5 none. Set it before an outlet of the class is registered.
    static void setThreshold(int32_t threshold) { threshold_ = threshold; }

    bool Accepts(LogLevel level) const override { return static_cast<int32_t>(level) >= threshold_; }

    void Write(const kobr::string_t& prefix, const kobr::string_t& sinkName, const kobr::string_t& message,
               LogLevel level) override {
        if (!Accepts(level)) return;
        const kobr::string_t line = taggedMessage(message, level);
        Dump(UseFullFormat() ? prefix + sinkName + line : line);
    }

    // Writes a finished text and a line end, whatever the threshold.
    virtual void Dump(const kobr::string_t& text) = 0;

private:
    static inline int32_t threshold_ = 1;
};
