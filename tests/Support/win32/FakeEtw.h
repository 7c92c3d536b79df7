#pragma once

#include <windows.h>

#include <evntprov.h>

#include <vector>

#include "simulator/win32/ImportPatch.h"
#include "tests/common/Bytes.h"

namespace test {

// Stands in for ETW, where Wine never enables a provider. A session that wants every level listens from the start.
class FakeEtw {
public:
    struct Event {
        Bytes descriptor;
        std::vector<std::pair<ULONG, Bytes>> blocks;  // each with its type
    };

    FakeEtw() { self_ = this; }

    void control(ULONG code, UCHAR level) { callback_(nullptr, code, level, 0, 0, nullptr, context_); }

    ULONG registrationError = 0;
    int registrations = 0;  // that stand
    Bytes provider;
    std::pair<int, Bytes> information;
    std::vector<Event> events;

private:
    static constexpr REGHANDLE handle = 0x1234;

    static Bytes copy(const void* data, size_t size) { return bytesOf({static_cast<const uint8_t*>(data), size}); }

    static ULONG add(const GUID* guid, PENABLECALLBACK callback, void* context, REGHANDLE* registration) {
        if (self_->registrationError) return self_->registrationError;
        ++self_->registrations;
        self_->provider = copy(guid, sizeof *guid);
        self_->callback_ = callback;
        self_->context_ = context;
        self_->control(1, 0);
        *registration = handle;
        return 0;
    }

    static ULONG remove(REGHANDLE registration) {
        if (registration == handle) --self_->registrations;
        return 0;
    }

    static ULONG inform(REGHANDLE registration, int kind, const void* data, ULONG size) {
        if (registration == handle) self_->information = {kind, copy(data, size)};
        return 0;
    }

    static ULONG write(REGHANDLE registration, const EVENT_DESCRIPTOR* descriptor, const GUID*, const GUID*,
                       ULONG count, const EVENT_DATA_DESCRIPTOR* blocks) {
        if (registration != handle) return ERROR_INVALID_HANDLE;
        Event& event = self_->events.emplace_back(copy(descriptor, sizeof *descriptor));
        for (const auto& block : std::span(blocks, count)) {
            event.blocks.emplace_back(block.Reserved, copy(reinterpret_cast<const void*>(block.Ptr), block.Size));
        }
        return 0;
    }

    static inline FakeEtw* self_;
    PENABLECALLBACK callback_ = nullptr;
    void* context_ = nullptr;
    sim::ImportPatch add_{nullptr, "EventRegister", add};
    sim::ImportPatch remove_{nullptr, "EventUnregister", remove};
    sim::ImportPatch inform_{nullptr, "EventSetInformation", inform};
    sim::ImportPatch write_{nullptr, "EventWriteTransfer", write};
};

}  // namespace test
