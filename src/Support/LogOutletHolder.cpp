#include "Support/LogOutletHolder.h"

#include "Support/EventLog.h"

namespace {

constexpr int32_t memoryThreshold = 2;
constexpr int32_t defaultEtwThreshold = 2;
constexpr int32_t defaultDebuggerThreshold = 5;

// Whatever the getter stores counts, even when it then calls the number out of range.
int32_t readThreshold(IConfig& config, const char* key, int32_t def) {
    int32_t threshold = def;
    config.getInt(key, &threshold, 1, 5, &def);
    return threshold;
}

}  // namespace

LogOutletHolder::LogOutletHolder(const LogIdentity& identity) : identity_(identity) {
    try {
        createMemoryOutlet();
    } catch (...) {
        // Only the lines before the set-up are lost.
    }
}

LogOutletHolder::~LogOutletHolder() {
    discard(memoryOutlet_);
    discard(debugOutlet_);
    discard(etwOutlet_);
}

void LogOutletHolder::configure(IConfig& config) {
    if (configured_) return;

    int32_t debuggerThreshold = defaultDebuggerThreshold;
    try {
        const int32_t etwThreshold = readThreshold(config, "ClientFileLogLevel", defaultEtwThreshold);
        debuggerThreshold = readThreshold(config, "ClientDebugLogLevel", defaultDebuggerThreshold);
        if (!etwOutlet_) addEtwOutlet(etwThreshold);
    } catch (const Exception& failure) {
        report(failure);
    }
    try {
        replaceMemoryOutlet(debuggerThreshold);
    } catch (const Exception& failure) {
        discard(memoryOutlet_);
        report(failure);
    }
    configured_ = true;
}

void LogOutletHolder::createMemoryOutlet() {
    auto outlet = std::make_unique<StreamLogOutlet>(true);
    StreamLogOutlet::setThreshold(memoryThreshold);
    sink_.AddOutlet(outlet.get());
    memoryOutlet_ = std::move(outlet);
}

void LogOutletHolder::addEtwOutlet(int32_t threshold) {
    auto outlet = std::make_unique<EtwLogOutlet>();
    outlet->Register(identity_.etwProvider);
    EtwLogOutlet::setThreshold(threshold);
    sink_.AddOutlet(outlet.get());
    etwOutlet_ = std::move(outlet);
}

void LogOutletHolder::replaceMemoryOutlet(int32_t debuggerThreshold) {
    auto outlet = std::make_unique<DebugLogOutlet>();
    DebugLogOutlet::setThreshold(debuggerThreshold);

    // To other threads this is one step, so each of their lines is either replayed or written, and never both.
    const ScopedLock lock(sink_.lock());
    if (memoryOutlet_) outlet->Dump(memoryOutlet_->text());
    // It goes before anything else can fail, or a second run would replay it again.
    discard(memoryOutlet_);
    sink_.AddOutlet(outlet.get());
    debugOutlet_ = std::move(outlet);
}

void LogOutletHolder::report(const Exception& failure) const noexcept {
    try {
        reportExceptionToEventLog(failure, identity_.eventLogCode);
    } catch (...) {
        // There is nowhere left to report to, and no call fails for want of a log.
    }
}

template <typename Outlet>
void LogOutletHolder::discard(std::unique_ptr<Outlet>& outlet) noexcept {
    try {
        if (outlet) sink_.RemoveOutlet(outlet.get());
    } catch (...) {
        // It was not in the list, which is all that the removal is for.
    }
    outlet.reset();
}
