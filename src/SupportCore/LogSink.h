#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SupportCore/CriticalSection.h"
#include "SupportCore/LogOutlet.h"
#include "SupportCore/Text.h"

// Stamps each log line and hands it to the registered outlets, which it does not own. Any thread may use it.
class LogSink {
public:
    // The channel on which outlets are registered and lines are written.
    static constexpr uint32_t defaultKind = 1;

    // The one sink of the process. A static object that logs in its destructor asks for it in its constructor, so that
    // the sink outlives it.
    static LogSink& instance();

    // What an outlet logs while it writes goes only to the other outlets.
    void Write(const kobr::string_t& message, LogLevel level, uint32_t kind = defaultKind);

    void AddOutlet(LogOutlet* outlet);

    // Once this returns, no thread is inside the outlet. Throws Exception for one that is not registered.
    void RemoveOutlet(const LogOutlet* outlet);

    // Held across several changes, it makes them one step to every thread that logs.
    kobr::Waitable* lock() { return &lock_; }

private:
    struct OutletEntry {
        uint32_t kind;
        LogOutlet* outlet;
        bool writing = false;
    };

    LogSink() = default;

    const kobr::string_t name_ = L"ovraClient:";
    kobr::CriticalSection lock_;
    std::vector<OutletEntry> outlets_;
};

// The local time and the calling thread, as every line of the full form begins.
std::string logLinePrefix();
