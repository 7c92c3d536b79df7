#pragma once

#include <cstdint>
#include <list>
#include <ostream>

#include "simulator/win32/ImportPatch.h"

namespace test {

struct Resources {
    int64_t heapBytes = 0;  // that the DLL has taken from the C run-time and not given back
    int64_t handles = 0;    // of the whole process, sockets and registry keys among them
    int64_t tlsSlots = 0;   // of the whole process

    friend bool operator==(const Resources&, const Resources&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Resources& r) {
        return out << r.heapBytes << " heap bytes, " << r.handles << " handles, " << r.tlsSlots << " TLS slots";
    }
};

// Watches what ovraClientCore.dll holds, from before its first instruction to after its last, and over any number of
// loads. Make it before the Library and end it afterwards. A process has room for one at a time.
class ResourceMeter {
public:
    // Throws std::logic_error when the DLL is loaded already.
    ResourceMeter();
    ~ResourceMeter();
    ResourceMeter(const ResourceMeter&) = delete;
    ResourceMeter& operator=(const ResourceMeter&) = delete;

    // Only the difference of two readings means something. A Machine in this process has handles of its own for each
    // connection, so ask it for allClosed() first.
    Resources read() const;

    // How often the DLL has asked for memory.
    int64_t allocations() const;

    // Refuses `count` requests in a row, once `skipped` more have been granted. A new order replaces the last.
    void refuse(int64_t skipped, int64_t count = 1);

    // Grants all requests again.
    void relent();

private:
    void* notification_ = nullptr;
    std::list<sim::ImportPatch> ownPatches_;
};

}  // namespace test
