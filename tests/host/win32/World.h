#pragma once

#include <string>
#include <string_view>

#include "simulator/firmware/Firmware.h"
#include "simulator/firmware/PermitServer.h"
#include "simulator/win32/Machine.h"
#include "simulator/win32/PlatformHardware.h"
#include "tests/common/TemporaryFolder.h"

namespace test {

// One simulated platform with its permit server, and a configuration directory that holds the group files and leads
// the library the given way. Child processes inherit that directory.
class World {
public:
    struct Options {
        sim::Way way = sim::Way::Device;
        bool withRv7 = false;
        bool keepsHistory = true;
        std::string settings = {};  // further lines of the configuration file
    };

    World(std::string_view platform, const Options& options);
    explicit World(std::string_view platform = "FAZ", sim::Way way = sim::Way::Device)
        : World(platform, Options{way}) {}
    ~World();

    // Rewrites the configuration file with other further lines.
    void configure(std::string_view settings) const;

    sim::Firmware firmware;
    sim::Firmware rv7{"RV7"};
    sim::PermitServer server;
    TemporaryFolder folder;
    sim::Machine machine;

private:
    sim::Way way_;
};

}  // namespace test
