// ovraSimulator.exe [PLATFORM] HOST.exe: runs a host on a simulated platform, and ends with the host's status.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "simulator/firmware/Firmware.h"
#include "simulator/firmware/GroupFiles.h"
#include "simulator/firmware/PermitServer.h"
#include "simulator/win32/Handle.h"
#include "simulator/win32/Machine.h"
#include "simulator/win32/PlatformHardware.h"
#include "simulator/win32/demo/AttachedHost.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

constexpr char defaultPlatform[] = "TOB";
constexpr int usageError = 2;

// A folder with the group files, which the library of a child process takes for its configuration directory.
class ConfigurationFolder {
public:
    ConfigurationFolder() {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const auto& [name, bytes] : groupFiles()) {
            std::ofstream file(path_ / name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
            if (!file.flush()) throw std::runtime_error("Could not write " + name);
        }
        check(SetEnvironmentVariableW(L"OVRA_CONFDIR_PATH", path_.c_str()), "SetEnvironmentVariableW");
    }
    ~ConfigurationFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

private:
    fs::path path_ = fs::temp_directory_path() / ("ovraSimulator." + std::to_string(GetCurrentProcessId()));
};

// RV7 is a device beside a hub. FEQ is known only by its processor, which cannot be simulated.
bool canPresent(const Platform& platform) {
    return platform.served && (platform.hasHub() || platform.name == "RV7");
}

int usage() {
    std::fprintf(stderr,
                 "usage: ovraSimulator [PLATFORM] HOST.exe\nThe default platform is %s. These can be simulated:\n ",
                 defaultPlatform);
    for (const Platform& platform : platforms()) {
        if (canPresent(platform)) std::fprintf(stderr, " %s", std::string(platform.name).c_str());
    }
    std::fputs("\n", stderr);
    return usageError;
}

Firmware unprovisioned(const Platform& platform) {
    Firmware firmware(platform);
    firmware.grum1.needsPublicKey = true;
    firmware.grum2.needsPublicKey = true;
    firmware.addPermit();
    return firmware;
}

int simulate(const Platform& platform, const std::wstring& host) {
    const Platform& hubPlatform = platform.hasHub() ? platform : platformNamed(defaultPlatform);
    Firmware hub = unprovisioned(hubPlatform);
    Firmware rv7 = unprovisioned(platformNamed("RV7"));
    PermitServer server;
    Hardware hardware = hardwareOf(hubPlatform);
    hardware.rv7Interface = !platform.hasHub();

    const ConfigurationFolder folder;
    Machine machine({.hardware = hardware,
                     .hub = &hub,
                     .rv7 = &rv7,
                     .server = &server,
                     .relay = Machine::Relay::Stopped,
                     .keepsHistory = false});
    const auto status = static_cast<int>(runAttachedHost(host));

    const auto held = machine.lock();
    for (const auto* complaints : {&hub.complaints, &rv7.complaints, &server.complaints}) {
        for (const std::string& text : *complaints) std::fprintf(stderr, "ovraSimulator: refused: %s\n", text.c_str());
    }
    return status;
}

}  // namespace
}  // namespace sim

int wmain(int count, wchar_t** arguments) try {
    if (count != 2 && count != 3) return sim::usage();
    const std::string name = count == 3 ? std::filesystem::path(arguments[1]).string() : sim::defaultPlatform;
    const sim::Platform* platform = sim::findPlatform(name);
    if (!platform || !sim::canPresent(*platform)) {
        std::fprintf(stderr, "ovraSimulator: cannot simulate a platform named %s\n", name.c_str());
        return sim::usage();
    }
    return sim::simulate(*platform, arguments[count - 1]);
} catch (const std::exception& failure) {
    std::fprintf(stderr, "ovraSimulator: %s\n", failure.what());
    return EXIT_FAILURE;
}
