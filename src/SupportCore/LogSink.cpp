#include "SupportCore/LogSink.h"

#include "SupportCore/Exception.h"

namespace {

class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

LogSink& LogSink::instance() {
    static LogSink sink;
    return sink;
}

void LogSink::Write(const kobr::string_t& message, LogLevel level, uint32_t kind) {
    const ScopedLock lock(&lock_);
    kobr::string_t prefix;
    for (auto& [entryKind, outlet, writing] : outlets_) {
        if (entryKind != kind || writing || !outlet->Accepts(level)) continue;
        if (prefix.empty()) prefix = utf8ToWide(logLinePrefix());
        const RaisedFlag inside(writing);
        outlet->Write(prefix, name_, message, level);
    }
}

void LogSink::AddOutlet(LogOutlet* outlet) {
    if (!outlet) throw AssertException("Outlet is NULL");
    outlet->Init();
    const ScopedLock lock(&lock_);
    outlets_.push_back({defaultKind, outlet});
}

void LogSink::RemoveOutlet(const LogOutlet* outlet) {
    const ScopedLock lock(&lock_);
    if (std::erase_if(outlets_, [=](const OutletEntry& entry) { return entry.outlet == outlet; }) == 0) {
        throw Exception("RemoveOutlet") << "Not found";
    }
}
