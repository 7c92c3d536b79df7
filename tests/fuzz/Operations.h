// All that the library does in which it reads a message of the firmware or the server.
#pragma once

#include <span>

#include "tests/fuzz/Conversation.h"

namespace fuzz {

struct Operation {
    const char* name;
    bool (*run)(Conversation&);                // true on success
    void (*prepare)(Conversation&) = nullptr;  // sets the simulator up for it

    // The generations on which it succeeds. The fuzzer tries it on all.
    sim::Generation first = sim::Generation::Fam;
    sim::Generation last = sim::Generation::Qx12;

    bool asksServer = false;
};

// An input names its operation by its place, so a new one goes to the end.
std::span<const Operation> operations();

}  // namespace fuzz
