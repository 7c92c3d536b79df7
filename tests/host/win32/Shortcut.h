#pragma once

#include <list>

#include "simulator/Peers.h"
#include "simulator/win32/ImportPatch.h"
#include "tests/host/win32/Library.h"

namespace test {

// While it lives, the library's device and proxy lead straight to these peers, on the calling thread. That saves most
// of the time of a command, which Wine spends on pipes and events. It is for one thread and for the Vex client, and the
// library must not have loaded its proxy before.
class Shortcut {
public:
    Shortcut(const Library& library, sim::IFirmware& firmware, sim::IServer& server);

private:
    std::list<sim::ImportPatch> patches_;
};

}  // namespace test
