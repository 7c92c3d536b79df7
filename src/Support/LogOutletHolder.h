#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Support/DebugLogOutlet.h"
#include "Support/EtwLogOutlet.h"
#include "Support/IConfig.h"
#include "Support/StreamLogOutlet.h"
#include "SupportCore/Exception.h"
#include "SupportCore/LogSink.h"
#include "SupportCore/Mutex.h"

// How the system's logs know this library.
struct LogIdentity {
    std::array<uint8_t, 16> etwProvider;  // a GUID as it lies in memory
    uint16_t eventLogCode;
};

// Owns the outlets of the process. Until a configuration says where lines go, it keeps those of INF and above in
// memory.
class LogOutletHolder {
public:
    // Throws Exception when it cannot create its lock. It does without the in-memory outlet if it must.
    explicit LogOutletHolder(const LogIdentity& identity);
    // Waits on no kernel object, so it may run while the library unloads.
    ~LogOutletHolder();

    // Whoever calls configure holds this lock, from before it builds the configuration.
    kobr::Waitable* lock() { return &lock_; }

    // Reads the two thresholds, adds the ETW and debugger outlets, and replays the kept lines to the debugger. Once it
    // has returned, further calls do nothing. An outlet that fails with an Exception is reported to the event log and
    // left out. Any other exception passes on, and the next call does what is still missing.
    void configure(IConfig& config);

private:
    void createMemoryOutlet();
    void addEtwOutlet(int32_t threshold);
    void replaceMemoryOutlet(int32_t debuggerThreshold);
    void report(const Exception& failure) const noexcept;

    template <typename Outlet>
    void discard(std::unique_ptr<Outlet>& outlet) noexcept;

    LogSink& sink_ = LogSink::instance();  // asked for first, so that it outlives a static holder
    LogIdentity identity_;
    kobr::Mutex lock_;
    bool configured_ = false;
    // An outlet is in the sink's list for exactly as long as it stands here.
    std::unique_ptr<StreamLogOutlet> memoryOutlet_;
    std::unique_ptr<EtwLogOutlet> etwOutlet_;
    std::unique_ptr<DebugLogOutlet> debugOutlet_;
};
