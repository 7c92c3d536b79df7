#include "tests/host/win32/World.h"

#include <windows.h>

#include "SupportCore/Text.h"

namespace test {
namespace {

sim::Hardware hardwareFor(const sim::Platform& platform, bool withRv7) {
    sim::Hardware hardware = sim::hardwareOf(platform);
    hardware.rv7Interface = withRv7;
    return hardware;
}

}  // namespace

World::World(std::string_view platform, const Options& options)
    : firmware(platform),
      machine({
          .hardware = hardwareFor(firmware.platform(), options.withRv7),
          .hub = &firmware,
          .rv7 = &rv7,
          .server = &server,
          // It is the library's business to start it.
          .relay = options.way == sim::Way::Relay ? sim::Machine::Relay::Stopped : sim::Machine::Relay::Absent,
          .keepsHistory = options.keepsHistory,
      }),
      way_(options.way) {
    for (const auto& [name, bytes] : sim::groupFiles()) folder.write(name, bytes);
    configure(options.settings);
    SetEnvironmentVariableW(L"OVRA_CONFDIR_PATH", utf8ToWide(folder.path()).c_str());
}

World::~World() {
    SetEnvironmentVariableW(L"OVRA_CONFDIR_PATH", nullptr);
}

void World::configure(std::string_view settings) const {
    folder.write("ovraProxy.conf", (way_ == sim::Way::Device ? "UseDruvServer = 0\n" : "") + std::string(settings));
}

}  // namespace test
