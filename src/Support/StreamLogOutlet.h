#pragma once

#include "Support/OutletBase.h"
#include "SupportCore/Mutex.h"

// Keeps lines in memory, each ended by a line feed.
class StreamLogOutlet : public OutletBase<StreamLogOutlet> {
public:
    explicit StreamLogOutlet(bool fullFormat) : fullFormat_(fullFormat) {}

    bool UseFullFormat() const override { return fullFormat_; }

    void Dump(const kobr::string_t& text) override {
        const ScopedLock lock(&mutex_);
        text_ += text + L'\n';
    }

    kobr::string_t text() {
        const ScopedLock lock(&mutex_);
        return text_;
    }

private:
    kobr::Mutex mutex_;
    kobr::string_t text_;
    bool fullFormat_;
};
