#pragma once

#include <optional>
#include <span>

#include "simulator/Peers.h"
#include "simulator/win32/Handle.h"

namespace sim {

// One end of a named pipe that carries whole messages, for one thread. Every operation blocks, and fails when the
// other end has gone.
class Pipe {
public:
    // A new instance, which a client can open at once. Its operations also fail as soon as the event `stop` is set.
    // The first instance throws when another process serves that name.
    static Pipe create(const wchar_t* name, HANDLE stop, bool first);

    // Gives nothing when nobody serves that name.
    static std::optional<Pipe> open(const wchar_t* name);

    bool accept();
    void disconnect();

    std::optional<Bytes> read();
    bool write(std::span<const uint8_t> message);

    // Writes a message and reads the answer.
    std::optional<Bytes> ask(std::span<const uint8_t> message);

private:
    Pipe(Handle pipe, HANDLE stop);

    // Gives the error with which the operation ends that has just returned `succeeded`.
    DWORD finish(BOOL succeeded, OVERLAPPED& overlapped, DWORD& transferred);
    OVERLAPPED begin() const;

    Handle pipe_;
    Handle done_ = makeEvent();
    HANDLE stop_;
};

}  // namespace sim
